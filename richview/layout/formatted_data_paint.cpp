// Painting a formatted document: the background, the paragraph backgrounds
// and borders, every visible drawing item, and the background lookup that
// animators use; and the repaint requests a document sends its window.

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/graphics.h"
#include "richview/document/picture_items.h"
#include "richview/layout/background.h"
#include "richview/layout/character_hit.h"
#include "richview/layout/formatted_data.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

// The document whose window shows this one: the outermost.
TCustomRVFormattedData* WindowDocument(TCustomRVFormattedData& data) {
  // Callers test the result for null and do nothing when there is none.
  return data.GetAbsoluteRootData()->AsFormattedData();
}

}  // namespace

// Fills an area the size of Rect. Without a background object, only the colour is painted, at the
// canvas origin rather than at Rect's position: a 100×40 Rect fills (0,0)-(100,40). With a
// background object, the object paints itself, offset by the scroll position plus the origin.
void TCustomRVFormattedData::DrawBackground(TCanvas& Canvas, const TRect& Rect) {
  TRVBackground* background = GetBackground();
  if (!background) {
    // A window without a background object: the colour alone.
    const TColor color = GetColor();
    // With no colour the canvas keeps what it holds. GetItemBackground has already filled its
    // bitmap by then.
    if (color == clNone) return;
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = ColorToRGB(color);
    Canvas.FillRect(quorix::Rect(0, 0, Rect.Width(), Rect.Height()));
    return;
  }
  int ox = 0;
  int oy = 0;
  GetOrigin(ox, oy);
  // The pure scroll offsets: centring a short document does not move its background.
  background->Draw(Canvas, Rect, GetHOffs() + ox, GetVOffs() + oy, 0, 0, GetWidth(), GetHeight(), GetColor(), false,
                   false);
}

// What every step of one painting pass shares: where it paints, the shift
// from document to canvas coordinates, and what holds for the whole pass.
struct TCustomRVFormattedData::PaintPass {
  // The canvas every step draws on. The pass holds references, so it must not outlive the call
  // that built it.
  TCanvas& Canvas;
  TRVStyle& S;
  const TRect& Rect;  // the client rectangle painted
  // Example: with DX = 30, an item whose document Left is 130 is drawn at canvas x 100.
  int DX;             // document coordinates less these are the canvas's
  int DY;
  // Taken once when the pass starts, and used as the bound of every walk over DrawItems in the
  // pass.
  int Count;          // the drawing items
  TRVOptions Options;
  // Passed to ApplyStyle, and given to items as rvidsCanUseCustomPPI.
  bool CustomPPI;
  bool Hover;  // the hot jump is drawn hovered
  bool Selecting;  // a selection is drawn
  TRVItemDrawStates ItemState;  // the states every non-text item is drawn in
  TRVTextDrawStates TextState;  // the states every text piece is drawn in
};

// Paints in layers: paragraph backgrounds and borders, text backgrounds (only when the style has
// that event), the items, soft page breaks, then the pending checkpoint. Each later layer lies
// over the earlier ones. PostPaintTo runs at the end of every call, including an empty one.
void TCustomRVFormattedData::PaintTo(TCanvas& Canvas, const TRect& Rect, bool StrictTop, bool StrictBottom,
                                     bool InplaceOnMainCanvas, bool PrintSimulation, int ExtraX, int ExtraY) {
  TRVStyle* style = GetRVStyle();
  const int count = DrawItems.Count();
  TRect R = Rect;
  // R is Rect in document coordinates. It picks the first item and the bottom edge of the walk.
  OffsetRect(R, GetHOffs(), GetVOffs());
  // Example: HOffs 0, VOffs 200, Rect.Top 0 and ExtraY 0 give DY 200, so an item at Top 250 is
  // drawn at canvas y 50.
  const int DX = GetHOffs() + Rect.Left - ExtraX;
  const int DY = GetVOffs() + Rect.Top - ExtraY;
  // Nothing is drawn, but PostPaintTo still runs, with last -1 and first 0.
  if (!style || count == 0) {
    PostPaintTo(Canvas, DX, -1, 0, DY);
    return;
  }
  // A clear brush lets the layers beneath show through text cells, unless a style sets another
  // brush.
  Canvas.Brush.Style = bsClear;
  const PaintPass pass = StartPaintPass(Canvas, *style, Rect, DX, DY, InplaceOnMainCanvas, PrintSimulation);

  // count is at least 1 here, so the clamp always yields a valid index.
  const int first = std::clamp(StrictTop ? GetDrawItemNo(R.Top, 3) : GetDrawItemNo(R.Top, 1), 0, count - 1);
  // below is the first drawing item whose top is at or past R.Bottom, or count if there is none.
  const int below = PaintParaBackgrounds(pass, first, R.Bottom);
  const int last = LastDrawItemToPaint(pass, first, below, StrictBottom, R.Bottom);
  if (pass.S.OnDrawTextBack) PaintTextBackgrounds(pass, first, last);
  TextsAtHand atHand;
  PaintDrawItems(pass, first, last, atHand);
  if (!SoftPageBreaks.empty() && pass.Options.Contains(rvoShowPageBreaks)) PaintSoftPageBreaks(pass, first, last);

  // The checkpoint of the document's end is drawn at the left margin, just above the bottom
  // margin.
  if (FPendingCheckpoint && pass.Options.Contains(rvoShowCheckpoints))
    pass.S.DrawCheckpoint(Canvas, GetLeftMargin() - DX, DocumentHeight - GetBottomMargin() - DY, -1, DX,
                          FPendingCheckpoint->RaiseEvent);
  PostPaintTo(Canvas, DX, last, first, DY);
}

// Paints drawing items First..Last onto a canvas spanning the full document width, down to Bottom
// - DY. There are no page breaks, checkpoints or PostPaintTo here. FRangeTexts persists across
// calls, so an item's texts are fetched once for consecutive ranges.
void TCustomRVFormattedData::PaintDrawItemRange(TCanvas& Canvas, int First, int Last, int DX, int DY, int Bottom) {
  TRVStyle* style = GetRVStyle();
  const int count = DrawItems.Count();
  First = std::max(First, 0);
  Last = std::min(Last, count - 1);
  // With no drawing items Last becomes -1, so the call does nothing.
  if (!style || First > Last) return;
  Canvas.Brush.Style = bsClear;
  const TRect area = Rect(0, 0, GetLeftMargin() + DocumentWidth + GetRightMargin(), Bottom - DY);
  const PaintPass pass = StartPaintPass(Canvas, *style, area, DX, DY, false, false);
  // The return value is not needed here: Last is already given.
  PaintParaBackgrounds(pass, First, Bottom);
  if (pass.S.OnDrawTextBack) PaintTextBackgrounds(pass, First, Last);
  PaintDrawItems(pass, First, Last, FRangeTexts);
}

// Gathers once the states every item of the pass is drawn with. PaintNonTextDrawItem and
// PaintTextDrawItem copy them and add per-item states.
TCustomRVFormattedData::PaintPass TCustomRVFormattedData::StartPaintPass(TCanvas& Canvas, TRVStyle& S,
                                                                         const TRect& Rect, int DX, int DY,
                                                                         bool InplaceOnMainCanvas,
                                                                         bool PrintSimulation) const {
  // Aggregate initialisation in field order. The flags and state sets are filled in below.
  PaintPass pass{Canvas, S, Rect, DX, DY, DrawItems.Count(), GetOptions(), false, false, false, {}, {}};
  // Printing shows the document, not what the user selected on the screen.
  pass.Selecting = !PrintSimulation && SelectionExists();
  const bool showSpecial = pass.Options.Contains(rvoShowSpecialCharacters);
  pass.CustomPPI = GetFlags().Contains(rvflCanUseCustomPPI);
  // Focus changes both item and text states, so selections use their focused colours.
  if (IsControlFocused()) {
    pass.ItemState.Include(rvidsControlFocused);
    pass.TextState.Include(rvtsControlFocused);
  }
  if (InplaceOnMainCanvas) pass.ItemState.Include(rvidsDrawInplaceOnMainCanvas);
  if (PrintSimulation) pass.ItemState.Include(rvidsPrintSimulation);
  if (GetFlags().Contains(rvflPrinting)) pass.ItemState.Include(rvidsPrinting);
  if (pass.CustomPPI) pass.ItemState.Include(rvidsCanUseCustomPPI);
  if (showSpecial) {
    pass.ItemState.Include(rvidsShowSpecialCharacters);
    pass.TextState.Include(rvtsSpecialCharacters);
  }
  // Hover drawing needs both the state flag and a hot jump. IsHotJump then compares jump numbers.
  pass.Hover = FState.Contains(rvstDrawHover) && FHotJumpNo != -1;
  return pass;
}

// True for the first drawing item of an item whose item can start a border. If drawing items 4 and
// 5 both belong to item 2, only 4 qualifies.
bool TCustomRVFormattedData::StartsParaSection(int DItemNo) const {
  return (DItemNo == 0 || DrawItems[DItemNo - 1]->ItemNo != DrawItems[DItemNo]->ItemNo) &&
         GetItem(DrawItems[DItemNo]->ItemNo)->CanBeBorderStart();
}

// Draws the background and border of each paragraph section that starts before Bottom. It returns
// the index of the first drawing item whose top is at or past Bottom, or Count if none.
int TCustomRVFormattedData::PaintParaBackgrounds(const PaintPass& P, int First, int Bottom) {
  // Read once; with this event set, every section is painted even without a border or colour.
  const bool paraBackEvent = static_cast<bool>(P.S.OnDrawParaBack);
  // A section that begins above the painted area shows in it too, when its
  // paragraph draws something behind it: only then is its start looked for,
  // which in a long paragraph (a page of smilies is one) walks back over
  // every item before the area. Otherwise the walk starts at First: where
  // the area ends may then be found a few items later, and the painting
  // after it goes over those too, clipped.
  int d = First;
  // The walk back is decided by the paragraph of First alone.
  if (First < P.Count) {
    const TCustomRVParaInfo& para = P.S.ParaStyles[GetItemPara(DrawItems[First]->ItemNo)];
    if (paraBackEvent || para.Border.Style != rvbNone || para.Background.Color != clNone)
      while (d > 0 && !StartsParaSection(d)) --d;
  }
  for (; d < P.Count; ++d) {
    const TRVDrawLineInfo* di = DrawItems[d];
    // The index returned here feeds LastDrawItemToPaint.
    if (di->Top >= Bottom) return d;
    // Only section starts draw, each covering its whole section; breaks draw no paragraph box.
    if (!StartsParaSection(d) || GetItemStyle(di->ItemNo) == rvsBreak) continue;
    const int paraNo = GetItemPara(di->ItemNo);
    const TCustomRVParaInfo& para = P.S.ParaStyles[paraNo];
    if (para.Border.Style == rvbNone && para.Background.Color == clNone && !paraBackEvent) continue;
    // The box is measured in document coordinates, then shifted onto the canvas.
    TRect box = ParaSectionBox(P, d, para);
    OffsetRect(box, -P.DX, -P.DY);
    TRect back = box;
    // Only the background rectangle is adjusted by PrepareDraw; the border keeps the unadjusted
    // box.
    para.Background.PrepareDraw(back);
    // The background is drawn before the border so the border lies over it.
    P.S.DrawParaBack(P.Canvas, paraNo, back, false, rvcmColor);
    para.Border.Draw(box, P.Canvas);
  }
  return P.Count;
}

// The box's left edge comes from the indents, where a negative first indent pulls it left.
// Example: margin 10, LeftIndent 20, FirstIndent -15 give 15, while FirstIndent 5 gives 30. The
// box is then widened and lengthened to cover every item up to the next section start.
TRect TCustomRVFormattedData::ParaSectionBox(const PaintPass& P, int DItemNo, const TCustomRVParaInfo& Para) const {
  const TRVDrawLineInfo* di = DrawItems[DItemNo];
  TRect box;
  box.Left = std::max(0, GetLeftMargin() + Para.LeftIndent + std::min(Para.FirstIndent, 0));
  // The right edge follows the client width, a maximum text width when one is set, or the document
  // width, less the right indent.
  if (P.Options.Contains(rvoClientTextWidth))
    box.Right = GetWidth() - GetRightMargin() - Para.RightIndent;
  else if (GetMaxTextWidth() > 0)
    box.Right = GetLeftMargin() + GetMaxTextWidth() - Para.RightIndent;
  else
    box.Right = GetLeftMargin() + DocumentWidth - Para.RightIndent;  // the area width less the right margin
  // An item wider than the computed edge widens the box, so it never cuts the item off.
  box.Right = std::max(box.Right, di->Left + di->Width);
  box.Top = di->Top - di->GetExtraSpaceAbove();
  box.Bottom = di->Top + di->Height + di->GetExtraSpaceBelow();
  for (int k = DItemNo + 1; k < P.Count && !StartsParaSection(k); ++k) {
    const TRVDrawLineInfo* dk = DrawItems[k];
    box.Top = std::min(box.Top, dk->Top - dk->GetExtraSpaceAbove());
    box.Bottom = std::max(box.Bottom, dk->Top + dk->Height + dk->GetExtraSpaceBelow());
    box.Right = std::max(box.Right, dk->Left + dk->Width);
  }
  return box;
}

// Example: Below 40, items 41 and 42 continue its line, and 43 has FromNewLine set, so last is 43.
// When nothing after Below starts a line, or Below equals Count, last stays Count - 1.
int TCustomRVFormattedData::LastDrawItemToPaint(const PaintPass& P, int First, int Below, bool StrictBottom,
                                                int Bottom) const {
  // The line that begins after the first drawing item below the area is the
  // last one painted (its items may reach up into the area).
  int last = P.Count - 1;
  for (int k = Below + 1; k < P.Count; ++k) {
    if (DrawItems[k]->FromNewLine != 0) {
      last = k;
      break;
    }
  }
  // Strict bottoms drop trailing items that stick out past Bottom, but never go before First.
  if (StrictBottom) {
    while (last > First && DrawItems[last]->Top + DrawItems[last]->Height > Bottom) --last;
  }
  return last;
}

// True only while hover is drawn, the item carries the hot jump's index, and the style marks the
// item as a jump.
bool TCustomRVFormattedData::IsHotJump(const PaintPass& P, const TCustomRVItemInfo& Item) const {
  return P.Hover && Item.JumpIndex == FHotJumpNo && Item.GetBoolValueEx(rvbpJump, &P.S);
}

// Offers each visible text piece's rectangle, in canvas coordinates, to the style's
// text-background drawing. Hot jumps are marked hovered.
void TCustomRVFormattedData::PaintTextBackgrounds(const PaintPass& P, int First, int Last) {
  for (int k = First; k <= Last; ++k) {
    const TRVDrawLineInfo* dk = DrawItems[k];
    const TCustomRVItemInfo& item = *GetItem(dk->ItemNo);
    const int styleNo = GetActualStyle(item);
    // Negative style numbers are non-text items; hidden text has no background either.
    if (styleNo < 0 || P.S.TextStyles[styleNo].StyleEx.Contains(rvfsHidden)) continue;
    TRVTextDrawStates state;
    if (P.S.TextStyles[styleNo].Jump && IsHotJump(P, item)) state.Include(rvtsHover);
    P.S.DrawTextBack(P.Canvas, dk->ItemNo, styleNo, dk->Left - P.DX, dk->Top - P.DY, dk->Width, dk->Height, state);
  }
}

// Walks the items in order, drawing marks, non-text items and text pieces. lastStyle and lastBiDi
// avoid reapplying an unchanged font. Resetting lastStyle to -1 forces the next text piece to set
// the canvas up again.
void TCustomRVFormattedData::PaintDrawItems(const PaintPass& P, int First, int Last, TextsAtHand& AtHand) {
  int lastStyle = -1;   // the text style the canvas is set up for
  TRVBiDiMode lastBiDi = rvbdUnspecified;  // and the reading order it has
  const int currentItemNo = GetCurrentItemNo();
  // Selection bands are used only with line-style selections; otherwise Band reaches the painters
  // as null.
  const bool lineBands = P.Selecting && P.S.SelectionStyle == rvssLines;
  LineBand band;
  for (int k = First; k <= Last; ++k) {
    TRVDrawLineInfo* dk = DrawItems[k];
    // The band is recomputed at the first item painted and at each new line; it is reused for the
    // items between.
    if (lineBands && (k == First || dk->FromNewLine != 0)) band = LineBandOf(k);
    const LineBand* lineBand = lineBands ? &band : nullptr;
    TCustomRVItemInfo& item = *GetItem(dk->ItemNo);
    // Page breaks and checkpoints belong to an item, so they are drawn once, by its first drawing
    // item.
    const bool firstOfItem = k == 0 || DrawItems[k - 1]->ItemNo != dk->ItemNo;
    // Marks may change the canvas font, so the next text piece must reapply its style.
    if (firstOfItem && PaintItemMarks(P, *dk, item)) lastStyle = -1;
    const int styleNo = GetActualStyle(item);
    const TRVBiDiMode paraBiDi = GetParaBiDiMode(item.ParaNo);
    if (styleNo < 0) {
      PaintNonTextDrawItem(P, *dk, item, paraBiDi, dk->ItemNo == currentItemNo, lineBand);
      // An item reporting that its drawing changes the font forces the next text piece to reapply
      // its style.
      if (item.GetBoolValue(rvbpDrawingChangesFont)) lastStyle = -1;
      continue;
    }
    if (P.S.TextStyles[styleNo].StyleEx.Contains(rvfsHidden)) continue;  // kept, never drawn
    // A piece of a paragraph with a reading order holds one level: the shaper
    // is told its direction rather than the paragraph's.
    TRVBiDiMode bidi = paraBiDi;
    // Example: BiDiLevel 1 or 3 gives right-to-left, 0 or 2 left-to-right.
    if (paraBiDi != rvbdUnspecified) bidi = dk->BiDiLevel % 2 == 1 ? rvbdRightToLeft : rvbdLeftToRight;
    if (styleNo != lastStyle || bidi != lastBiDi) {
      P.S.ApplyStyle(P.Canvas, styleNo, bidi, P.CustomPPI);
      lastStyle = styleNo;
      lastBiDi = bidi;
    }
    // Several drawing items of one item share the texts fetched for it.
    if (AtHand.ItemNo != dk->ItemNo) {
      AtHand.ItemNo = -1;  // until the new texts are whole
      AtHand.Texts = GetItemTexts(dk->ItemNo);
      AtHand.ItemNo = dk->ItemNo;
    }
    PaintTextDrawItem(P, *dk, item, styleNo, bidi, AtHand.Texts, lineBand);
  }
}

// Maps each soft page break to a drawing item. It draws only those falling within First..Last, at
// their item's top.
void TCustomRVFormattedData::PaintSoftPageBreaks(const PaintPass& P, int First, int Last) {
  for (const TRVSoftPageBreak& pageBreak : SoftPageBreaks) {
    // Breaks naming an item outside the document are skipped.
    if (pageBreak.ItemNo < 0 || pageBreak.ItemNo >= GetItemCount()) continue;
    int d = -1;
    int offs = 0;
    Item2DrawItem(pageBreak.ItemNo, pageBreak.Offs, d, offs);
    if (d < First || d > Last) continue;
    P.S.DrawPageBreak(P.Canvas, DrawItems[d]->Top - P.DY, P.DX, rvpbSoftPageBreak);
  }
}

// Returns true when it drew anything, since that may have changed the canvas font.
bool TCustomRVFormattedData::PaintItemMarks(const PaintPass& P, const TRVDrawLineInfo& D,
                                            const TCustomRVItemInfo& Item) {
  bool painted = false;
  if (Item.GetPageBreakBefore() && P.Options.Contains(rvoShowPageBreaks)) {
    P.S.DrawPageBreak(P.Canvas, D.Top - P.DY, P.DX, rvpbPageBreak);
    painted = true;
  }
  if (Item.Checkpoint && P.Options.Contains(rvoShowCheckpoints)) {
    P.S.DrawCheckpoint(P.Canvas, D.Left - P.DX, D.Top - P.DY, D.ItemNo, P.DX, Item.Checkpoint->RaiseEvent);
    painted = true;
  }
  return painted;
}

// Gives the vertical extent of the screen line holding DItemNo, including extra spacing. Starting
// from INT_MAX and INT_MIN lets the first item set both edges. Tops 100 and 104 with heights 20
// and 12 give 100..120.
TCustomRVFormattedData::LineBand TCustomRVFormattedData::LineBandOf(int DItemNo) const {
  int first = 0;
  int last = 0;
  GetScreenLineBounds(DItemNo, first, last);
  LineBand band{INT_MAX, INT_MIN};
  for (int k = first; k <= last; ++k) {
    const TRVDrawLineInfo* dk = DrawItems[k];
    band.Top = std::min(band.Top, dk->Top - dk->GetExtraSpaceAbove());
    band.Bottom = std::max(band.Bottom, dk->Top + dk->Height + dk->GetExtraSpaceBelow());
  }
  return band;
}

// Adds the per-item states, then lets the item paint itself.
void TCustomRVFormattedData::PaintNonTextDrawItem(const PaintPass& P, TRVDrawLineInfo& D, TCustomRVItemInfo& Item,
                                                  TRVBiDiMode BiDi, bool Current, const LineBand* Band) {
  TRVItemDrawStates state = P.ItemState;
  if (P.Selecting && IsItemSelected(D.ItemNo)) state.Include(rvidsSelected);
  if (IsHotJump(P, Item)) state.Include(rvidsHover);
  if (BiDi == rvbdRightToLeft) state.Include(rvidsRTL);
  if (Current) state.Include(rvidsCurrent);
  // While printing, a picture is painted straight into its box, with no states at all.
  if (state.Contains(rvidsPrinting)) {
    if (auto* picture = dynamic_cast<TRVGraphicItemInfo*>(&Item)) {
      picture->PaintInBox(D.Left - P.DX, D.Top - P.DY, D.Width, D.Height, P.Canvas);
      return;
    }
  }
  // Full-width items get both edges of their box and the client rectangle.
  if (Item.GetBoolValue(rvbpFullWidth)) {
    Item.PaintFullWidth(D.Left - P.DX, D.Left + D.Width - P.DX, D.Top - P.DY, P.Canvas, state, P.S, P.Rect, &D);
    return;
  }
  // In line-style selection, a selected non-text item gets a band fill behind it, except list
  // markers.
  if (Band && state.Contains(rvidsSelected) && GetItemStyle(D.ItemNo) != rvsListMarker) {
    // With the control unfocused, the inactive selection colour is used; clNone means no fill.
    const TColor color = state.Contains(rvidsControlFocused) ? P.S.SelColor : P.S.InactiveSelColor;
    if (color != clNone) {
      P.Canvas.Brush.Style = bsSolid;
      P.Canvas.Brush.Color = ColorToRGB(color);
      P.Canvas.FillRect(Rect(D.Left - P.DX, Band->Top - P.DY, D.Left + D.Width - P.DX, Band->Bottom - P.DY));
      // Restored so later text is drawn over what is beneath it.
      P.Canvas.Brush.Style = bsClear;
    }
  }
  Item.Paint(D.Left - P.DX, D.Top - P.DY, P.Canvas, state, P.S, &D);
}

// Cuts the piece from the item's display text and notes where it lies in the item. It then draws
// it unselected, wholly selected, or through PaintPartlySelectedText.
void TCustomRVFormattedData::PaintTextDrawItem(const PaintPass& P, const TRVDrawLineInfo& D,
                                               const TCustomRVItemInfo& Item, int StyleNo, TRVBiDiMode BiDi,
                                               const ItemTexts& Texts, const LineBand* Band) {
  TRVTextDrawStates state = P.TextState;
  state.Include(rvtsDrawItemStart).Include(rvtsDrawItemEnd);
  // Offs is 1-based: a piece with Offs 1 begins the item.
  if (D.Offs <= 1) state.Include(rvtsItemStart);
  // Example: Offs 5 and Length 3 give from 4, characters 4 to 6. If the display text holds 7
  // characters, rvtsItemEnd is set.
  const auto from = static_cast<std::size_t>(std::max(D.Offs - 1, 0));
  const auto length = static_cast<std::size_t>(std::max(D.Length, 0));
  TRVRawByteString piece;
  // The piece as the canvas is given it, for the columns of a selection.
  UnicodeString drawn;
  int prefix = 0;
  if (Texts.Unicode) {
    if (from + length >= Texts.DisplayW.size()) state.Include(rvtsItemEnd);
    const std::u16string_view shown =
        std::u16string_view(Texts.DisplayW).substr(std::min(from, Texts.DisplayW.size()), length);
    // Its return is added to the selection's character positions below, since they index drawn
    // rather than the piece.
    prefix = RV_PieceAsDrawn(shown, BiDi, drawn);
    piece = RVU_GetRawUnicode(drawn);
  } else {
    if (from + length >= Texts.DisplayA.size()) state.Include(rvtsItemEnd);
    piece = Texts.DisplayA.substr(std::min(from, Texts.DisplayA.size()), length);
  }
  if (P.S.TextStyles[StyleNo].Jump && IsHotJump(P, Item)) state.Include(rvtsHover);
  // The selected characters of the piece, [a, b) from its start.
  int a = 0;
  int b = 0;
  // GetSelectedPart gives item positions; they are moved onto the piece. Selection 3..10 with from
  // 4 and length 3 gives a = 0 and b = 3, the whole piece.
  if (P.Selecting && GetSelectedPart(D.ItemNo, a, b)) {
    a = std::clamp(a - static_cast<int>(from), 0, static_cast<int>(length));
    b = std::clamp(b - static_cast<int>(from), 0, static_cast<int>(length));
  }
  // No selection, or a whole one, is drawn in one go.
  if (a >= b || (a == 0 && b == static_cast<int>(length))) {
    if (a < b) state.Include(rvtsSelected);
    P.S.ApplyStyleColor(P.Canvas, StyleNo, state, false, rvcmColor);
    // The band is filled only when the selected colours left a solid brush.
    if (a < b && Band && P.Canvas.Brush.Style != bsClear)
      P.Canvas.FillRect(Rect(D.Left - P.DX, Band->Top - P.DY, D.Left + D.Width - P.DX, Band->Bottom - P.DY));
    P.S.DrawStyleText(piece, P.Canvas, StyleNo, D.GetSpaceBefore(), D.Left - P.DX, D.Top - P.DY, D.Width, D.Height,
                      state, false, rvcmColor, BiDi);
    return;
  }
  // ANSI pieces are converted only to measure selection columns, so no prefix applies.
  if (!Texts.Unicode) {
    drawn = RVU_AnsiToUnicode(Texts.CodePage, piece);
    prefix = 0;
  }
  PaintPartlySelectedText(P, D, StyleNo, BiDi, piece, drawn, state, prefix + a, prefix + b, Band);
}

// Draws the piece unselected, then redraws it in selected colours once for each span of columns
// the canvas reports for characters A..B. A mixed-direction piece can give several spans.
void TCustomRVFormattedData::PaintPartlySelectedText(const PaintPass& P, const TRVDrawLineInfo& D, int StyleNo,
                                                     TRVBiDiMode BiDi, const TRVRawByteString& Piece,
                                                     const UnicodeString& Drawn, TRVTextDrawStates State, int A,
                                                     int B, const LineBand* Band) {
  // The piece is drawn whole, then whole again in the selection's colours
  // clipped to the columns its selected characters are drawn in. Cut into
  // runs shaped on their own, joined letters would come apart and runs of
  // the other direction inside the piece would change places.
  TRVTextDrawStates plain = State;
  plain.Exclude(rvtsSelected);
  P.S.ApplyStyleColor(P.Canvas, StyleNo, plain, false, rvcmColor);
  P.S.DrawStyleText(Piece, P.Canvas, StyleNo, D.GetSpaceBefore(), D.Left - P.DX, D.Top - P.DY, D.Width, D.Height,
                    plain, false, rvcmColor, BiDi);
  std::vector<TTextSpan> spans;
  P.Canvas.TextSpans(Drawn, A, B, spans);
  TRVTextDrawStates selected = State;
  selected.Include(rvtsSelected);
  // Spans are measured from where the text begins, after the space before it.
  const int textLeft = D.Left + D.GetSpaceBefore() - P.DX;
  const int top = Band ? Band->Top - P.DY : D.Top - P.DY;
  const int bottom = Band ? Band->Bottom - P.DY : D.Top + D.Height - P.DY;
  for (const TTextSpan& span : spans) {
    const TRect columns = Rect(textLeft + span.Left, top, textLeft + span.Right, bottom);
    // Saving and restoring confines each clip to its own span.
    P.Canvas.SaveState();
    P.Canvas.IntersectClipRect(columns);
    P.S.ApplyStyleColor(P.Canvas, StyleNo, selected, false, rvcmColor);
    if (P.Canvas.Brush.Style != bsClear) P.Canvas.FillRect(columns);
    P.S.DrawStyleText(Piece, P.Canvas, StyleNo, D.GetSpaceBefore(), D.Left - P.DX, D.Top - P.DY, D.Width,
                      D.Height, selected, false, rvcmColor, BiDi);
    P.Canvas.RestoreState();
  }
}

// Sets Color to the paragraph's background colour when it has one, and returns with no bitmap.
// Otherwise Color is the document colour. If there is a background image, the part behind Rect (or
// behind the item's image area) is painted into Bitmap. Bitmap is created on demand and kept by
// the caller.
void TCustomRVFormattedData::GetItemBackground(int ItemNo, TRect& Rect, bool UseItemRect, TColor& Color,
                                               std::unique_ptr<TBitmap>& Bitmap, bool& UseBitmap) {
  UseBitmap = false;
  const TRVStyle* style = GetRVStyle();
  Color = style ? style->ParaStyles[GetItemPara(ItemNo)].Background.Color : clNone;
  if (Color != clNone) return;
  Color = GetColor();
  const TRVBackground* background = GetBackground();
  // Without an image, the colour alone answers.
  if (!background || background->ImageStyle == bsNoBitmap) return;
  if (!Bitmap) Bitmap = std::make_unique<TBitmap>();
  const TCustomRVItemInfo* item = GetItem(ItemNo);
  const int d = item->FirstDrawItemNo;
  // An item with no drawing item gets no bitmap use, though Bitmap may have just been created.
  if (d < 0 || d >= DrawItems.Count()) return;
  UseBitmap = true;
  // The rectangle is the item's image area, inside its border, at its first drawing item.
  if (UseItemRect) {
    const TRVDrawLineInfo* di = DrawItems[d];
    Rect = Bounds(di->Left + item->GetBorderWidth(), di->Top + item->GetBorderHeight(), item->GetImageWidth(style),
                  item->GetImageHeight(style));
  }
  Bitmap->SetSize(Rect.Width(), Rect.Height());
  Bitmap->Fill(ColorToRGB(Color));
  // Rect goes back to client coordinates, since DrawBackground adds the scroll offsets itself.
  OffsetRect(Rect, -GetHOffs(), -GetVOffs());
  DrawBackground(Bitmap->Canvas(), Rect);
}

// Every document forwards repaints to its outermost document, which owns the window.
void TCustomRVFormattedData::InvalidateRect(const TRect& Rect) {
  if (TCustomRVFormattedData* root = WindowDocument(*this)) root->InvalidateWindowRect(Rect);
}

void TCustomRVFormattedData::Invalidate() {
  if (TCustomRVFormattedData* root = WindowDocument(*this)) root->InvalidateWindow();
}

// Marks the whole window for repainting, then has it update.
void TCustomRVFormattedData::Refresh() {
  Invalidate();
  UpdateView();
}

void TCustomRVFormattedData::UpdateView() {
  if (TCustomRVFormattedData* root = WindowDocument(*this)) root->UpdateWindow();
}

// Repaints each hot area carrying JumpId, with 5 pixels added on every side. A jump at (100,200)
// sized 40×15, with VOffs 150, repaints (95,45) sized 50×25. A style asking for full redraws
// repaints everything.
void TCustomRVFormattedData::InvalidateJumpRect(int JumpId) {
  const TRVStyle* style = GetRVStyle();
  if (style && style->FullRedraw) {
    Invalidate();
  } else {
    for (const auto& jump : Jumps) {
      if (jump->Id != JumpId) continue;
      // Jumps are kept in document coordinates.
      InvalidateRect(Bounds(jump->Left - GetHOffs() - 5, jump->Top - GetVOffs() - 5, jump->Width + 10,
                            jump->Height + 10));
    }
  }
  // The view is updated at once, whichever way was taken, so hover changes show without waiting.
  UpdateView();
}

}  // namespace quorix
