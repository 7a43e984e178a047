#pragma once
// TCustomRVFormattedData, a document that is laid out: its items turned into
// drawing items on screen lines for a given width, the hot areas of its
// hypertext items, the document's extent, and the lookups the control makes
// on them (item to drawing item and back, position to drawing item).
//
// What the layout needs to know about the window it is shown in (width,
// margins, scroll position, the canvas to measure with) it asks through
// virtual operations that the control-bound document answers; here they
// answer an empty, unscrolled area without margins.

#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "richview/document/item_range.h"
#include "richview/document/rv_data.h"
#include "richview/layout/draw_lines.h"
#include "richview/layout/font_info_cache.h"
#include "richview/layout/format_params.h"
#include "richview/layout/jump_info.h"
#include "richview/layout/screen_and_device.h"
#include "richview/layout/text_fit.h"
#include "richview/layout/text_measure.h"
#include "richview/styles/para_info.h"

namespace quorix {

class TBitmap;
class TRVBackground;
class TRVRectItemInfo;
struct TRVTabStop;

class TCustomRVFormattedData : public TCustomRVData {
 public:
  TCustomRVFormattedData();
  ~TCustomRVFormattedData() override;

  TCustomRVFormattedData* AsFormattedData() override { return this; }
  // Forgets the layout, then the items.
  void Clear() override;

  // --- what the window showing the document answers ---
  virtual int GetWidth() const { return 0; }
  virtual int GetHeight() const { return 0; }
  virtual int GetLeftMargin() const { return 0; }
  virtual int GetRightMargin() const { return 0; }
  virtual int GetTopMargin() const { return 0; }
  virtual int GetBottomMargin() const { return 0; }
  virtual int GetMinTextWidth() const { return 0; }
  virtual int GetMaxTextWidth() const { return 0; }
  // The vertical scroll offset, in pixels.
  virtual int GetVOffs() const { return 0; }
  virtual int GetHOffs() const { return 0; }
  // How far the document is moved down inside its window (vertical alignment).
  virtual int GetRVDataExtraVOffs() const { return 0; }
  // Where the document's (0, 0) lies in the coordinates its jumps are kept in.
  virtual void GetOrigin(int& X, int& Y) const {
    X = 0;
    Y = 0;
  }
  // Tells the window the size of the formatted document (margins included).
  virtual void SetDocumentAreaSize(int Width, int Height, bool UpdateH) {
    (void)Width, (void)Height, (void)UpdateH;
  }
  virtual void AdjustVScrollUnits() {}
  // The height the document may reach before the window shows a vertical bar
  // it does not show now, which narrows the area; -1 when no bar can come.
  virtual int GetHeightBeforeBar() const { return -1; }
  virtual void ScrollTo(int Y, bool Redraw) { (void)Y, (void)Redraw; }
  // The canvas to measure with; nullptr: none, and nothing can be formatted.
  virtual TCanvas* GetFormatCanvas() { return nullptr; }
  // Notifications at the end of a pass.
  virtual void Formatted(int FirstItemNo, int LastItemNo, bool Partial) {
    (void)FirstItemNo, (void)LastItemNo, (void)Partial;
  }
  virtual void DoAfterFormat() {}
  // The largest size (device pixels) a picture may take: one larger is
  // scaled down to fit, keeping its proportions. 0: no limit. A page answers
  // its text area, so that a picture taller than a page still fits on one.
  virtual TSize GetMaxItemSize() const { return TSize{0, 0}; }

  // --- the formatting pass ---
  // The whole document.
  void Format(bool NoCaching);
  // The whole document, keeping the scroll position.
  void Reformat();
  // Only the items appended since the last pass.
  void FormatTail();
  // Lays out again, at the current widths, the whole paragraphs that hold
  // items FirstItemNo..LastItemNo after an edit that changed only those
  // items and the item count by ItemCountDelta (LastItemNo = FirstItemNo - 1:
  // the edit removed items and left none there). The lines above stay as
  // they are; those below stay too, moved by the change in height and their
  // item numbers by ItemCountDelta; what a whole pass computes (height,
  // jumps, jump indices, the items' first drawing items) ends as it would.
  // Where that cannot hold it lays out the whole document: when the layout is
  // not current, the widths change (the content's minimum width, or the
  // window's), a scroll bar comes or goes, the items belong to another
  // document, the last paragraph continues in another, a break is followed
  // by items of its paragraph, or a paragraph next to the edited ones
  // begins with a tab (each depends on the lines before it). Returns the
  // rectangle (document coordinates) to repaint: from the top of the
  // paragraphs down to their end, or to the document's end when the height
  // changed; the whole document after a whole pass; empty when nothing was
  // formatted.
  TRect ReformatParagraphs(int FirstItemNo, int LastItemNo, int ItemCountDelta, TCanvas* Canvas = nullptr);
  // The pass. KeepPosition: keep the selection and the scroll position;
  // Force: lay out even when the widths did not change; NoScroll: do not
  // restore the scroll position; Depth: 0 from callers; Canvas: nullptr for
  // GetFormatCanvas; OnlyTail: only the items after LastFormattedItemNo.
  void Format_(bool KeepPosition, bool Force, bool NoScroll, int Depth, TCanvas* Canvas, bool OnlyTail,
               bool NoCaching, bool Reformatting);
  void StartFormatting() { FState.Include(rvstSkipFormatting); }
  void EndFormatting() { FState.Exclude(rvstSkipFormatting); }
  void GetSADForFormatting(TCanvas& Canvas, TRVScreenAndDevice& SaD) const { RV_InfoAboutSaD(SaD, Canvas); }
  // The pass's metrics cache: fast when rvoFastFormatting is set and RVNT is true.
  virtual void CreateFontInfoCache(TCanvas& Canvas);
  virtual TRVFontInfoCache* GetFontInfoCache(TCanvas& Canvas, TCustomRVFormattedData* RVData);
  virtual void DestroyFontInfoCache();
  int GetDocumentHeight() const { return DocumentHeight; }

  // --- the width the content needs ---
  // The largest minimum width of the paragraph sections from Start's on.
  int CalculateMinDocWidthPlus(int Start, const TRVScreenAndDevice* SaD, TCanvas& Canvas);
  // The sections from the one holding FirstItemNo up to LastItemNo.
  int CalculateParaSectionsMinWidth(int FirstItemNo, int LastItemNo, const TRVScreenAndDevice* SaD, TCanvas& Canvas);
  // One section, First..Last: all its items side by side when it does not
  // wrap, else its widest item; indents included.
  int CalculateParaSectionMinWidth(int First, int Last, const TRVScreenAndDevice* SaD, TCanvas& Canvas);
  // A wrapping section: its widest item plus the section's indents.
  int CalculateMinItemsWidthPlus(int First, int Last, const TRVScreenAndDevice* SaD, TCanvas& Canvas);
  // The indent width of the section that starts with ItemNo: left and right
  // indent, and the first-line indent where it applies.
  int CalculatePureParaSectionWidth(int ItemNo, const TRVScreenAndDevice* SaD) const;
  // The left plus right indent of ItemNo's paragraph (screen pixels); its
  // first-line indent in FirstIndent.
  int GetMaxIndent(int ItemNo, int& FirstIndent) const;

  // --- line formatting ---
  // Places item ItemNo. For text, Text is the display form and OrigText the
  // stored text, and the Len characters after the first StartOffs are placed;
  // for other items both are empty and StartOffs is 0.
  void FormatLine(const TRVTextRun& Text, const TRVTextRun& OrigText, int StartOffs, int Len, int ItemNo,
                  TCanvas& Canvas, TRVScreenAndDevice& SaD, TRVFormatParams& Params);
  // Places a text item of a justified paragraph word by word.
  void FormatWords(int ItemNo, TCanvas& Canvas, TRVFormatParams& Params, TRVScreenAndDevice& SaD);
  // Closes the line ending at drawing item DrawItemCount - 1: aligns it,
  // applies the line spacing; ExtraBelow receives the space to leave below it.
  void FinishScreenLine(TRVScreenAndDevice& SaD, int LineRight, int DrawItemCount, int BaseLine, int LineHeightAbove,
                        int LineHeightBelow, bool NewParagraph, bool HasAbsVAlign, int& ExtraBelow, bool& FirstLine,
                        TCanvas* Canvas);
  // The indents (screen pixels) of a line that starts with item ItemNo.
  void GetIndents(int ItemNo, bool IsParaStart, int& FirstParaItemNo, int& LineLeftIndent, int& RightIndent,
                  int& BaseLeftIndent) const;
  // Completes a pending right- or centre-aligned tab.
  void UpdateLastTab(TRVFormatParams& Params);
  TRVDrawLineInfoClass GetStandardDrawLineInfoClass(const TCustomRVItemInfo& Item) const;

  // --- items and drawing items ---
  void Item2FirstDrawItem(int ItemNo, int& DItemNo) const;
  void Item2LastDrawItem(int ItemNo, int& DItemNo) const;
  void Item2DrawItem(int ItemNo, int ItemOffs, int& DItemNo, int& DItemOffs) const;
  void DrawItem2Item(int DItemNo, int DItemOffs, int& ItemNo, int& ItemOffs) const;
  int GetOffsBeforeDrawItem(int DItemNo) const;
  int GetOffsAfterDrawItem(int DItemNo) const;
  int GetDrawItemStyle(int DItemNo) const;
  int FindDrawItemByItem(int ItemNo) const;
  bool IsDrawItemFromNewLine(int DItemNo) const;
  void GetScreenLineBounds(int DItemNo, int& First, int& Last) const;

  // --- positions ---
  // The drawing item under (X, Y), document coordinates; -1 for none.
  int FindDrawItemAtPos(int X, int Y) const;
  // Mode 1: a drawing item at or before the first one visible from Y;
  // mode 3: the first drawing item whose Top is at or below Y.
  int GetDrawItemNo(int Y, int Mode) const;
  int GetFirstItemVisible() const;
  int GetLastItemVisible() const;

  // --- painting and repainting (formatted_data_paint.cpp) ---
  // The background object of the window, if it has one.
  virtual TRVBackground* GetBackground() const { return nullptr; }
  // Paints the background of client rectangle Rect onto Canvas, whose origin
  // stands for Rect's top-left corner.
  virtual void DrawBackground(TCanvas& Canvas, const TRect& Rect);
  // Paints the document under client rectangle Rect onto Canvas, whose origin
  // stands for Rect's top-left corner. On screen the switches are false and
  // the extra offsets 0; they serve printing.
  void PaintTo(TCanvas& Canvas, const TRect& Rect, bool StrictTop, bool StrictBottom, bool InplaceOnMainCanvas,
               bool PrintSimulation, int ExtraX, int ExtraY);
  // Paints drawing items First..Last, whole lines (a page's), with the
  // document's point (DX, DY) at the canvas's (0, 0), down to document
  // height Bottom: the printing variant of PaintTo, which is given the items
  // rather than finding them by their place.
  void PaintDrawItemRange(TCanvas& Canvas, int First, int Last, int DX, int DY, int Bottom);
  virtual void PostPaintTo(TCanvas& Canvas, int HOffs, int LastDrawItem, int FirstDrawItem, int VOffs) {
    (void)Canvas, (void)HOffs, (void)LastDrawItem, (void)FirstDrawItem, (void)VOffs;
  }
  // What lies behind item ItemNo, for animators that redraw it: a colour, and
  // with a background picture a bitmap of Rect (the item's image rectangle
  // when UseItemRect) with the background drawn on it.
  virtual void GetItemBackground(int ItemNo, TRect& Rect, bool UseItemRect, TColor& Color,
                                 std::unique_ptr<TBitmap>& Bitmap, bool& UseBitmap);
  // Repaint requests to the window showing the document.
  void InvalidateRect(const TRect& Rect);
  void Invalidate();
  void Refresh();
  void UpdateView();
  void InvalidateJumpRect(int JumpId);
  // --- the pointer (client coordinates) ---
  void MouseMove(TShiftState Shift, int X, int Y);
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  void MouseLeave();
  // Updates FHotDrawItemNo for the client point (X, Y).
  void SearchHotItem(int X, int Y, int HOffs, int VOffs);
  // Forgets the hot area.
  void ClearLastJump();
  // The window's side of pointer tracking; nothing here.
  virtual void SetCursor(TCursor Cursor) { (void)Cursor; }
  virtual TCursor GetNormalCursor() const { return crDefault; }
  virtual void SetFocusToWindow() {}
  virtual void DoRVMouseMove(int id) { (void)id; }
  virtual void DoRVMouseDown(TMouseButton Button, TShiftState Shift, int ItemNo, int X, int Y) {
    (void)Button, (void)Shift, (void)ItemNo, (void)X, (void)Y;
  }
  virtual void DoRVMouseUp(TMouseButton Button, TShiftState Shift, int ItemNo, int X, int Y) {
    (void)Button, (void)Shift, (void)ItemNo, (void)X, (void)Y;
  }
  virtual bool IsAssignedJump() const { return false; }
  virtual bool IsAssignedRVMouseDown() const { return false; }
  virtual bool IsAssignedRVMouseUp() const { return false; }

  // The canvas of the window, for drawing between paints (animation), and
  // showing what was drawn there.
  virtual TCanvas* GetWindowCanvas() { return nullptr; }
  virtual void PresentWindowRect(const TRect& Rect) { (void)Rect; }
  // Marking a rectangle of the window's client area, or all of it, for
  // repainting; and painting what is marked at once. The repaint requests
  // above ask the outermost document these.
  virtual void InvalidateWindowRect(const TRect& Rect) { (void)Rect; }
  virtual void InvalidateWindow() {}
  virtual void UpdateWindow() {}

  // The item the caret is at (editors); -1 here.
  virtual int GetCurrentItemNo() const { return -1; }
  // Whether the window showing the document has the keyboard focus.
  virtual bool IsControlFocused() const { return false; }

  // Moves every jump to its drawing item plus its document's origin.
  void AdjustJumpsCoords();
  // Forgets the layout: drawing items, jumps and what refers to them.
  void ClearTemporal();

  // Where pagination last began pages in this document: the item and the
  // 1-based character offset (1 for an item that is not text) of each
  // page's first line after the first page. Shown as soft page-break marks
  // with rvoShowPageBreaks; Clear forgets them.
  struct TRVSoftPageBreak {
    int ItemNo = 0;
    int Offs = 1;
  };
  std::vector<TRVSoftPageBreak> SoftPageBreaks;
  void ClearSoftPageBreaks() { SoftPageBreaks.clear(); }

  TRVDrawLines DrawItems;
  // Where each paragraph's lines begin, noted by every pass so that
  // paragraphs can be laid out again on their own: in item order, one per
  // paragraph laid out and a last one for the end of the document (ItemNo
  // the item count), which the height is taken from.
  struct TRVParaStart {
    int ItemNo = 0;  // the paragraph's first item
    // The height reached above the paragraph: the bottom of the line before
    // with the space left below it, or the top margin.
    int Top = 0;
    // The paragraph spacing between the two (the one before's SpaceAfter and
    // this one's SpaceBefore); at the end, the last paragraph's SpaceAfter.
    int Gap = 0;
    int JumpIndex = 0;  // NextJumpIndex when the paragraph began
  };
  std::vector<TRVParaStart> ParaStarts;
  int DocumentWidth = 0;   // the widest line's room, margins excluded
  int TextWidth = 0;       // where lines wrap, margins excluded
  int DocumentHeight = 0;  // margins included
  TRVJumpList Jumps;
  int NextJumpIndex = 0;
  int LastFormattedItemNo = -1;
  // How many times a pass has laid items out: a pass that leaves it as it
  // found it laid out nothing.
  unsigned LayoutPasses = 0;
  // --- pointer state (formatted_data_pointer.cpp) ---
  int FHotDrawItemNo = -1;       // drawing item under the pointer at the last search
  int FHotJumpNo = -1;           // Id of the hot area under the pointer
  TCustomRVFormattedData* FHotRVData = nullptr;  // whose hot area that is (kept by the outermost document)
  int FPressedJumpNo = -1;       // Id of the hot area under the last left press
  int FClickedDrawItemNo = -1;   // drawing item under the last press
  TCustomRVItemInfo* FCaptureItem = nullptr;  // an item that has captured the mouse

  // --- the selection (formatted_data_selection.cpp) ---
  // Its ends as item positions (item_range.h): where it was begun and where
  // it reaches now, in either order; equal ends select nothing. Positions
  // name items and offsets, not drawing items, so the selection holds
  // through formatting at any width; Clear drops it.
  TRVItemPos SelAnchor;
  TRVItemPos SelEnd;
  bool SelectionExists() const;
  TRVItemRange SelectionRange() const { return TRVItemRange::Ordered(SelAnchor, SelEnd); }
  // The characters [From, To) (0-based) of text item ItemNo that are
  // selected; false when none is.
  bool GetSelectedPart(int ItemNo, int& From, int& To) const;
  // Whether a non-text item is selected (it is, whole, or it is not).
  bool IsItemSelected(int ItemNo) const;
  // The position nearest the document point (X, Y): the boundary between
  // characters nearest X on the line at Y (the line nearest Y above the
  // first or below the last), or the side of a non-text item X is nearer.
  // Reordered lines are taken as they are shown: the boundary is the one
  // drawn nearest X, inside a piece whose runs the toolkit orders too. No
  // item (ItemNo -1) before a format.
  TRVItemPos PositionAt(int X, int Y);
  // The document rectangle of the drawing item that shows the position.
  TRect PositionRect(const TRVItemPos& Pos) const;
  // The reading order text drawing item DItemNo is measured and drawn in: in
  // a paragraph with a reading order, that of the piece's own level;
  // rvbdUnspecified leaves the runs of a piece to the toolkit.
  TRVBiDiMode DrawItemBiDiMode(int DItemNo);

 protected:
  // The hover, capture and selection state that refers to drawing items; the
  // control-bound document forgets it here.
  virtual void ForgetDrawItemReferences() {}
  // The selection kept across a pass that keeps the position, as item positions.
  virtual void StoreSelBounds() {}
  virtual void RestoreSelBounds() {}
  // Child controls follow their items after a pass.
  virtual void AdjustChildrenCoords() {}

  bool InSetDocumentSize = false;

 private:
  const TCustomRVParaInfo& ParaOf(int ItemNo) const;
  TRVBiDiMode GetParaBiDiMode(int ParaNo);
  bool PrevIsListMarker(int ItemNo) const;
  // The stored text and display form of a text item; the runs view the strings.
  struct ItemTexts {
    bool Unicode = true;
    TRVCodePage CodePage = CP_ACP;
    UnicodeString StoredW, DisplayW;
    TRVAnsiString StoredA, DisplayA;
    TRVTextRun StoredRun() const { return Unicode ? TRVTextRun{true, StoredW, {}, CodePage} : TRVTextRun{false, {}, StoredA, CodePage}; }
    TRVTextRun DisplayRun() const { return Unicode ? TRVTextRun{true, DisplayW, {}, CodePage} : TRVTextRun{false, {}, DisplayA, CodePage}; }
  };
  ItemTexts GetItemTexts(int ItemNo) const;
  // The texts of the item whose pieces are being painted, made once for
  // all of them.
  struct TextsAtHand {
    int ItemNo = -1;
    ItemTexts Texts;
  };
  // Those of PaintDrawItemRange, kept from one call to the next: the pages
  // of one long paragraph are printed one call each, and making its texts
  // again for each page made printing it quadratic. Dropped when any item
  // is laid out again (FormatItem, ClearTemporal).
  TextsAtHand FRangeTexts;

  // Steps of pointer tracking (formatted_data_pointer.cpp). The pointer is
  // on a hot area at the document point (DocX, DocY): its cursor, the area
  // it was on before cold again, the item told, the hover of a hot-cold jump.
  void EnterHotArea(TRVJumpInfo& Area, TShiftState Shift, int DocX, int DocY, const TRVStyle& Style);
  // The pointer is on no hot area: the one it was on, if any, is cold again.
  void LeaveHotArea();

  // The steps of the long operations below are declared inline: each is
  // called from its own file only, and compiled into its caller the pass runs
  // as fast as it would written as one function.

  // Steps of the formatting pass (formatted_data_format.cpp), in the order
  // Format_ takes them.
  // (This step and HandOverDocumentSize serve the partial pass too, in a
  // file of its own, so they are not inline.)
  TRVFormatParams StartFormatParams(bool NoCaching, bool Reformatting) const;
  // Where the view is, as an item and the offset of the view's top from the
  // item's first drawing item, to come back to after the pass.
  struct ViewAnchor {
    int ItemNo = -1;
    int Offset = 0;
  };
  inline ViewAnchor FindViewAnchor() const;
  // DocumentWidth and TextWidth for the window's area and the content from
  // item Start on.
  inline void SetFormatWidths(int Start, const TRVScreenAndDevice& SaD, TCanvas& Canvas);
  // Lays the items from Start on out onto lines (after the formatted ones
  // when OnlyTail, else from scratch) and sets DocumentHeight. With StopBelow
  // >= 0 it stops after the first item whose lines reach below that height,
  // and says so.
  inline bool LayOutItems(int Start, bool OnlyTail, TRVScreenAndDevice& SaD, TCanvas& Canvas, TRVFormatParams& Params,
                          int StopBelow);
  // Lays items First..Last out after drawing item Params.DrawItemCount - 1
  // and closes the last line; returns the height reached (the last line's
  // bottom and the space below it). StopBelow as for LayOutItems; the last
  // item laid out in LastDone.
  int LayOutRange(int First, int Last, TRVScreenAndDevice& SaD, TCanvas& Canvas, TRVFormatParams& Params,
                  int StopBelow, int& LastDone);
  // DocumentWidth and TextWidth for the window's area and content that needs
  // ContentWidth.
  void FormatWidthsFor(int ContentWidth, const TRVScreenAndDevice& SaD, int& DocWidth, int& TxtWidth) const;
  // The spacing put between the paragraph before ItemNo and the one ItemNo begins.
  int ParagraphGap(int ItemNo, const TRVScreenAndDevice& SaD) const;
  // Notes that paragraph ItemNo begins at height Top, Gap below it.
  void NoteParaStart(int ItemNo, int Top, int Gap);
  // The steps of ReformatParagraphs after its checks.
  TRect ReformatRange(int First, int Last, int ItemCountDelta, std::size_t FirstStart, std::size_t NextStart,
                      TRVScreenAndDevice& SaD, TCanvas& Canvas);
  // A whole pass in place of a partial one; the document's rectangle.
  TRect FormatWhole(TCanvas* Canvas);
  // The first drawing item whose item is ItemNo or later (they are in item order).
  int FirstDrawItemFrom(int ItemNo) const;
  // Whether a pass gives item ItemNo a jump index of its own.
  bool TakesJumpIndex(int ItemNo) const;
  inline void FormatItem(int ItemNo, TCanvas& Canvas, TRVScreenAndDevice& SaD, TRVFormatParams& Params);
  // Tells the window the document's size; true when that changed the
  // window's area (a scroll bar came or went).
  bool HandOverDocumentSize();
  inline void ScrollToViewAnchor(const ViewAnchor& Anchor);

  // Painting steps (formatted_data_paint.cpp), in the order PaintTo takes
  // them; a pass paints the drawing items from First to Last.
  struct PaintPass;
  // The options and the draw states common to the whole pass.
  inline PaintPass StartPaintPass(TCanvas& Canvas, TRVStyle& S, const TRect& Rect, int DX, int DY,
                                  bool InplaceOnMainCanvas, bool PrintSimulation) const;
  // Paints the backgrounds and borders of the paragraph sections that reach
  // into the area above Bottom (document coordinates), from the section that
  // holds First on; returns the first drawing item at or below Bottom from
  // there (from First when that section draws nothing), or the count of
  // drawing items.
  inline int PaintParaBackgrounds(const PaintPass& P, int First, int Bottom);
  // Whether drawing item DItemNo begins a section that a paragraph background
  // and border enclose.
  inline bool StartsParaSection(int DItemNo) const;
  // The box (document coordinates) of the section that begins at DItemNo.
  inline TRect ParaSectionBox(const PaintPass& P, int DItemNo, const TCustomRVParaInfo& Para) const;
  inline int LastDrawItemToPaint(const PaintPass& P, int First, int Below, bool StrictBottom, int Bottom) const;
  // The style sheet's text backgrounds (OnDrawTextBack) under the text pieces.
  inline void PaintTextBackgrounds(const PaintPass& P, int First, int Last);
  // The drawing items themselves, with the marks before their items.
  inline void PaintDrawItems(const PaintPass& P, int First, int Last, TextsAtHand& AtHand);
  // The page break and checkpoint marks before an item; true when one was
  // drawn (and the canvas's font is no longer the last text style's).
  inline bool PaintItemMarks(const PaintPass& P, const TRVDrawLineInfo& D, const TCustomRVItemInfo& Item);
  // The soft page-break marks above the lines that begin pages.
  void PaintSoftPageBreaks(const PaintPass& P, int First, int Last);
  // When the style sheet selects whole lines (rvssLines), the selection's
  // background under a selected part reaches from the top of its line to the
  // bottom (document coordinates, the lines' extra spacing included), so the
  // bands of consecutive lines meet. Null when it does not.
  struct LineBand {
    int Top = 0;
    int Bottom = 0;
  };
  inline LineBand LineBandOf(int DItemNo) const;
  inline void PaintNonTextDrawItem(const PaintPass& P, TRVDrawLineInfo& D, TCustomRVItemInfo& Item, TRVBiDiMode BiDi,
                                   bool Current, const LineBand* Band);
  // A text piece, with the canvas already set up for StyleNo.
  inline void PaintTextDrawItem(const PaintPass& P, const TRVDrawLineInfo& D, const TCustomRVItemInfo& Item,
                                int StyleNo, TRVBiDiMode BiDi, const ItemTexts& Texts, const LineBand* Band);
  // A text piece (Piece as the style sheet draws it, Drawn as the canvas is
  // given it) of which only the characters [A, B) of Drawn are selected.
  void PaintPartlySelectedText(const PaintPass& P, const TRVDrawLineInfo& D, int StyleNo, TRVBiDiMode BiDi,
                               const TRVRawByteString& Piece, const UnicodeString& Drawn, TRVTextDrawStates State,
                               int A, int B, const LineBand* Band);
  inline bool IsHotJump(const PaintPass& P, const TCustomRVItemInfo& Item) const;

  // Line formatting steps (line_formatting.cpp).
  void FormatRectItem(int ItemNo, TCanvas& Canvas, TRVScreenAndDevice& SaD, TRVFormatParams& Params);
  // The steps of FormatRectItem.
  struct RectItemMetrics;
  // Lets the item size itself to the text width; its size on the device.
  inline RectItemMetrics MeasureRectItem(TRVRectItemInfo& Item, const TCustomRVParaInfo& Para,
                                         TRVDrawLineInfo& DrawItem, TCanvas& Canvas, TRVScreenAndDevice& SaD,
                                         TRVFormatParams& Params);
  // The raise of the item; a tab takes its text style's height and descent.
  inline int RectItemVShift(const TRVRectItemInfo& Item, const TRVScreenAndDevice& SaD, TRVFormatParams& Params,
                            RectItemMetrics& M);
  // A tab reaches the next tab stop, which it returns.
  inline TRVTabStop SizeTabItem(TRVRectItemInfo& Item, const TRVScreenAndDevice& SaD, TRVFormatParams& Params,
                                RectItemMetrics& M);
  // The item joins the open line, or opens a new one; its top.
  inline int JoinRectItemToLine(const TRVRectItemInfo& Item, const TCustomRVParaInfo& Para, const RectItemMetrics& M,
                                TRVFormatParams& Params);
  inline int OpenRectItemLine(const TRVRectItemInfo& Item, int ItemNo, const TCustomRVParaInfo& Para,
                              const RectItemMetrics& M, TRVScreenAndDevice& SaD, TRVFormatParams& Params);
  void FormatFullLineItem(int ItemNo, TCanvas& Canvas, TRVScreenAndDevice& SaD, TRVFormatParams& Params);
  void FormatText(const TRVTextRun& Text, const TRVTextRun& OrigText, int StartOffs, int Len, int ItemNo,
                  TRVScreenAndDevice& SaD, TRVFormatParams& Params);
  // The steps of FormatText, which places a text item piece by piece.
  struct TextPieces;
  // Makes the item's text style the current one; its cache entry.
  inline const TRVFontInfoCacheItem& SelectTextStyle(const TCustomRVItemInfo& Item, int ItemNo, TRVScreenAndDevice& SaD,
                                                     TRVFormatParams& Params);
  inline void FormatEmptyText(const TextPieces& T, const TRVFontInfoCacheItem& Entry, TRVScreenAndDevice& SaD,
                              TRVFormatParams& Params);
  // Closes the line and starts the next for the rest of the text.
  inline void BeginTextLine(TextPieces& T, TRVScreenAndDevice& SaD, TRVFormatParams& Params);
  // How many of the next Limit characters fit on the line; 0 for none. When
  // MustPlace (at a line start, or right after a list marker), at least one
  // character or cluster.
  inline int FitTextPiece(const TextPieces& T, TRVFitParams& Fit, bool MustPlace, int Limit,
                          const TRVFormatParams& Params) const;
  // Moves the end of a piece of Count fitting characters back to the last
  // break opportunity in it; false when there is none and, not MustPlace, the
  // word moves whole to the next line.
  inline bool BreakTextPiece(const TextPieces& T, bool MustPlace, int& Count, bool& SkipSpace,
                             TRVFormatParams& Params) const;
  // Adds the drawing item of Count characters from PieceStart at the line's
  // end; unless LineGoesOn, the next piece starts a new line.
  inline void PlaceTextPiece(TextPieces& T, int PieceStart, int Count, bool LineGoesOn, TRVFormatParams& Params);
  inline void AddTextJump(const TextPieces& T, TSize Size, const TRVFormatParams& Params);
  // Closes the current line and prepares the next, which starts with ItemNo;
  // returns the space to leave below the closed line.
  int StartNewLine(int ItemNo, bool CheckEnd, TRVScreenAndDevice& SaD, TRVFormatParams& Params);
  void RaiseLineAscent(int Ascent, const TCustomRVParaInfo& Para, TRVFormatParams& Params);
  void LoadTextStyle(int StyleNo, int ItemNo, TRVScreenAndDevice& SaD, TRVFormatParams& Params);
  // The character at 0-based Index of a text item's stored text.
  char16_t StoredCharAt(int ItemNo, int Index) const;
  bool PieceBeginsWithSpace(int DItemNo) const;
  TRVJumpInfo* JumpOfDrawItem(int DItemNo) const;
  // The steps of FinishScreenLine for the line First..Last.
  // The alignment the line closes with (justified text of one reading order
  // closes at that side).
  inline TRVAlignment LineAlignment(const TCustomRVParaInfo& Para, int ItemNo);
  int PositionAbsVAlignItems(int First, int Last, int BaseLine, int LineHeightAbove, int LineHeightBelow,
                             const TCustomRVParaInfo& Para);
  // The paragraph's line spacing as extra space above and below the line's
  // drawing items; returns the space below.
  inline int ApplyLineSpacing(const TRVScreenAndDevice& SaD, int First, int Last, int BaseLine, int LineHeightAbove,
                              int LineHeightBelow, const TCustomRVParaInfo& Para);
  // Spreads Shift over the spaces that begin the line's word pieces.
  inline void JustifyLine(int First, int Last, int Shift);
  // Puts the drawing items First..Last of a line in their visual order by
  // their levels, in the place the line took (line_reordering.h);
  // ParagraphLevel is what the whitespace that ends the line goes back to.
  void ReorderLine(int First, int Last, int ParagraphLevel);
  // Runs the bidirectional algorithm over the paragraph that holds ItemNo, for
  // the pass to cut its pieces and order its lines by (paragraph_levels.h).
  void ResolveParagraphLevels(int ItemNo, TRVFormatParams& Params);
  int LineStart(int DItemNo) const;

  std::unique_ptr<TRVFontInfoCache> FFontInfoCache;
  // While paragraphs are laid out again, where their starts are noted.
  std::vector<TRVParaStart>* FParaStartsAside = nullptr;
};

}  // namespace quorix
