#pragma once
// A document laid out on pages: formatted at the page device's resolution
// for the text area's width, then cut into pages between lines. A line is
// never split; an item may force a page break before its paragraph; a
// paragraph style may keep a paragraph's lines together and keep it on the
// page of the paragraph after it; a picture larger than the text area is
// scaled down to fit. Pages are drawn one at a time, from the one layout,
// for a printer, a PDF file and the preview alike.

#include <vector>

#include "platform/canvas.h"
#include "richview/layout/formatted_data.h"
#include "richview/print/page_setup.h"

namespace quorix {

class TRVPrintData : public TCustomRVFormattedData {
 public:
  // Reads Source's items and style sheet, never copying them: Source must
  // outlive this and not change while its pages are drawn.
  explicit TRVPrintData(TCustomRVFormattedData& Source);
  ~TRVPrintData() override;

  // Lays the document out for pages of Setup, measuring on Canvas (whose
  // resolution is the page's), and cuts it into pages. The page's size in
  // device pixels is the paper's, or PageWidth x PageHeight when a device
  // gives its own. Source keeps where the pages begin as its soft page
  // breaks; its own layout is left as it was.
  void Paginate(const TRVPageSetup& Setup, TCanvas& Canvas, int PageWidth = 0, int PageHeight = 0);

  // One page: its drawing items and the part of the document (device
  // pixels, document coordinates) its lines cover.
  struct TRVPageInfo {
    int FirstDrawItem = 0;
    int LastDrawItem = -1;
    int Top = 0;
    int Bottom = 0;
  };
  int PageCount() const { return static_cast<int>(Pages.size()); }
  const TRVPageInfo& Page(int PageNo) const { return Pages[static_cast<std::size_t>(PageNo - 1)]; }
  const TRVPageGeometry& Geometry() const { return FGeometry; }
  const TRVPageSetup& Setup() const { return FSetup; }

  // Draws page PageNo (1-based) on Canvas, in the page's device pixels: the
  // header and footer with their fields (Title for {title}), and the lines.
  // The canvas's paper is assumed white; nothing fills it.
  void DrawPage(int PageNo, TCanvas& Canvas, const UnicodeString& Title);

  // --- what the page answers as a window ---
  TRVStyle* GetRVStyle() const override;
  TRVOptions GetOptions() const override;
  void SetOptions(TRVOptions) override {}
  TRVFlags GetFlags() const override;
  void SetFlags(TRVFlags) override {}
  TRVBiDiMode GetBiDiMode() override;
  bool ShareItems() const override { return true; }
  bool IsWordWrapAllowed() const override { return true; }
  int GetMaxLength() const override { return 0; }
  int GetWidth() const override { return FGeometry.Body.Width(); }
  int GetHeight() const override { return FGeometry.Body.Height(); }
  TSize GetMaxItemSize() const override { return TSize{FGeometry.Body.Width(), FGeometry.Body.Height()}; }
  TCanvas* GetFormatCanvas() override { return FCanvas; }

 private:
  struct LineInfo {
    int FirstDrawItem;
    int Top;
    int Bottom;
    int ParaLine;  // the line its paragraph begins on
    bool ForcedBreak;
  };
  std::vector<LineInfo> CollectLines() const;
  void CutIntoPages(const std::vector<LineInfo>& Lines);
  // Where a break before line Break inside the paragraph beginning at line
  // ParaLine moves so that neither page holds a single line of it: up by a
  // line or two, or to the paragraph's start.
  static int WidowOrphanBreak(const std::vector<LineInfo>& Lines, int ParaLine, int Break);
  void DrawHeaderFooter(const UnicodeString& Text, TCanvas& Canvas, int Top, int Height, int PageNo,
                        const UnicodeString& Title);

  TCustomRVFormattedData& FSource;
  TRVPageSetup FSetup;
  TRVPageGeometry FGeometry;
  TCanvas* FCanvas = nullptr;
  std::vector<TRVPageInfo> Pages;
};

}  // namespace quorix
