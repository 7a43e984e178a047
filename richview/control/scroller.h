#pragma once
// TRVScroller, the scrolling window the rich view is built on: the document's
// extent in scroll units, the two scroll bars with their visibility rules,
// the scroll positions, and pixel scrolling of the client area with the child
// controls moving along.
//
// Vertical positions count units of VSmallStep pixels, so that a tall
// document stays within the 16-bit positions of scroll messages; horizontal
// positions count pixels.

#include <memory>
#include <optional>

#include "platform/canvas.h"
#include "platform/custom_control.h"
#include "platform/export.h"
#include "richview/document/item_info.h"
#include "richview/document/rv_types.h"
#include "richview/styles/style_types.h"

namespace quorix {

/// Whether a control has a border (a frame around its client area and bars).
enum TBorderStyle { bsNone, bsSingle };

/// The pixels of one vertical scroll unit while a document needs no more than
/// 32000 of them.
constexpr int DefaultVSmallStep = 10;

/// The scrolling part of the rich view: a document extent (width in pixels, height in vertical units of VSmallStep
/// pixels), positions, scroll bars, the wheel and the scroll keys, the border and the palette.
class QUORIX_RICHVIEW_EXPORT TRVScroller : public TCustomControl {
 public:
  /// A scroller in parent, with a single border and both bars allowed.
  explicit TRVScroller(TWinControl* parent);
  ~TRVScroller() override;

  // --- virtual operations ---
  /// Opens the toolkit style's edit frame for a themed border; without one the
  /// handle stays 0 and the border is the classic sunken edge.
  virtual void CreateThemeHandle();
  /// Closes the themed border's frame.
  virtual void FreeThemeHandle() { FThemeHandle = 0; }
  /// Sets the control's text direction (a right-to-left one puts the vertical bar on the left).
  virtual void SetBiDiModeRV(TRVBiDiMode Value);
  /// Scrolls to vertical unit Pos; without Redraw only the stored position and
  /// the child controls move.
  virtual void SetVPos(int Pos, bool Redraw);
  /// Scrolls to horizontal position Pos (pixels).
  virtual void SetHPos(int Pos);
  /// Called after the vertical position changed.
  virtual void AfterVScroll() {}
  /// Called after the horizontal position changed.
  virtual void AfterHScroll() {}
  /// Called before the position changes.
  virtual void BeforeScroll() {}
  /// Sets the pixels of one vertical unit.
  virtual void SetVSmallStep(int Value);
  /// The pixels of one vertical unit a new document starts with.
  virtual int GetDefSmallStep() const { return DefaultVSmallStep; }

  // --- scroll bars and positions ---
  /// Sets the document's extent, XSize in pixels and YSize in vertical units,
  /// and shows, hides and sets the bars for it. A call made while the bars are
  /// being updated returns at once; but an extent the page's layout reported
  /// meanwhile (DeferDocumentExtent) is applied when the outer update ends.
  void UpdateScrollBars(int XSize, int YSize, bool UpdateH);
  /// Whether the vertical bar may show.
  bool GetVScrollVisible() const { return FVScrollVisible; }
  /// Whether the horizontal bar may show.
  bool GetHScrollVisible() const { return FHScrollVisible; }
  /// Allows or forbids the vertical bar.
  void SetVScrollVisible(bool Value);
  /// Allows or forbids the horizontal bar.
  void SetHScrollVisible(bool Value);
  /// Scrolls to vertical unit Pos and repaints.
  void SetVScrollPos(int Pos) { SetVPos(Pos, true); }
  /// Scrolls to document pixel Y (rounded down to a unit) and repaints.
  void ScrollTo(int Y) { SetVPos(Y / VSmallStep, true); }
  /// As ScrollTo, without repainting.
  void ScrollToNoRedraw(int Y) { SetVPos(Y / VSmallStep, false); }
  /// The largest positions the views can take.
  int GetVScrollMax() const;
  /// The largest horizontal position, in pixels.
  int GetHScrollMax() const;
  /// The pixels of one vertical unit.
  int GetVSmallStep() const { return VSmallStep; }
  /// The vertical position, in units.
  int VPos() const { return FVPos; }
  /// The horizontal position, in pixels.
  int HPos() const { return FHPos; }
  /// Document extent and page last given to UpdateScrollBars.
  int XSize() const { return FXSize; }
  /// The document's height last given, in vertical units.
  int YSize() const { return FYSize; }
  /// The vertical page, in units.
  int VPage() const { return FVPage; }
  /// The vertical range's end, in units.
  int VMax() const { return FVMax; }
  /// The horizontal page, in pixels.
  int HPage() const { return FHPage; }
  /// The horizontal range's end, in pixels.
  int HMax() const { return FHMax; }

  // --- properties ---
  /// The border style.
  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  /// A live window takes the new border at once and lays its page out again.
  virtual void SetBorderStyle(TBorderStyle Value);
  /// The control's text direction.
  TRVBiDiMode GetBiDiMode() const { return FBiDiMode; }
  /// What the control does about palettes.
  TRVPaletteAction GetDoInPaletteMode() const { return FDoInPaletteMode; }
  /// Stores a changed mode and brings the palette up to date for it.
  void SetDoInPaletteMode(TRVPaletteAction Value);
  /// Makes or drops the control's own palette: one exists only on a
  /// palette-based display and when the mode asks for palette handling.
  virtual void UpdatePaletteInfo();
  /// The 216 colours of the 6 x 6 x 6 cube: entry 36 b + 6 g + r is
  /// (51 r, 51 g, 51 b).
  static std::unique_ptr<TRVLogPalette> GenerateLogPalette();
  /// Whether the screen is palette-based, as a memory canvas compatible with
  /// it reports.
  virtual bool ScreenIsPaletteBased();

  // --- wheel ---
  /// One notch of the wheel toward the end; false when the wheel does not
  /// scroll (step 0, or the system's setting 0).
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  /// One notch of the wheel toward the start; false when the wheel does not scroll.
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  /// The control's palette, or 0.
  HPALETTE GetPalette() const { return FPalette; }
  /// The control's palette's entries, or nullptr (the control keeps them).
  const TRVLogPalette* GetLogPalette() const { return FLogPalette.get(); }
  /// True while a form applies its stored properties (until Loaded).
  bool Loading() const { return FLoading; }
  /// Marks the control as loading (until Loaded).
  void BeginLoading() { FLoading = true; }

  /// Whether dragging the scroll box scrolls at once (else when it is let go).
  bool Tracking = true;
  /// The vertical units one wheel line scrolls.
  int WheelStep = 2;
  /// Whether a single border takes the toolkit style's frame; a live window
  /// re-opens its theme and takes the new border at once.
  bool GetUseXPThemes() const { return FUseXPThemes; }
  /// Sets whether a single border takes the toolkit style's frame.
  void SetUseXPThemes(bool Value);
  /// Called at the end of every scroll-bar update.
  std::function<void(TRVScroller* Sender)> OnResize;

 protected:
  void CreateWnd() override;
  void DestroyWnd() override;
  /// Called after the window is made, before the scroll bars are set up.
  virtual void AfterCreateWnd1() {}
  /// Called after the window is made and set up.
  virtual void AfterCreateWnd2() {}
  /// Scroll-bar commands: line, page, thumb, top and bottom.
  void Scroll(TScrollBarKind Bar, TScrollCode Code, int Pos) override;
  /// The scroll keys, when FKeyboardScroll: the vertical page, end and line
  /// commands, and the horizontal line commands for Left and Right.
  void KeyDown(int& Key, TShiftState Shift) override;
  /// Whole notches scroll; a high-resolution wheel's parts of a notch add up.
  bool MouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  /// Moves every child control by (dx, dy); vertically its Tag holds its
  /// document position.
  void ScrollChildren(int dx, int dy);
  /// The client area's pixels move by dy (or all is repainted when the
  /// background does not scroll).
  void ScrollClientBy(int dx, int dy);
  /// A bar that comes or goes inside UpdateScrollBars changes the client area,
  /// and the page is laid out again before the update returns; the extent of
  /// that layout cannot go through the busy update, so it waits here and the
  /// update applies it when it ends. Only the last one counts.
  void DeferDocumentExtent(int XSize, int YSize, bool UpdateH);

  /// The pixels of one vertical unit.
  int VSmallStep = 1;
  /// The vertical position, units.
  int FVPos = 0;
  /// The horizontal position, pixels.
  int FHPos = 0;
  /// The document's width, pixels.
  int FXSize = 0;
  /// The document's height, units.
  int FYSize = 0;
  /// The horizontal range's end.
  int FHMax = 0;
  /// The horizontal page.
  int FHPage = 0;
  /// The vertical range's end.
  int FVMax = 0;
  /// The vertical page.
  int FVPage = 0;
  /// The units a line command scrolls.
  int FLineStep = 1;
  /// Whether UpdateScrollBars is running.
  bool FUpdatingScrollBars = false;
  /// Whether scrolling repaints everything.
  bool FScrollFullRedraw = false;
  /// Whether the scroll keys scroll.
  bool FKeyboardScroll = true;
  /// Whether the vertical bar may show.
  bool FVScrollVisible = true;
  /// Whether the horizontal bar may show.
  bool FHScrollVisible = true;
  /// The themed border's frame, or 0.
  std::uintptr_t FThemeHandle = 0;
  /// The control's palette, or 0.
  HPALETTE FPalette = 0;
  /// The palette's entries, owned.
  std::unique_ptr<TRVLogPalette> FLogPalette;
  /// The border style.
  TBorderStyle FBorderStyle = bsSingle;
  /// The text direction.
  TRVBiDiMode FBiDiMode = rvbdUnspecified;
  /// What to do about palettes.
  TRVPaletteAction FDoInPaletteMode = rvpaCreateCopies;
  /// Whether the control is loading.
  bool FLoading = false;
  bool FUseXPThemes = true;  ///< Whether a single border takes the toolkit style's frame.
  int FWheelDelta = 0;  ///< the part of a notch not yet scrolled, in 120ths

 private:
  /// The window's frame for the border style and theme.
  void ApplyFrame();
  /// Hides a bar by giving it a page larger than its range.
  void HideScrollBar(TScrollBarKind Bar);
  /// The steps of UpdateScrollBars, under its re-entrance guard.
  void SetScrollBars(int XSize, int YSize, bool UpdateH);

  struct TDocumentExtent {
    int XSize;
    int YSize;
    bool UpdateH;
  };
  std::optional<TDocumentExtent> FDeferredExtent;
};

}  // namespace quorix
