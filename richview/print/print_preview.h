#pragma once
// The print preview: a control showing a laid-out document's pages as they
// will print, drawn from the same page layout as the printout, one page at a
// time, at a zoom (the whole page, the page's width, or a percentage of its
// real size on the screen), with page navigation by calls and keys. A page
// larger than the window scrolls both ways: by its scroll bars, the arrow
// keys, the wheel (with Shift, sideways) and by dragging it.

#include <memory>

#include "platform/custom_control.h"
#include "platform/graphics.h"
#include "richview/print/print_layout.h"

namespace quorix {

enum TRVPreviewZoomMode { rvzmFullPage, rvzmPageWidth, rvzmPercent };

class TRVPrintPreview : public TCustomControl {
 public:
  explicit TRVPrintPreview(TWinControl* parent);
  ~TRVPrintPreview() override;

  // The pages shown (not owned; null: none). Shows the first page.
  void SetPrintData(TRVPrintData* Data, const UnicodeString& Title);
  TRVPrintData* PrintData() const { return FData; }

  // --- pages (1-based) ---
  int PageNo() const { return FPageNo; }
  int PageCount() const { return FData ? FData->PageCount() : 0; }
  // Clamped to the pages there are.
  void SetPageNo(int Value);
  void NextPage() { SetPageNo(FPageNo + 1); }
  void PrevPage() { SetPageNo(FPageNo - 1); }
  void FirstPage() { SetPageNo(1); }
  void LastPage() { SetPageNo(PageCount()); }

  // --- zoom ---
  TRVPreviewZoomMode ZoomMode() const { return FZoomMode; }
  // 100: the page in its real size on the screen; 10 to 800.
  int ZoomPercent() const { return FZoomPercent; }
  void SetZoomMode(TRVPreviewZoomMode Mode);
  void SetZoomPercent(int Percent);
  // Screen pixels per page device pixel at the zoom and client size now.
  double Scale() const;
  // Where the page stands in the client area, in client pixels.
  TRect PageRect() const;
  // The part of a page taller (wider) than the window scrolled past, in
  // client pixels.
  int ScrollY() const { return FScrollY; }
  int ScrollX() const { return FScrollX; }

  // Grey around the page.
  TColor Color = static_cast<TColor>(0x00808080);
  // The space kept free around the page, in client pixels.
  static constexpr int Gap = 12;

 protected:
  void Paint() override;
  void Resize() override;
  void KeyDown(int& Key, TShiftState Shift) override;
  bool MouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Scroll(TScrollBarKind Bar, TScrollCode Code, int Pos) override;

 private:
  // The page's size in client pixels at the zoom now.
  TSize PageSize() const;
  void ScrollBy(int DX, int DY);
  void ScrollTo(int X, int Y);
  // The scroll bars shown for the page and window as they are now.
  void UpdateScrollBars();
  void Changed();

  TRVPrintData* FData = nullptr;
  UnicodeString FTitle;
  int FPageNo = 0;
  TRVPreviewZoomMode FZoomMode = rvzmFullPage;
  int FZoomPercent = 100;
  int FScrollX = 0;
  int FScrollY = 0;
  // Where a drag of the page was last seen, while one goes on.
  bool FDragging = false;
  TPoint FDragAt;
  bool FUpdatingBars = false;
  // The page last drawn, kept while page and scale stay.
  std::unique_ptr<TBitmap> FPicture;
  int FPictureOf = 0;
  double FPictureScale = 0;
  TPoint FPictureFrom;  // where on the page at its zoom FPicture begins
};

}  // namespace quorix
