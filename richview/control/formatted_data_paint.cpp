// Painting a formatted document: the background, the paragraph backgrounds
// and borders, every visible drawing item, and the background lookup that
// animators use; and the repaint requests a document sends its window.

#include <algorithm>

#include "platform/graphics.h"
#include "richview/control/background.h"
#include "richview/layout/formatted_data.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

// The document whose window shows this one: the outermost.
TCustomRVFormattedData* WindowDocument(TCustomRVFormattedData& data) {
  // Each repaint request below goes to this root document, which owns the window; the callers send
  // nothing when it returns null.
  return data.GetAbsoluteRootData()->AsFormattedData();
}

}  // namespace

// With no background object, only the colour is painted, and clNone leaves the canvas untouched.
// Otherwise the background object paints Rect, shifted by the scroll offsets and the origin.
void TCustomRVFormattedData::DrawBackground(TCanvas& Canvas, const TRect& Rect) {
  TRVBackground* background = GetBackground();
  if (!background) {
    // A window without a background object: the colour alone.
    const TColor color = GetColor();
    if (color == clNone) return;
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = ColorToRGB(color);
    // The fill starts at the canvas origin, not at Rect's position, so the canvas is taken to
    // cover Rect exactly. For example, Rect (100,50,300,150) fills (0,0,200,100).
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

// R is Rect in document coordinates. DX and DY turn document coordinates into canvas ones (canvas
// x = document x − DX). For example, with HOffs 0, Rect.Left 100 and ExtraX 0, DX is 100, so a
// draw item at Left 130 is painted at 30.
void TCustomRVFormattedData::PaintTo(TCanvas& Canvas, const TRect& Rect, bool StrictTop, bool StrictBottom,
                                     bool InplaceOnMainCanvas, bool PrintSimulation, int ExtraX, int ExtraY) {
  TRVStyle* style = GetRVStyle();
  const int count = DrawItems.Count();
  TRect R = Rect;
  OffsetRect(R, GetHOffs(), GetVOffs());
  const int DX = GetHOffs() + Rect.Left - ExtraX;
  const int DY = GetVOffs() + Rect.Top - ExtraY;
  // With no style or no draw items, PostPaintTo still runs, with last −1 and first 0.
  if (!style || count == 0) {
    PostPaintTo(Canvas, DX, -1, 0, DY);
    return;
  }
  TRVStyle& S = *style;
  Canvas.Brush.Style = bsClear;
  const TRVOptions options = GetOptions();
  const bool showSpecial = options.Contains(rvoShowSpecialCharacters);
  const bool customPPI = GetFlags().Contains(rvflCanUseCustomPPI);
  const bool focused = IsControlFocused();
  // The states are built once and copied for each draw item, which then adds its own hover, RTL or
  // current flags.
  TRVItemDrawStates baseItemState;
  TRVTextDrawStates baseTextState;
  if (focused) {
    baseItemState.Include(rvidsControlFocused);
    baseTextState.Include(rvtsControlFocused);
  }
  if (InplaceOnMainCanvas) baseItemState.Include(rvidsDrawInplaceOnMainCanvas);
  if (PrintSimulation) baseItemState.Include(rvidsPrintSimulation);
  if (customPPI) baseItemState.Include(rvidsCanUseCustomPPI);
  if (showSpecial) {
    baseItemState.Include(rvidsShowSpecialCharacters);
    baseTextState.Include(rvtsSpecialCharacters);
  }
  const bool hover = FState.Contains(rvstDrawHover) && FHotJumpNo != -1;

  // StrictTop selects a different lookup mode. The clamp keeps a position beyond the document
  // inside 0..count−1.
  int first = StrictTop ? GetDrawItemNo(R.Top, 3) : GetDrawItemNo(R.Top, 1);
  first = std::clamp(first, 0, count - 1);
  int last = count - 1;

  // Paragraph backgrounds and borders, and where the painting stops.
  auto startsBorder = [&](int d) {
    return (d == 0 || DrawItems[d - 1]->ItemNo != DrawItems[d]->ItemNo) &&
           GetItem(DrawItems[d]->ItemNo)->CanBeBorderStart();
  };
  int d = first;
  // This walks back to the draw item that starts the border group holding first. A paragraph whose
  // top has scrolled away still gets its background and border. For example, if first is 7 and the
  // group starts at 5, painting starts from 5.
  while (d > 0 && (DrawItems[d - 1]->ItemNo == DrawItems[d]->ItemNo || !GetItem(DrawItems[d]->ItemNo)->CanBeBorderStart()))
    --d;
  const bool paraBackEvent = static_cast<bool>(S.OnDrawParaBack);
  for (; d < count; ++d) {
    const TRVDrawLineInfo* di = DrawItems[d];
    // At the first draw item below R, last becomes the next draw item that starts a new line. If
    // there is none, last stays count−1.
    if (di->Top >= R.Bottom) {
      for (int k = d + 1; k < count; ++k) {
        if (DrawItems[k]->FromNewLine != 0) {
          last = k;
          break;
        }
      }
      break;
    }
    // Only the draw item that starts a border group draws that group's box, and breaks never do.
    if (!startsBorder(d) || GetItemStyle(di->ItemNo) == rvsBreak) continue;
    const int paraNo = GetItemPara(di->ItemNo);
    const TCustomRVParaInfo& para = S.ParaStyles[paraNo];
    // The box is skipped when there is no border, no colour and no OnDrawParaBack handler to call.
    if (para.Border.Style == rvbNone && para.Background.Color == clNone && !paraBackEvent) continue;
    TRect box;
    // A negative first indent widens the box to the hanging first line. For example, margin 5,
    // LeftIndent 20 and FirstIndent −10 give Left 15.
    box.Left = GetLeftMargin() + para.LeftIndent + std::min(para.FirstIndent, 0);
    if (options.Contains(rvoClientTextWidth))
      box.Right = GetWidth() - GetRightMargin() - para.RightIndent;
    else if (GetMaxTextWidth() > 0)
      box.Right = GetLeftMargin() + GetMaxTextWidth() - para.RightIndent;
    else
      box.Right = GetLeftMargin() + DocumentWidth - para.RightIndent;  // the area width less the right margin
    // The right edge grows to cover any draw item that reaches past the computed width.
    box.Right = std::max(box.Right, di->Left + di->Width);
    box.Top = di->Top - di->GetExtraSpaceAbove();
    box.Bottom = di->Top + di->Height + di->GetExtraSpaceBelow();
    // The box spans every following draw item up to the next group start, including the extra
    // space above and below each one.
    for (int k = d + 1; k < count && !startsBorder(k); ++k) {
      const TRVDrawLineInfo* dk = DrawItems[k];
      box.Top = std::min(box.Top, dk->Top - dk->GetExtraSpaceAbove());
      box.Bottom = std::max(box.Bottom, dk->Top + dk->Height + dk->GetExtraSpaceBelow());
      box.Right = std::max(box.Right, dk->Left + dk->Width);
    }
    OffsetRect(box, -DX, -DY);
    TRect back = box;
    // The background is prepared on a copy, so the border is drawn on the unchanged box.
    para.Background.PrepareDraw(back);
    S.DrawParaBack(Canvas, paraNo, back, false, rvcmColor);
    para.Border.Draw(box, Canvas);
  }
  // StrictBottom drops trailing draw items whose bottom passes R.Bottom, but never goes below
  // first.
  if (StrictBottom) {
    while (last > first && DrawItems[last]->Top + DrawItems[last]->Height > R.Bottom) --last;
  }

  auto isHotJump = [&](const TCustomRVItemInfo& item) {
    return hover && item.JumpIndex == FHotJumpNo && item.GetBoolValueEx(rvbpJump, &S);
  };

  // All text backgrounds are drawn before any text, so one item's background never covers the text
  // of the item before it.
  if (S.OnDrawTextBack) {
    for (int k = first; k <= last; ++k) {
      const TRVDrawLineInfo* dk = DrawItems[k];
      const TCustomRVItemInfo& item = *GetItem(dk->ItemNo);
      const int styleNo = GetActualStyle(item);
      if (styleNo < 0) continue;
      TRVTextDrawStates state;
      if (S.TextStyles[styleNo].Jump && isHotJump(item)) state.Include(rvtsHover);
      S.DrawTextBack(Canvas, dk->ItemNo, styleNo, dk->Left - DX, dk->Top - DY, dk->Width, dk->Height, state);
    }
  }

  // lastStyle caches the font applied to the canvas. It is reset to −1 whenever something else
  // draws (a page break, a checkpoint, or an item that changes the font), so the next text applies
  // its style again.
  int lastStyle = -1;
  int textItemNo = -1;  // the item whose display text is at hand
  ItemTexts texts;
  const int currentItemNo = GetCurrentItemNo();
  for (int k = first; k <= last; ++k) {
    TRVDrawLineInfo* dk = DrawItems[k];
    TCustomRVItemInfo& item = *GetItem(dk->ItemNo);
    const bool firstOfItem = k == 0 || DrawItems[k - 1]->ItemNo != dk->ItemNo;
    if (firstOfItem && item.GetPageBreakBefore() && options.Contains(rvoShowPageBreaks)) {
      S.DrawPageBreak(Canvas, dk->Top - DY, DX, rvpbPageBreak);
      lastStyle = -1;
    }
    if (firstOfItem && item.Checkpoint && options.Contains(rvoShowCheckpoints)) {
      S.DrawCheckpoint(Canvas, dk->Left - DX, dk->Top - DY, dk->ItemNo, DX, item.Checkpoint->RaiseEvent);
      lastStyle = -1;
    }
    const int styleNo = GetActualStyle(item);
    const TRVBiDiMode bidi = GetParaBiDiMode(item.ParaNo);
    if (styleNo < 0) {
      TRVItemDrawStates state = baseItemState;
      if (isHotJump(item)) state.Include(rvidsHover);
      if (bidi == rvbdRightToLeft) state.Include(rvidsRTL);
      if (dk->ItemNo == currentItemNo) state.Include(rvidsCurrent);
      if (item.GetBoolValue(rvbpFullWidth))
        item.PaintFullWidth(dk->Left - DX, dk->Left + dk->Width - DX, dk->Top - DY, Canvas, state, S, Rect, dk);
      else
        item.Paint(dk->Left - DX, dk->Top - DY, Canvas, state, S, dk);
      if (item.GetBoolValue(rvbpDrawingChangesFont)) lastStyle = -1;
      continue;
    }
    if (styleNo != lastStyle) {
      S.ApplyStyle(Canvas, styleNo, bidi, customPPI);
      lastStyle = styleNo;
    }
    // Consecutive draw items of one item share its display text, which is fetched only once.
    if (textItemNo != dk->ItemNo) {
      texts = GetItemTexts(dk->ItemNo);
      textItemNo = dk->ItemNo;
    }
    TRVTextDrawStates state = baseTextState;
    state.Include(rvtsDrawItemStart).Include(rvtsDrawItemEnd);
    // Offs is 1-based. For example, Offs 5 and Length 3 take characters 4..6 counted from zero,
    // and rvtsItemEnd is set when 4+3 reaches the text's size. The std::min calls keep substr
    // inside the text.
    if (dk->Offs <= 1) state.Include(rvtsItemStart);
    const auto from = static_cast<std::size_t>(std::max(dk->Offs - 1, 0));
    const auto length = static_cast<std::size_t>(std::max(dk->Length, 0));
    TRVRawByteString piece;
    if (texts.Unicode) {
      if (from + length >= texts.DisplayW.size()) state.Include(rvtsItemEnd);
      piece = RVU_GetRawUnicode(std::u16string_view(texts.DisplayW).substr(std::min(from, texts.DisplayW.size()), length));
    } else {
      if (from + length >= texts.DisplayA.size()) state.Include(rvtsItemEnd);
      piece = texts.DisplayA.substr(std::min(from, texts.DisplayA.size()), length);
    }
    if (S.TextStyles[styleNo].Jump && isHotJump(item)) state.Include(rvtsHover);
    S.ApplyStyleColor(Canvas, styleNo, state, false, rvcmColor);
    S.DrawStyleText(piece, Canvas, styleNo, dk->GetSpaceBefore(), dk->Left - DX, dk->Top - DY, dk->Width, dk->Height,
                    state, false, rvcmColor, bidi);
  }

  // A checkpoint that no item holds yet is drawn at the left margin of the document's bottom edge.
  if (FPendingCheckpoint && options.Contains(rvoShowCheckpoints))
    S.DrawCheckpoint(Canvas, GetLeftMargin() - DX, DocumentHeight - GetBottomMargin() - DY, -1, DX,
                     FPendingCheckpoint->RaiseEvent);
  PostPaintTo(Canvas, DX, last, first, DY);
}

// The paragraph's own background colour wins, and no bitmap is made. Failing that, the control's
// colour is given, and with a background image the bitmap is filled with the window background
// under Rect.
void TCustomRVFormattedData::GetItemBackground(int ItemNo, TRect& Rect, bool UseItemRect, TColor& Color,
                                               std::unique_ptr<TBitmap>& Bitmap, bool& UseBitmap) {
  UseBitmap = false;
  const TRVStyle* style = GetRVStyle();
  Color = style ? style->ParaStyles[GetItemPara(ItemNo)].Background.Color : clNone;
  if (Color != clNone) return;
  Color = GetColor();
  const TRVBackground* background = GetBackground();
  if (!background || background->ImageStyle == bsNoBitmap) return;
  if (!Bitmap) Bitmap = std::make_unique<TBitmap>();
  const TCustomRVItemInfo* item = GetItem(ItemNo);
  const int d = item->FirstDrawItemNo;
  // An item with no valid draw item gets the colour only, and UseBitmap stays false.
  if (d < 0 || d >= DrawItems.Count()) return;
  UseBitmap = true;
  if (UseItemRect) {
    const TRVDrawLineInfo* di = DrawItems[d];
    // With UseItemRect, Rect becomes the item's image area inside its border, in document
    // coordinates.
    Rect = Bounds(di->Left + item->GetBorderWidth(), di->Top + item->GetBorderHeight(), item->GetImageWidth(style),
                  item->GetImageHeight(style));
  }
  Bitmap->SetSize(Rect.Width(), Rect.Height());
  // The bitmap is filled with the colour first, so parts the background leaves unpainted still
  // show that colour.
  Bitmap->Fill(ColorToRGB(Color));
  // Rect moves into window coordinates, the space DrawBackground shifts by the scroll offsets.
  OffsetRect(Rect, -GetHOffs(), -GetVOffs());
  DrawBackground(Bitmap->Canvas(), Rect);
}

void TCustomRVFormattedData::InvalidateRect(const TRect& Rect) {
  if (TCustomRVFormattedData* root = WindowDocument(*this)) root->InvalidateWindowRect(Rect);
}

void TCustomRVFormattedData::Invalidate() {
  if (TCustomRVFormattedData* root = WindowDocument(*this)) root->InvalidateWindow();
}

// This invalidates, then asks the window to repaint the invalid part at once.
void TCustomRVFormattedData::Refresh() {
  Invalidate();
  UpdateView();
}

void TCustomRVFormattedData::UpdateView() {
  if (TCustomRVFormattedData* root = WindowDocument(*this)) root->UpdateWindow();
}

void TCustomRVFormattedData::InvalidateJumpRect(int JumpId) {
  const TRVStyle* style = GetRVStyle();
  // With FullRedraw the whole window is invalidated. Otherwise every jump entry with this id is,
  // so a jump split over several lines repaints each part.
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
  // The repaint happens in either case.
  UpdateView();
}

}  // namespace quorix
