// Line formatting: placing one item after another onto screen lines, and
// closing each line (alignment, line spacing, justification).

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/bidi.h"
#include "platform/text.h"
#include "richview/document/break_item.h"
#include "richview/document/picture_items.h"
#include "richview/document/tab_item.h"
#include "richview/layout/formatted_data.h"
#include "richview/layout/layout_settings.h"
#include "richview/layout/line_break.h"
#include "richview/layout/line_reordering.h"
#include "richview/styles/rv_settings.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

bool FixedHeight(const TCustomRVParaInfo& Para) {
  return Para.LineSpacingType == rvlsLineHeightExact || Para.LineSpacingType == rvlsLineHeightAtLeast;
}

// A fixed line height makes the line's ascent exactly, or at least, its part
// above the baseline.
bool ForcesAscent(const TCustomRVParaInfo& Para, int Ascent, const TRVFormatParams& Params) {
  return Para.LineSpacingType == rvlsLineHeightExact ||
         (Para.LineSpacingType == rvlsLineHeightAtLeast && Ascent < Params.LineHeightAbove);
}

// A text piece opens a new line: the line takes the piece's ascent (or the
// fixed height's part above the baseline) and the baseline moves down past the
// previous line's descent. Returns the piece's top.
int OpenTextLine(int ExtraBelow, int Ascent, const TCustomRVParaInfo& Para, TRVFormatParams& Params) {
  Params.CurX = 0;
  Params.BaseLine += ExtraBelow;
  int top = Params.BaseLine + Params.LineDescent;
  Params.LineAscent = Ascent;
  if (ForcesAscent(Para, Params.LineAscent, Params)) {
    Params.LineAscent = Params.LineHeightAbove;
    top = Params.BaseLine + Params.LineDescent + Params.LineHeightAbove - Ascent;
  }
  Params.BaseLine += Params.LineDescent + Params.LineAscent;
  return top;
}

void ApplyFixedDescent(const TCustomRVParaInfo& Para, TRVFormatParams& Params) {
  if (Para.LineSpacingType == rvlsLineHeightExact ||
      (Para.LineSpacingType == rvlsLineHeightAtLeast && Params.LineDescent < Params.LineHeightBelow))
    Params.LineDescent = Params.LineHeightBelow;
}

// Uses the cache entry of another style than the current one for a moment,
// and leaves the current one selected again afterwards.
template <class F>
void WithOtherStyle(TRVFontInfoCache& Cache, int StyleNo, TRVBiDiMode BiDiMode, int CurrentStyle, F&& Use) {
  const TRVBiDiMode currentBiDi = Cache.ParaBiDiMode;
  Cache.LastTextStyle = CurrentStyle;
  Cache.ParaBiDiMode = BiDiMode;
  Use(Cache.GetItems(StyleNo));
  Cache.ParaBiDiMode = currentBiDi;
  if (CurrentStyle >= 0) Cache.GetItems(CurrentStyle);
}

int AboveBaseline(const TRVRectItemInfo& Item, int Height, int Desc) {
  switch (Item.VAlign) {
    case rvvaBaseline: return Height - Desc;
    case rvvaMiddle: return Height / 2;
    default: return 0;  // absolutely aligned: placed when the line is closed
  }
}

bool IsAbsolute(TRVVAlign VAlign) { return VAlign == rvvaAbsTop || VAlign == rvvaAbsBottom || VAlign == rvvaAbsMiddle; }

void MeasureInDirectionOf(int Level, TCanvas& Canvas) {
  const unsigned align = Canvas.GetTextAlign();
  Canvas.SetTextAlign(Level % 2 == 1 ? align | TA_RTLREADING : align & ~static_cast<unsigned>(TA_RTLREADING));
}

// Whether an item's stored text may hold a character from U+0590 on, where
// the right-to-left letters and the bidi controls are: for UTF-16 (two bytes
// a character, low byte first) a high byte of 5 or more, for 8-bit text any
// byte outside ASCII. Left-to-right text is ruled out without a copy.
bool MayNeedBidi(const TCustomRVItemInfo& Item) {
  const TRVRawByteString& text = Item.Text;
  if (Item.ItemOptions.Contains(rvioUnicode)) {
    for (std::size_t i = 1; i < text.size(); i += 2)
      if (static_cast<unsigned char>(text[i]) >= 0x05) return true;
    return false;
  }
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- one item

void TCustomRVFormattedData::FormatLine(const TRVTextRun& Text, const TRVTextRun& OrigText, int StartOffs, int Len,
                                        int ItemNo, TCanvas& Canvas, TRVScreenAndDevice& SaD,
                                        TRVFormatParams& Params) {
  TCustomRVItemInfo* item = GetItem(ItemNo);
  if (!item->GetSameAsPrev() && StartOffs == 0) {
    Params.NewParagraph = true;
    Params.SpaceSkipped = false;
  }
  if (GetActualStyle(*item) >= 0) {
    FormatText(Text, OrigText, StartOffs, Len, ItemNo, SaD, Params);
    return;
  }
  if (!dynamic_cast<TRVRectItemInfo*>(item)) {
    FormatFullLineItem(ItemNo, Canvas, SaD, Params);
    return;
  }
  FormatRectItem(ItemNo, Canvas, SaD, Params);
  if (item->GetBoolValue(rvbpDrawingChangesFont)) Params.LastTextStyle = -1;
  if (item->GetBoolValueEx(rvbpJump, GetRVStyle()) && GetFlags().Contains(rvflUseJumps)) {
    const TRVDrawLineInfo* d = DrawItems[Params.DrawItemCount - 1];
    auto jump = std::make_unique<TRVJumpInfo>();
    jump->RVData = this;
    jump->Width = d->Width;
    jump->Height = d->Height;
    jump->Id = NextJumpIndex;
    jump->DrawItemNo = Params.DrawItemCount - 1;
    jump->Cursor = item->GetHypertextCursor(*GetRVStyle());
    Jumps.push_back(std::move(jump));
    item->JumpIndex = NextJumpIndex++;
  }
}

// A rectangular item's size on the device and how it sits on its line.
struct TCustomRVFormattedData::RectItemMetrics {
  int Width = 0;
  int Height = 0;
  int Descent = 0;  // below the baseline, for a baseline-aligned item
  int HShift = 0;   // the item's own move to the right
  int VShift = 0;   // the raise above where its alignment puts it
};

void TCustomRVFormattedData::FormatRectItem(int ItemNo, TCanvas& Canvas, TRVScreenAndDevice& SaD,
                                            TRVFormatParams& Params) {
  auto* item = static_cast<TRVRectItemInfo*>(GetItem(ItemNo));
  const TCustomRVParaInfo& para = ParaOf(ItemNo);
  std::unique_ptr<TRVDrawLineInfo> drawItem = GetStandardDrawLineInfoClass(*item)();

  RectItemMetrics m = MeasureRectItem(*item, para, *drawItem, Canvas, SaD, Params);
  m.VShift = RectItemVShift(*item, SaD, Params, m);
  TRVTabStop tabStop;
  // A tab in hidden text is kept with its text, and as it takes no room.
  const TRVStyle* sheet = GetRVStyle();
  const int textNo = item->GetAssociatedTextStyleNo();
  const bool hiddenTab = item->StyleNo == rvsTab && sheet && textNo >= 0 && textNo < sheet->TextStyles.Count() &&
                         sheet->TextStyles[textNo].StyleEx.Contains(rvfsHidden);
  const bool isTab = item->StyleNo == rvsTab && !hiddenTab;
  if (isTab) {
    tabStop = SizeTabItem(*item, SaD, Params, m);
  } else if (hiddenTab) {
    m = RectItemMetrics{};
    if (auto* tab = dynamic_cast<TRVTabItemInfo*>(item)) tab->TabWidth = 0;
  }
  drawItem->SetSize(m.Width, m.Height);

  // An item joins the line it follows only where this pass has one open: a
  // tail pass starts below the lines laid out before it.
  const bool continues =
      !Params.FirstLine && item->GetSameAsPrev() && !dynamic_cast<TRVMultiDrawItemInfo*>(drawItem.get()) &&
      ((Params.CurX + m.Width <= Params.LineWidth &&
        (Params.MaxLength <= 0 || Params.CharsOnLine != Params.MaxLength)) ||
       para.Options.Contains(rvpaoNoWrap) || !Params.WordWrap || PrevIsListMarker(ItemNo));
  int top = 0;
  if (continues) {
    top = JoinRectItemToLine(*item, para, m, Params);
    drawItem->FromNewLine = 0;
  } else {
    top = OpenRectItemLine(*item, ItemNo, para, m, SaD, Params);
    drawItem->FromNewLine = 255;
  }
  ApplyFixedDescent(para, Params);

  drawItem->Left = Params.CurX + Params.LineLeft + m.HShift;
  Params.CurX += m.Width + m.HShift;
  drawItem->Top = top;
  drawItem->ItemNo = ItemNo;
  drawItem->SetSize(m.Width, m.Height);
  drawItem->Offs = 0;
  drawItem->Length = 0;
  drawItem->BiDiLevel = Params.Levels.Level(ItemNo, 0);
  if (isTab && tabStop.Align != rvtaLeft) {
    Params.PendingTabNo = Params.DrawItemCount;
    Params.PendingTabAlign = tabStop.Align;
    Params.PendingTabPos = tabStop.Position - (Params.LineLeft - SaD.DeviceLeftMargin);
  }
  if (!ShareItems()) item->FirstDrawItemNo = Params.DrawItemCount;
  DrawItems.Insert(Params.DrawItemCount, std::move(drawItem));
  ++Params.DrawItemCount;
}

TCustomRVFormattedData::RectItemMetrics TCustomRVFormattedData::MeasureRectItem(TRVRectItemInfo& Item,
                                                                                const TCustomRVParaInfo& Para,
                                                                                TRVDrawLineInfo& DrawItem,
                                                                                TCanvas& Canvas,
                                                                                TRVScreenAndDevice& SaD,
                                                                                TRVFormatParams& Params) {
  int hShift = 0;
  int desc = 0;
  Item.OnDocWidthChange(TextWidth - RV_XToDevice(Para.LeftIndent + Para.RightIndent + Para.FirstIndent, SaD),
                        &DrawItem, GetFlags().Contains(rvflPrinting), &Canvas, this, &SaD, hShift, desc,
                        Params.NoCaching, Params.Reformatting);
  if (Item.GetBoolValue(rvbpDrawingChangesFont)) Params.LastTextStyle = -1;
  if (Item.GetBoolValueEx(rvbpActualPrintSize, GetRVStyle()))
    return {.Width = DrawItem.Width, .Height = DrawItem.Height, .Descent = desc, .HShift = hShift};
  RectItemMetrics m{.Width = RV_XToDevice(Item.GetWidth(), SaD),
                    .Height = RV_YToDevice(Item.GetHeight(), SaD),
                    .Descent = RV_YToDevice(desc, SaD),
                    .HShift = hShift};
  // A picture larger than the room a page has is scaled down to it, whole.
  const TSize room = GetMaxItemSize();
  if (dynamic_cast<const TRVGraphicItemInfo*>(&Item) && m.Width > 0 && m.Height > 0) {
    double scale = 1.0;
    if (room.cx > 0 && m.Width > room.cx) scale = std::min(scale, static_cast<double>(room.cx) / m.Width);
    if (room.cy > 0 && m.Height > room.cy) scale = std::min(scale, static_cast<double>(room.cy) / m.Height);
    if (scale < 1.0) {
      m.Width = std::max(1, static_cast<int>(m.Width * scale));
      m.Height = std::max(1, static_cast<int>(m.Height * scale));
      m.Descent = static_cast<int>(m.Descent * scale);
    }
  }
  return m;
}

int TCustomRVFormattedData::RectItemVShift(const TRVRectItemInfo& Item, const TRVScreenAndDevice& SaD,
                                           TRVFormatParams& Params, RectItemMetrics& M) {
  // The associated text style's raise, or the item's own.
  const int assocStyle = Item.GetAssociatedTextStyleNo();
  if (assocStyle < 0) return Item.VShiftAbs ? RV_YToDevice(Item.VShift, SaD) : MulDiv(M.Height, Item.VShift, 100);
  int shift = 0;
  TTextMetric tm;
  WithOtherStyle(*Params.FontInfoCache, assocStyle, GetParaBiDiMode(Item.ParaNo), Params.LastTextStyle,
                 [&](const TRVFontInfoCacheItem& e) {
                   shift = e.VerticalOffset;
                   tm = e.TextMetric;
                 });
  if (Item.StyleNo == rvsTab) {
    // A tab is as tall as its text and reaches the next tab stop.
    M.Height = tm.tmHeight;
    M.Descent = tm.tmDescent;
  }
  return shift;
}

TRVTabStop TCustomRVFormattedData::SizeTabItem(TRVRectItemInfo& Item, const TRVScreenAndDevice& SaD,
                                               TRVFormatParams& Params, RectItemMetrics& M) {
  UpdateLastTab(Params);  // an earlier pending tab is complete now
  const int x = Params.CurX + Params.LineLeft - SaD.DeviceLeftMargin;
  const TRVTabStop tabStop = GetRVStyle()->GetNextTab(Item.ParaNo, x, &SaD, GetParaBiDiMode(Item.ParaNo),
                                                      Params.BaseLeftIndent, Params.RightIndent);
  M.Width = std::max(0, tabStop.Position - x);
  if (auto* tab = dynamic_cast<TRVTabItemInfo*>(&Item)) tab->TabWidth = M.Width;
  return tabStop;
}

int TCustomRVFormattedData::JoinRectItemToLine(const TRVRectItemInfo& Item, const TCustomRVParaInfo& Para,
                                               const RectItemMetrics& M, TRVFormatParams& Params) {
  const bool absolute = IsAbsolute(Item.VAlign);
  const int above = AboveBaseline(Item, M.Height, M.Descent);
  if (absolute) Params.HasAbsVAlign = true;
  RaiseLineAscent(M.VShift + above, Para, Params);
  const int top = Params.BaseLine - above - M.VShift;
  if (!absolute) Params.LineDescent = std::max(Params.LineDescent, M.Height - above - M.VShift);
  Params.CharsOnLine += 1;
  return top;
}

int TCustomRVFormattedData::OpenRectItemLine(const TRVRectItemInfo& Item, int ItemNo, const TCustomRVParaInfo& Para,
                                             const RectItemMetrics& M, TRVScreenAndDevice& SaD,
                                             TRVFormatParams& Params) {
  const bool absolute = IsAbsolute(Item.VAlign);
  if (Item.GetSameAsPrev()) Params.NewParagraph = false;
  const int extraBelow = StartNewLine(ItemNo, Item.GetSameAsPrev(), SaD, Params);
  Params.CurX = 0;
  Params.BaseLine += extraBelow;
  int top = Params.BaseLine + Params.LineDescent;
  const int above = AboveBaseline(Item, M.Height, M.Descent);
  if (absolute) Params.HasAbsVAlign = true;
  Params.LineAscent = above + M.VShift;
  if (ForcesAscent(Para, Params.LineAscent, Params)) {
    top = top - Params.LineAscent + Params.LineHeightAbove;
    Params.LineAscent = Params.LineHeightAbove;
  }
  Params.BaseLine += Params.LineDescent + Params.LineAscent;
  Params.LineDescent = absolute ? 0 : M.Height - Params.LineAscent;
  return top;
}

void TCustomRVFormattedData::FormatFullLineItem(int ItemNo, TCanvas& Canvas, TRVScreenAndDevice& SaD,
                                                TRVFormatParams& Params) {
  auto* item = static_cast<TRVNonTextItemInfo*>(GetItem(ItemNo));
  const TCustomRVParaInfo& para = ParaOf(ItemNo);
  UpdateLastTab(Params);
  int extraBelow = 0;
  FinishScreenLine(SaD, Params.LineWidth + Params.LineLeft, Params.DrawItemCount, Params.BaseLine,
                   Params.LineHeightAbove, Params.LineHeightBelow, true, Params.HasAbsVAlign, extraBelow,
                   Params.FirstLine, Params.MeasureCanvas);
  Params.BaseLine += extraBelow;
  const int gap = ParagraphGap(ItemNo, SaD);
  NoteParaStart(ItemNo, Params.BaseLine + Params.LineDescent, gap);
  Params.LineDescent += gap;

  std::unique_ptr<TRVDrawLineInfo> drawItem = GetStandardDrawLineInfoClass(*item)();
  if (dynamic_cast<TRVBreakItemInfo*>(item)) {
    Params.LineDescent += RV_YToDevice(GetRVStyle()->ParaStyles[0].SpaceBefore, SaD);
    const int b = RV_YToDevice(TRVBreakItemInfo::kMargin, SaD);
    drawItem->Init(SaD.DeviceLeftMargin, Params.BaseLine + Params.LineDescent, TextWidth, 2 * b + 1, ItemNo, true);
    Params.BaseLine += Params.LineDescent + b + 1;
    Params.LineDescent = b;
    Params.LineAscent = b;
  } else {
    // Items as wide as the text (tables) size themselves to it.
    const int room = TextWidth - RV_XToDevice(para.LeftIndent + para.RightIndent, SaD);
    int hShift = 0;
    int desc = 0;
    item->OnDocWidthChange(room, drawItem.get(), GetFlags().Contains(rvflPrinting), &Canvas, this, &SaD, hShift,
                           desc, Params.NoCaching, Params.Reformatting);
    const int w = drawItem->Width > 0 ? drawItem->Width : RV_XToDevice(item->GetWidth(), SaD);
    const int h = drawItem->Height > 0 ? drawItem->Height : RV_YToDevice(item->GetHeight(), SaD);
    int left = SaD.DeviceLeftMargin + RV_XToDevice(para.LeftIndent, SaD);
    const int free = room - w;
    if (para.Alignment == rvaRight) left += free;
    if (para.Alignment == rvaCenter) left += std::max(0, free / 2);
    drawItem->Init(left, Params.BaseLine + Params.LineDescent, w, h, ItemNo, true);
    Params.BaseLine += Params.LineDescent + h;
    Params.LineAscent = h;
    Params.LineDescent = 0;
  }
  drawItem->Offs = 0;
  drawItem->Length = 0;
  drawItem->BiDiLevel = static_cast<std::uint8_t>(Params.Levels.ParagraphLevel());
  if (!ShareItems()) item->FirstDrawItemNo = Params.DrawItemCount;
  DrawItems.Insert(Params.DrawItemCount, std::move(drawItem));
  ++Params.DrawItemCount;
}

void TCustomRVFormattedData::LoadTextStyle(int StyleNo, int ItemNo, TRVScreenAndDevice& SaD,
                                           TRVFormatParams& Params) {
  TRVFontInfoCache& cache = *Params.FontInfoCache;
  cache.LastTextStyle = Params.LastTextStyle;
  cache.ParaBiDiMode = GetParaBiDiMode(GetItemPara(ItemNo));
  const TRVFontInfoCacheItem& entry = cache.GetItems(StyleNo);
  Params.LastTextStyle = StyleNo;
  Params.TextMetric = entry.TextMetric;
  Params.TextVShift = entry.VerticalOffset;
  Params.MeasureCanvas = entry.Canvas;
  const TFontInfo& fontInfo = *entry.FontInfo;
  if (fontInfo.CharSpacing != 0 && !RV_SaDIsScreen(SaD) && fontInfo.BiDiMode == rvbdUnspecified)
    entry.Canvas->SetTextCharacterExtra(RV_XToDevice(fontInfo.CharSpacing, SaD));
}

// A text item on its way onto the lines: what holds for the whole call, and
// how far the placing has come.
struct TCustomRVFormattedData::TextPieces {
  const TRVTextRun& Text;      // the display form
  const TRVTextRun& OrigText;  // the stored text; the two share the offsets
  TCustomRVItemInfo& Item;
  int ItemNo;
  int StartOffs;  // where in the item's text this call begins
  const TCustomRVParaInfo& Para;
  const TFontInfo& Font;
  int Ascent;  // the style's, its vertical offset included
  int Descent;
  bool Trim;      // spaces at line breaks are left out
  bool UseJumps;  // hypertext text gets hot areas
  int P;          // the next character to place, 0-based
  int Remaining;  // the characters still to place
  bool AtItemStart;
  bool AtLineStart;
  int ExtraBelow;  // the space below the line last closed
  bool Hidden;     // hidden text: on the line for its offsets, but taking no room
};

void TCustomRVFormattedData::FormatText(const TRVTextRun& Text, const TRVTextRun& OrigText, int StartOffs, int Len,
                                        int ItemNo, TRVScreenAndDevice& SaD, TRVFormatParams& Params) {
  TCustomRVItemInfo* item = GetItem(ItemNo);
  const TRVFontInfoCacheItem& entry = SelectTextStyle(*item, ItemNo, SaD, Params);
  const TRVFlags flags = GetFlags();
  TextPieces t{.Text = Text,
               .OrigText = OrigText,
               .Item = *item,
               .ItemNo = ItemNo,
               .StartOffs = StartOffs,
               .Para = ParaOf(ItemNo),
               .Font = *entry.FontInfo,
               .Ascent = Params.TextMetric.tmAscent + Params.TextVShift,
               .Descent = Params.TextMetric.tmDescent - Params.TextVShift,
               .Trim = flags.Contains(rvflTrim),
               .UseJumps = flags.Contains(rvflUseJumps),
               .P = StartOffs,
               .Remaining = Len,
               .AtItemStart = StartOffs == 0,
               // The text begins a paragraph, or the first line of a tail pass.
               .AtLineStart = StartOffs == 0 && (!item->GetSameAsPrev() || Params.FirstLine),
               .ExtraBelow = 0,
               .Hidden = entry.FontInfo->StyleEx.Contains(rvfsHidden)};
  if (Len == 0) {
    FormatEmptyText(t, entry, SaD, Params);
    return;
  }
  if (t.Hidden) {
    // One piece of no size, never broken, neither raising nor deepening
    // its line.
    t.Ascent = t.Descent = 0;
    if (t.AtLineStart) BeginTextLine(t, SaD, Params);
    PlaceTextPiece(t, t.P, t.Remaining, true, Params);
    return;
  }

  TRVFitParams fit;
  fit.MaxLength = Params.MaxLength;
  fit.WordWrap = Params.WordWrap;
  fit.NoWrap = t.Para.Options.Contains(rvpaoNoWrap);
  fit.HyphenWidth = entry.HyphenWidth;
  fit.ShowSpecialCharacters = GetOptions().Contains(rvoShowSpecialCharacters);
  while (t.Remaining > 0) {
    if (t.AtLineStart) BeginTextLine(t, SaD, Params);
    // A line start takes something, if only one character; so does the text
    // right after a list marker.
    const bool mustPlace = t.AtLineStart || (t.AtItemStart && PrevIsListMarker(ItemNo));
    // A piece never crosses a change of level, so that each is drawn in one
    // direction, and is measured in the direction it is drawn in; a piece
    // cut there leaves the line open for the next.
    const int levelRun = Params.Levels.RunEnd(ItemNo, t.P, t.P + t.Remaining) - t.P;
    if (Params.Levels.Active()) MeasureInDirectionOf(Params.Levels.Level(ItemNo, t.P), *Params.MeasureCanvas);
    int count = FitTextPiece(t, fit, mustPlace, levelRun, Params);
    const bool cutAtLevel = count == levelRun && levelRun < t.Remaining;
    if (count == 0) {
      // Nothing more fits on this line.
      Params.CurX = 0;
      Params.NewParagraph = false;
      t.AtLineStart = true;
      continue;
    }
    bool skipSpace = false;
    if (!cutAtLevel && count < t.Remaining && !RichViewWrapAnywhere &&
        !BreakTextPiece(t, mustPlace, count, skipSpace, Params)) {
      // No break opportunity: the word moves whole to the next line.
      Params.NewParagraph = false;
      t.AtLineStart = true;
      continue;
    }
    const int pieceStart = t.P;
    t.P += count;
    t.Remaining -= count;
    if (skipSpace) {
      ++t.P;
      --t.Remaining;
    }
    if (!t.AtLineStart && count == 0) {
      t.AtLineStart = true;
      continue;
    }
    PlaceTextPiece(t, pieceStart, count, cutAtLevel, Params);
  }
  // Back to the paragraph's own reading, which the metrics cache set up.
  if (Params.Levels.Active()) MeasureInDirectionOf(Params.Levels.ParagraphLevel(), *Params.MeasureCanvas);
  if (t.Font.Jump && StartOffs == 0) item->JumpIndex = NextJumpIndex++;
}

const TRVFontInfoCacheItem& TCustomRVFormattedData::SelectTextStyle(const TCustomRVItemInfo& Item, int ItemNo,
                                                                    TRVScreenAndDevice& SaD,
                                                                    TRVFormatParams& Params) {
  const int style = GetActualStyle(Item);
  // The style is set up in its paragraph's reading order: a paragraph of
  // another order sets it up again, even when the text style is the one the
  // paragraph before ended with.
  if (style != Params.LastTextStyle || Params.FontInfoCache->ParaBiDiMode != GetParaBiDiMode(Item.ParaNo))
    LoadTextStyle(style, ItemNo, SaD, Params);
  // The current style's entry, already selected.
  Params.FontInfoCache->LastTextStyle = style;
  return Params.FontInfoCache->GetItems(style);
}

void TCustomRVFormattedData::FormatEmptyText(const TextPieces& T, const TRVFontInfoCacheItem& Entry,
                                             TRVScreenAndDevice& SaD, TRVFormatParams& Params) {
  // An empty text still makes a line of its style's height.
  std::unique_ptr<TRVDrawLineInfo> drawItem = GetStandardDrawLineInfoClass(T.Item)();
  int top = 0;
  const bool opensLine = !T.Item.GetSameAsPrev() || Params.FirstLine;
  if (opensLine) {
    const int extraBelow = StartNewLine(T.ItemNo, false, SaD, Params);
    top = OpenTextLine(extraBelow, T.Ascent, T.Para, Params);
    Params.LineDescent = T.Descent;
  } else {
    RaiseLineAscent(T.Ascent, T.Para, Params);
    top = Params.BaseLine - T.Ascent;
    Params.LineDescent = std::max(Params.LineDescent, T.Descent);
  }
  ApplyFixedDescent(T.Para, Params);
  drawItem->Init(Params.CurX + Params.LineLeft, top, 0, Entry.EmptyLineHeight, T.ItemNo, opensLine);
  drawItem->Offs = T.StartOffs + 1;
  drawItem->Length = 0;
  drawItem->BiDiLevel = Params.Levels.Level(T.ItemNo, T.StartOffs);
  if (T.Font.Jump) T.Item.JumpIndex = -3;  // no jump to click
  if (T.AtItemStart && !ShareItems()) T.Item.FirstDrawItemNo = Params.DrawItemCount;
  DrawItems.Insert(Params.DrawItemCount, std::move(drawItem));
  ++Params.DrawItemCount;
}

void TCustomRVFormattedData::BeginTextLine(TextPieces& T, TRVScreenAndDevice& SaD, TRVFormatParams& Params) {
  T.ExtraBelow = StartNewLine(T.ItemNo, !Params.NewParagraph, SaD, Params);
  Params.CurX = 0;
  // The space at a line break inside a paragraph is not shown.
  if (T.Trim && !Params.SpaceSkipped && !Params.NewParagraph && T.Remaining > 1 && T.Text.At(T.P) == u' ') {
    ++T.P;
    --T.Remaining;
  }
  Params.SpaceSkipped = false;
}

int TCustomRVFormattedData::FitTextPiece(const TextPieces& T, TRVFitParams& Fit, bool MustPlace, int Limit,
                                         const TRVFormatParams& Params) const {
  const int avail = std::max(0, Params.LineWidth - Params.CurX);
  const bool wraps = !Fit.NoWrap && Fit.WordWrap;
  int count = 0;
  if (!(Params.MaxLength > 0 && Params.CharsOnLine >= Params.MaxLength && wraps)) {
    Fit.CharsOnLine = Params.CharsOnLine;
    count = RVU_FindFitCount(*Params.MeasureCanvas, T.Text.Sub(T.P), T.OrigText.Sub(T.P), Limit, avail, Fit);
  }
  if (count == 0 && MustPlace) {
    // Something goes on every line, if only one character (cluster).
    count = 1;
    if (T.Text.Unicode && RVNT)
      count = RVU_ExtendToClusterEnd(
          T.Text.W.substr(static_cast<std::size_t>(T.P), static_cast<std::size_t>(Limit)), count);
  }
  return count;
}

bool TCustomRVFormattedData::BreakTextPiece(const TextPieces& T, bool MustPlace, int& Count, bool& SkipSpace,
                                            TRVFormatParams& Params) const {
  const int p = T.P;
  const int remaining = T.Remaining;
  int b = -1;  // the last character to keep, relative to p
  if (T.Text.Unicode) {
    b = RVU_FindLineBreak(T.OrigText.W.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(remaining)),
                          Count, Count + 1 == remaining);
  } else {
    const int limit = Count + 1 < remaining ? Count + 1 : Count;
    for (int i = limit - 1; i >= 0 && b < 0; --i)
      if (T.Text.At(p + i) == u' ') b = i;
  }
  if (b < 0 && T.Trim &&
      (Count + 1 < remaining || (T.ItemNo + 1 < GetItemCount() && !IsFromNewLine(T.ItemNo + 1))) &&
      T.Text.At(p + Count) == u' ') {
    b = Count;
    ++Count;
  }
  if (b >= 0) {
    if (T.Trim && b != 0 && (!T.Text.Unicode || T.Text.At(p + b) == u' ')) {
      Count = b;  // the space is left out
      SkipSpace = true;
      Params.SpaceSkipped = true;
    } else {
      Count = b + 1;
    }
    return true;
  }
  // At a line start a word longer than the line is cut where it stops fitting.
  return MustPlace;
}

void TCustomRVFormattedData::PlaceTextPiece(TextPieces& T, int PieceStart, int Count, bool LineGoesOn,
                                            TRVFormatParams& Params) {
  std::unique_ptr<TRVDrawLineInfo> drawItem = GetStandardDrawLineInfoClass(T.Item)();
  drawItem->ItemNo = T.ItemNo;
  drawItem->Offs = PieceStart + 1;
  drawItem->BiDiLevel = Params.Levels.Level(T.ItemNo, PieceStart);
  const TSize size = T.Hidden ? TSize{0, 0} : T.Text.Extent(*Params.MeasureCanvas, PieceStart, Count);
  int top = 0;
  if (T.AtLineStart) {
    drawItem->FromNewLine = 255;
    top = OpenTextLine(T.ExtraBelow, T.Ascent, T.Para, Params);
  } else {
    RaiseLineAscent(T.Ascent, T.Para, Params);
    top = Params.BaseLine - T.Ascent;
    drawItem->FromNewLine = 0;
  }
  drawItem->Left = Params.CurX + Params.LineLeft;
  drawItem->Top = top;
  drawItem->SetSize(size.cx, size.cy);
  drawItem->Length = Count;
  if (!T.Hidden) Params.CharsOnLine += Count;
  if (T.AtItemStart && !ShareItems()) T.Item.FirstDrawItemNo = Params.DrawItemCount;
  DrawItems.Insert(Params.DrawItemCount, std::move(drawItem));
  ++Params.DrawItemCount;
  if (T.UseJumps && T.Font.Jump) AddTextJump(T, size, Params);

  if (T.AtLineStart || Params.LineDescent < T.Descent) Params.LineDescent = T.Descent;
  ApplyFixedDescent(T.Para, Params);
  Params.CurX += size.cx;
  T.AtLineStart = !LineGoesOn;  // else whatever remains starts on a new line
  Params.NewParagraph = false;
  T.AtItemStart = false;
}

void TCustomRVFormattedData::AddTextJump(const TextPieces& T, TSize Size, const TRVFormatParams& Params) {
  auto jump = std::make_unique<TRVJumpInfo>();
  jump->RVData = this;
  jump->Width = Size.cx;
  jump->Height = Size.cy;
  // The words of a justified item share the index its first word took.
  jump->Id = T.StartOffs > 0 ? NextJumpIndex - 1 : NextJumpIndex;
  jump->DrawItemNo = Params.DrawItemCount - 1;
  jump->Cursor = T.Font.JumpCursor;
  Jumps.push_back(std::move(jump));
}

void TCustomRVFormattedData::FormatWords(int ItemNo, TCanvas& Canvas, TRVFormatParams& Params,
                                         TRVScreenAndDevice& SaD) {
  const ItemTexts texts = GetItemTexts(ItemNo);
  const TRVTextRun display = texts.DisplayRun();
  const TRVTextRun stored = texts.StoredRun();
  const int length = display.Length();
  if (length == 0) {
    FormatLine(display, stored, 0, 0, ItemNo, Canvas, SaD, Params);
    return;
  }
  // Each word is a piece of its own; every piece after the first begins with
  // the space before its word, which justification widens.
  int consumed = 0;
  while (consumed < length) {
    int end = display.At(consumed) == u' ' ? consumed + 1 : consumed;
    while (end < length && display.At(end) != u' ') ++end;
    const int piece = end - consumed;
    FormatLine(display, stored, consumed, piece, ItemNo, Canvas, SaD, Params);
    consumed += piece;
  }
}

// ---------------------------------------------------------------- lines

void TCustomRVFormattedData::RaiseLineAscent(int Ascent, const TCustomRVParaInfo& Para, TRVFormatParams& Params) {
  if (Ascent <= Params.LineAscent) return;
  if (Params.DrawItemCount > 0 && Para.LineSpacingType == rvlsLineHeightExact) return;  // the height is fixed
  const int dy = Ascent - Params.LineAscent;
  if (Params.DrawItemCount > 0)
    for (int i = LineStart(Params.DrawItemCount - 1); i < Params.DrawItemCount; ++i) DrawItems[i]->Top += dy;
  Params.BaseLine += dy;
  Params.LineAscent = Ascent;
}

int TCustomRVFormattedData::StartNewLine(int ItemNo, bool CheckEnd, TRVScreenAndDevice& SaD,
                                         TRVFormatParams& Params) {
  // The space that ends the previous line is not shown.
  if (!Params.SpaceSkipped && CheckEnd && Params.DrawItemCount > 0) {
    const int last = Params.DrawItemCount - 1;
    TRVDrawLineInfo* l = DrawItems[last];
    const int lStyle = GetItemStyle(l->ItemNo);
    if (lStyle >= 0 && l->Length >= 1 && StoredCharAt(l->ItemNo, l->Offs + l->Length - 2) == u' ' &&
        !IsDrawItemFromNewLine(last)) {
      if (l->Length == 1 && last >= 1 && DrawItems[last - 1]->ItemNo == l->ItemNo && l->FromNewLine == 0) {
        if (TRVJumpInfo* jump = JumpOfDrawItem(last)) {
          Jumps.erase(std::find_if(Jumps.begin(), Jumps.end(), [&](const auto& j) { return j.get() == jump; }));
        }
        DrawItems.Delete(last);
        --Params.DrawItemCount;
      } else {
        --l->Length;
        const ItemTexts texts = GetItemTexts(l->ItemNo);
        WithOtherStyle(*Params.FontInfoCache, lStyle, GetParaBiDiMode(GetItemPara(l->ItemNo)), Params.LastTextStyle,
                       [&](const TRVFontInfoCacheItem& e) {
                         l->Width = texts.DisplayRun().Extent(*e.Canvas, l->Offs - 1, l->Length).cx;
                       });
        if (TRVJumpInfo* jump = JumpOfDrawItem(last)) jump->Width = l->Width;
      }
      Params.SpaceSkipped = true;
    }
  }
  // A line that ends at a soft hyphen shows a hyphen.
  const bool hyphenShown = GetOptions().Contains(rvoShowSpecialCharacters) &&
                           RVVisibleSpecialCharacters.Contains(rvscSoftHyphen);
  if (CheckEnd && !hyphenShown && Params.DrawItemCount > 0) {
    const int last = Params.DrawItemCount - 1;
    TRVDrawLineInfo* l = DrawItems[last];
    const int lStyle = GetItemStyle(l->ItemNo);
    if (lStyle >= 0 && GetItem(l->ItemNo)->ItemOptions.Contains(rvioUnicode) && l->Length > 0 &&
        StoredCharAt(l->ItemNo, l->Offs + l->Length - 2) == kSoftHyphen) {
      WithOtherStyle(*Params.FontInfoCache, lStyle, GetParaBiDiMode(GetItemPara(l->ItemNo)), Params.LastTextStyle,
                     [&](const TRVFontInfoCacheItem& e) { l->Width += e.HyphenWidth; });
      if (TRVJumpInfo* jump = JumpOfDrawItem(last)) jump->Width = l->Width;
    }
  }

  UpdateLastTab(Params);
  int extraBelow = 0;
  FinishScreenLine(SaD, Params.LineWidth + Params.LineLeft, Params.DrawItemCount, Params.BaseLine,
                   Params.LineHeightAbove, Params.LineHeightBelow, Params.NewParagraph, Params.HasAbsVAlign,
                   extraBelow, Params.FirstLine, Params.MeasureCanvas);

  const TCustomRVItemInfo* item = GetItem(ItemNo);
  const TCustomRVParaInfo& para = ParaOf(ItemNo);
  int lineLeftIndent = 0;
  int rightIndent = 0;
  int baseLeftIndent = 0;
  GetIndents(ItemNo, Params.NewParagraph, Params.FirstParaItemNo, lineLeftIndent, rightIndent, baseLeftIndent);
  lineLeftIndent = RV_XToDevice(lineLeftIndent, SaD);
  Params.RightIndent = RV_XToDevice(rightIndent, SaD);
  Params.BaseLeftIndent = RV_XToDevice(baseLeftIndent, SaD);
  if (Params.NewParagraph && !item->GetBR()) {
    const int gap = ParagraphGap(ItemNo, SaD);
    NoteParaStart(ItemNo, Params.BaseLine + extraBelow + Params.LineDescent, gap);
    Params.LineDescent += gap;
  }
  const bool noWrap = para.Options.Contains(rvpaoNoWrap) || !Params.WordWrap;
  Params.LineWidth = (noWrap ? DocumentWidth : TextWidth) - Params.RightIndent - lineLeftIndent;
  Params.LineLeft = SaD.DeviceLeftMargin + lineLeftIndent;
  Params.CharsOnLine = 0;
  Params.HasAbsVAlign = false;
  if (FixedHeight(para)) {
    const int t = std::max(4, RV_YToDevice(para.LineSpacing, SaD));
    Params.LineHeightAbove = static_cast<int>(std::nearbyint(t * 0.8));
    Params.LineHeightBelow = t - Params.LineHeightAbove;
  }
  return extraBelow;
}

int TCustomRVFormattedData::ParagraphGap(int ItemNo, const TRVScreenAndDevice& SaD) const {
  return (ItemNo > 0 ? RV_YToDevice(ParaOf(ItemNo - 1).SpaceAfter, SaD) : 0) +
         RV_YToDevice(ParaOf(ItemNo).SpaceBefore, SaD);
}

void TCustomRVFormattedData::NoteParaStart(int ItemNo, int Top, int Gap) {
  // A line that a paragraph's own item opens again (after a break) is not
  // where the paragraph begins.
  std::vector<TRVParaStart>& starts = FParaStartsAside ? *FParaStartsAside : ParaStarts;
  if (!IsParaStart(ItemNo) || (!starts.empty() && starts.back().ItemNo >= ItemNo)) return;
  starts.push_back({.ItemNo = ItemNo, .Top = Top, .Gap = Gap, .JumpIndex = NextJumpIndex});
}

bool TCustomRVFormattedData::TakesJumpIndex(int ItemNo) const {
  // As the pass hands the indices out: a text item in a jump style that is
  // not empty, a hypertext item of another kind while jumps are used.
  const TCustomRVItemInfo* item = GetItem(ItemNo);
  const int style = GetActualStyle(*item);
  if (style >= 0) return !item->Text.empty() && GetRVStyle()->TextStyles[style].Jump;
  return dynamic_cast<const TRVRectItemInfo*>(item) && item->GetBoolValueEx(rvbpJump, GetRVStyle()) &&
         GetFlags().Contains(rvflUseJumps);
}

void TCustomRVFormattedData::GetIndents(int ItemNo, bool IsParaStart, int& FirstParaItemNo, int& LineLeftIndent,
                                        int& RightIndent, int& BaseLeftIndent) const {
  // List paragraphs would take their level's indents; documents here have none.
  if (FirstParaItemNo < 0) FirstParaItemNo = GetFirstParaItem(ItemNo);
  const TCustomRVParaInfo& para = ParaOf(ItemNo);
  const TCustomRVItemInfo* item = GetItem(ItemNo);
  BaseLeftIndent = para.LeftIndent;
  RightIndent = para.RightIndent;
  LineLeftIndent = para.LeftIndent;
  if (IsParaStart && !item->GetBR() && !item->GetBoolValue(rvbpFullWidth)) LineLeftIndent += para.FirstIndent;
  // A first line that hangs further back than its left indent goes into the
  // margin, but not past the left edge, where nothing of it could be seen.
  LineLeftIndent = std::max(LineLeftIndent, -GetLeftMargin());
}

void TCustomRVFormattedData::UpdateLastTab(TRVFormatParams& Params) {
  if (Params.PendingTabNo < 0) return;
  const int tabNo = Params.PendingTabNo;
  Params.PendingTabNo = -1;
  if (tabNo >= Params.DrawItemCount) return;
  TRVDrawLineInfo* tab = DrawItems[tabNo];
  // The text after the tab ends at the stop (right) or is centred on it.
  const int contentWidth = Params.CurX + Params.LineLeft - (tab->Left + tab->Width);
  const int stop = Params.LineLeft + Params.PendingTabPos;
  const int wantedRight = Params.PendingTabAlign == rvtaRight ? stop - contentWidth : stop - contentWidth / 2;
  const int width = std::max(0, wantedRight - tab->Left);
  if (width >= tab->Width) return;
  const int dx = tab->Width - width;
  tab->Width = width;
  for (int i = tabNo + 1; i < Params.DrawItemCount; ++i) DrawItems[i]->Left -= dx;
  Params.CurX -= dx;
}

void TCustomRVFormattedData::FinishScreenLine(TRVScreenAndDevice& SaD, int LineRight, int DrawItemCount, int BaseLine,
                                              int LineHeightAbove, int LineHeightBelow, bool NewParagraph,
                                              bool HasAbsVAlign, int& ExtraBelow, bool& FirstLine, TCanvas*) {
  ExtraBelow = 0;
  if (FirstLine) {
    FirstLine = false;  // there was no line yet
    return;
  }
  if (DrawItemCount == 0) return;
  const int last = DrawItemCount - 1;
  TRVDrawLineInfo* l = DrawItems[last];
  if (GetItem(l->ItemNo)->GetBoolValue(rvbpFullWidth)) return;
  const TCustomRVParaInfo& para = ParaOf(l->ItemNo);
  const TRVAlignment align = LineAlignment(para, l->ItemNo);
  const int first = LineStart(last);

  int shift = 0;
  if (!(align == rvaLeft || (align == rvaJustify && NewParagraph))) {
    const int free = LineRight - l->Left - l->Width;
    // A line wider than the area moves left when right-aligned; centred it
    // stays at the left edge.
    shift = align == rvaCenter ? std::max(0, free / 2) : free;
  }

  const int absExtra =
      HasAbsVAlign ? PositionAbsVAlignItems(first, last, BaseLine, LineHeightAbove, LineHeightBelow, para) : 0;
  ExtraBelow = ApplyLineSpacing(SaD, first, last, BaseLine, LineHeightAbove, LineHeightBelow, para);
  ExtraBelow += absExtra;
  if (FixedHeight(para)) ExtraBelow = 0;  // already in the line's ascent and descent

  if (align == rvaJustify && !NewParagraph) {
    JustifyLine(first, last, shift);
  } else {
    for (int i = first; i <= last; ++i) DrawItems[i]->Left += shift;
  }
  ReorderLine(first, last, GetParaBiDiMode(GetItemPara(l->ItemNo)) == rvbdRightToLeft ? 1 : 0);
}

void TCustomRVFormattedData::ReorderLine(int First, int Last, int ParagraphLevel) {
  bool leveled = false;
  for (int i = First; i <= Last && !leveled; ++i) leveled = DrawItems[i]->BiDiLevel != 0;
  if (!leveled && ParagraphLevel == 0) return;  // a line in logical order
  std::vector<TRVLineItemPlace> items(static_cast<std::size_t>(Last - First + 1));
  for (int i = First; i <= Last; ++i) {
    const TRVDrawLineInfo* d = DrawItems[i];
    TRVLineItemPlace& place = items[static_cast<std::size_t>(i - First)];
    place.Level = d->BiDiLevel;
    place.Left = d->Left;
    place.Width = d->Width;
    if (GetItemStyle(d->ItemNo) < 0 || d->Length == 0) continue;
    place.Whitespace = true;
    for (int k = d->Offs - 1; k < d->Offs - 1 + d->Length && place.Whitespace; ++k)
      place.Whitespace = IsBidiLineEndWhitespace(StoredCharAt(d->ItemNo, k));
  }
  ReorderLineItems(items, ParagraphLevel);
  for (int i = First; i <= Last; ++i) {
    const TRVLineItemPlace& place = items[static_cast<std::size_t>(i - First)];
    DrawItems[i]->Left = place.Left;
    DrawItems[i]->BiDiLevel = place.Level;
  }
}

void TCustomRVFormattedData::ResolveParagraphLevels(int ItemNo, TRVFormatParams& Params) {
  const int first = GetFirstParaItem(ItemNo);
  int end = first + 1;
  while (end < GetItemCount() && !IsParaStart(end)) ++end;
  const TRVBiDiMode mode = GetParaBiDiMode(GetItemPara(first));
  bool ordered = mode == rvbdRightToLeft;
  for (int i = first; i < end && mode == rvbdLeftToRight && !ordered; ++i)
    ordered = GetItemStyle(i) >= 0 && MayNeedBidi(*GetItem(i));
  if (!ordered) {
    // Nothing to resolve: the paragraph's lines stay in logical order.
    Params.Levels.Unordered(first, end - first);
    return;
  }
  std::vector<UnicodeString> texts;
  for (int i = first; i < end; ++i) {
    const TCustomRVItemInfo* item = GetItem(i);
    if (GetActualStyle(*item) < 0) {
      texts.emplace_back(1, item->StyleNo == rvsTab ? u'\t' : kObjectReplacementCharacter);
      continue;
    }
    UnicodeString text = GetItemTextW(i);
    // The pieces count the item's own characters: an 8-bit text that does
    // not convert one to one keeps its length.
    if (!item->ItemOptions.Contains(rvioUnicode) && text.size() != item->Text.size())
      text.resize(item->Text.size(), kObjectReplacementCharacter);
    texts.push_back(std::move(text));
  }
  std::vector<std::u16string_view> views(texts.begin(), texts.end());
  Params.Levels.Resolve(first, views, mode);
}

TRVAlignment TCustomRVFormattedData::LineAlignment(const TCustomRVParaInfo& Para, int ItemNo) {
  TRVAlignment align = Para.Alignment;
  if (align == rvaJustify) {
    // Justified text in a paragraph of one reading order closes its lines at that side.
    const TRVBiDiMode mode = GetParaBiDiMode(GetItemPara(ItemNo));
    if (mode == rvbdLeftToRight) align = rvaLeft;
    if (mode == rvbdRightToLeft) align = rvaRight;
  }
  return align;
}

int TCustomRVFormattedData::ApplyLineSpacing(const TRVScreenAndDevice& SaD, int First, int Last, int BaseLine,
                                             int LineHeightAbove, int LineHeightBelow, const TCustomRVParaInfo& Para) {
  int extraBelow = 0;
  switch (Para.LineSpacingType) {
    case rvlsPercent:
      if (Para.LineSpacing != 100 && Para.LineSpacing >= 50) {
        // Only text counts: a line of pictures gets no extra space.
        bool hasText = false;
        int minTop = 0;
        int maxBottom = 0;
        for (int i = First; i <= Last; ++i) {
          const TRVDrawLineInfo* d = DrawItems[i];
          if (GetItemStyle(d->ItemNo) < 0) continue;
          minTop = hasText ? std::min(minTop, d->Top) : d->Top;
          maxBottom = hasText ? std::max(maxBottom, d->Top + d->Height) : d->Top + d->Height;
          hasText = true;
        }
        if (hasText) extraBelow = (maxBottom - minTop) * (Para.LineSpacing - 100) / 100;
      }
      break;
    case rvlsSpaceBetween:
      if (Para.LineSpacing >= 0) extraBelow = RV_YToDevice(Para.LineSpacing, SaD);
      break;
    case rvlsLineHeightAtLeast:
    case rvlsLineHeightExact: {
      int minTop = DrawItems[First]->Top;
      int maxBottom = DrawItems[First]->Top + DrawItems[First]->Height;
      for (int i = First + 1; i <= Last; ++i) {
        minTop = std::min(minTop, DrawItems[i]->Top);
        maxBottom = std::max(maxBottom, DrawItems[i]->Top + DrawItems[i]->Height);
      }
      const bool atLeast = Para.LineSpacingType == rvlsLineHeightAtLeast;
      int above = LineHeightAbove - (BaseLine - minTop);
      if (atLeast) above = std::max(0, above);
      if (above != 0)
        for (int i = First; i <= Last; ++i) DrawItems[i]->SetExtraSpaceAbove(above);
      extraBelow = LineHeightBelow - (maxBottom - BaseLine);
      if (atLeast) extraBelow = std::max(0, extraBelow);
      break;
    }
  }
  if (extraBelow != 0)
    for (int i = First; i <= Last; ++i) DrawItems[i]->SetExtraSpaceBelow(extraBelow);
  return extraBelow;
}

void TCustomRVFormattedData::JustifyLine(int First, int Last, int Shift) {
  // The free space goes to the spaces that begin the word pieces after the
  // line's first item and after its last tab.
  if (First == Last) return;
  int stop = First;
  int spaces = 0;
  for (int i = Last; i > First; --i) {
    if (GetDrawItemStyle(i) == rvsTab) {
      stop = i;
      break;
    }
    if (PieceBeginsWithSpace(i)) ++spaces;
  }
  for (int i = stop + 1; i <= Last; ++i) {
    TRVDrawLineInfo* d = DrawItems[i];
    if (PieceBeginsWithSpace(i)) {
      const int v = Shift / spaces;
      d->SetSpaceBefore(v);
      d->Width += v;
      Shift -= v;
      --spaces;
      // The hot area widens with its piece. Its position follows the piece
      // when the pass places every jump (AdjustJumpsCoords), but its size is
      // taken only here.
      if (TRVJumpInfo* jump = JumpOfDrawItem(i)) jump->Width = d->Width;
    }
    d->Left = DrawItems[i - 1]->Left + DrawItems[i - 1]->Width;
  }
}

int TCustomRVFormattedData::PositionAbsVAlignItems(int First, int Last, int BaseLine, int LineHeightAbove,
                                                   int LineHeightBelow, const TCustomRVParaInfo& Para) {
  auto vAlignOf = [&](int i) {
    const auto* rect = dynamic_cast<const TRVRectItemInfo*>(GetItem(DrawItems[i]->ItemNo));
    return rect ? rect->VAlign : rvvaBaseline;
  };
  const bool exact = Para.LineSpacingType == rvlsLineHeightExact;
  int top0 = 0;
  int bottom0 = 0;
  if (FixedHeight(Para)) {
    top0 = BaseLine - LineHeightAbove;
    bottom0 = BaseLine + LineHeightBelow;
  } else {
    top0 = bottom0 = DrawItems[First]->Top;
  }
  if (!exact) {
    for (int i = First; i <= Last; ++i) {
      if (IsAbsolute(vAlignOf(i))) continue;
      top0 = std::min(top0, DrawItems[i]->Top);
      bottom0 = std::max(bottom0, DrawItems[i]->Top + DrawItems[i]->Height);
    }
  }
  int overhang = 0;
  for (int i = First; i <= Last; ++i) {
    TRVDrawLineInfo* d = DrawItems[i];
    switch (vAlignOf(i)) {
      case rvvaAbsTop: d->Top = top0; break;
      case rvvaAbsBottom: d->Top = bottom0 - d->Height; break;
      case rvvaAbsMiddle: d->Top = (top0 + bottom0 - d->Height) / 2; break;
      default: continue;
    }
    overhang = std::max(overhang, top0 - d->Top);
  }
  if (overhang > 0 && !exact)
    for (int i = First; i <= Last; ++i) DrawItems[i]->Top += overhang;
  int extra = 0;
  for (int i = First; i <= Last; ++i)
    if (IsAbsolute(vAlignOf(i))) extra = std::max(extra, DrawItems[i]->Top + DrawItems[i]->Height - bottom0);
  return extra;
}

}  // namespace quorix
