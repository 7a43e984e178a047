// The formatting pass: the widths a document is laid out at, every item fed
// through line formatting, the document's height, and the hand-over of its
// size to the window, which may ask for a second pass.

#include <algorithm>

#include "platform/flag_guard.h"
#include "richview/layout/formatted_data.h"
#include "richview/styles/rv_style.h"

namespace quorix {

void TCustomRVFormattedData::Format(bool NoCaching) { Format_(false, true, false, 0, nullptr, false, NoCaching, false); }

void TCustomRVFormattedData::Reformat() { Format_(true, true, false, 0, nullptr, false, true, true); }

void TCustomRVFormattedData::FormatTail() { Format_(false, true, false, 0, nullptr, true, true, false); }

void TCustomRVFormattedData::Format_(bool KeepPosition, bool Force, bool NoScroll, int Depth, TCanvas* Canvas,
                                     bool OnlyTail, bool NoCaching, bool Reformatting) {
  // A request made while the pass hands its size over is dropped.
  if (InSetDocumentSize) {
    InSetDocumentSize = false;
    return;
  }
  if (Depth > 1 || !GetRVStyle() || FState.Contains(rvstSkipFormatting)) return;
  if (OnlyTail && LastFormattedItemNo >= GetItemCount() - 1) return;
  if (!Canvas) Canvas = GetFormatCanvas();
  if (!Canvas) return;  // nothing to measure with
  if (Depth == 0) StartFormatting();
  // Counted rather than flagged: handing the size over may run a whole pass
  // of its own inside this one, and what it laid out counts for both.
  const unsigned layoutsBefore = LayoutPasses;

  auto finish = [&] {
    if (Depth != 0) return;
    EndFormatting();
    // Items added since the last pass count as formatted only when this pass
    // laid them out: a size change that left the widths alone lays out
    // nothing, and the tail pass after it must still find them.
    LastFormattedItemNo =
        LayoutPasses != layoutsBefore ? GetItemCount() - 1 : std::min(LastFormattedItemNo, GetItemCount() - 1);
    Formatted(0, GetItemCount() - 1, false);
    DoAfterFormat();
  };

  try {
    TRVFormatParams params = StartFormatParams(NoCaching, Reformatting);
    ViewAnchor anchor;
    int tailVOffs = 0;
    if (Depth == 0) {
      if (KeepPosition) {
        StoreSelBounds();
        if (!NoScroll) anchor = FindViewAnchor();
      }
      if (OnlyTail) tailVOffs = GetVOffs();
    }

    const int oldTextWidth = TextWidth;
    const int oldDocumentWidth = DocumentWidth;
    TRVScreenAndDevice sad;
    GetSADForFormatting(*Canvas, sad);
    sad.DeviceLeftMargin = RV_XToDevice(GetLeftMargin(), sad);
    sad.DeviceRightMargin = RV_XToDevice(GetRightMargin(), sad);
    const int start = OnlyTail ? LastFormattedItemNo + 1 : 0;
    SetFormatWidths(start, sad, *Canvas);
    bool cutShort = false;
    if (Force || !KeepPosition || TextWidth != oldTextWidth || DocumentWidth != oldDocumentWidth) {
      ++LayoutPasses;
      // A document taller than the window brings the vertical bar, and is
      // laid out again beside it: at the width without the bar it is laid
      // out only until it is taller than the window, not whole.
      const int stopBelow = Depth == 0 && !OnlyTail ? GetHeightBeforeBar() : -1;
      cutShort = LayOutItems(start, OnlyTail, sad, *Canvas, params, stopBelow);
    }

    if (HandOverDocumentSize() || cutShort) {
      EndFormatting();
      Format_(KeepPosition, Force || cutShort, NoScroll, Depth + 1, Canvas, false, NoCaching, Reformatting);
      StartFormatting();
    }

    if (Depth == 0) {
      if (KeepPosition && !NoScroll) ScrollToViewAnchor(anchor);
      AdjustChildrenCoords();
      if (OnlyTail) ScrollTo(GetOptions().Contains(rvoScrollToEnd) ? DocumentHeight : tailVOffs, true);
      if (KeepPosition) RestoreSelBounds();
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

TRVFormatParams TCustomRVFormattedData::StartFormatParams(bool NoCaching, bool Reformatting) const {
  TRVFormatParams params;
  params.FirstLine = true;
  params.HasAbsVAlign = false;
  params.LastTextStyle = -1;
  params.FirstParaItemNo = -1;
  params.PendingTabNo = -1;
  params.CharsOnLine = 0;
  params.MaxLength = GetMaxLength();
  params.NoCaching = NoCaching;
  params.Reformatting = Reformatting;
  params.WordWrap = IsWordWrapAllowed();
  params.SpaceSkipped = false;
  return params;
}

TCustomRVFormattedData::ViewAnchor TCustomRVFormattedData::FindViewAnchor() const {
  ViewAnchor anchor;
  if (DrawItems.Count() == 0) return anchor;
  const int d = std::min(GetDrawItemNo(GetVOffs(), 1), DrawItems.Count() - 1);
  anchor.ItemNo = DrawItems[d]->ItemNo;
  int first = GetItem(anchor.ItemNo)->FirstDrawItemNo;
  if (first < 0 || first >= DrawItems.Count()) first = d;
  anchor.Offset = GetVOffs() - DrawItems[first]->Top;
  return anchor;
}

void TCustomRVFormattedData::ScrollToViewAnchor(const ViewAnchor& Anchor) {
  const int d = FindDrawItemByItem(Anchor.ItemNo);
  ScrollTo(d >= 0 ? DrawItems[d]->Top + Anchor.Offset : 0, false);
}

void TCustomRVFormattedData::SetFormatWidths(int Start, const TRVScreenAndDevice& SaD, TCanvas& Canvas) {
  FormatWidthsFor(CalculateMinDocWidthPlus(Start, &SaD, Canvas), SaD, DocumentWidth, TextWidth);
}

void TCustomRVFormattedData::FormatWidthsFor(int ContentWidth, const TRVScreenAndDevice& SaD, int& DocWidth,
                                             int& TxtWidth) const {
  const int areaWidth = GetWidth() - SaD.DeviceLeftMargin - SaD.DeviceRightMargin;
  const int minTextWidth = RV_XToDevice(GetMinTextWidth(), SaD);
  DocWidth = std::max(areaWidth, ContentWidth);
  if (DocWidth < minTextWidth) DocWidth = minTextWidth;
  if (GetOptions().Contains(rvoClientTextWidth)) {
    TxtWidth = std::max(areaWidth, minTextWidth);
  } else {
    const int maxTextWidth = RV_XToDevice(GetMaxTextWidth(), SaD);
    TxtWidth = maxTextWidth < 1 ? DocWidth : std::min(maxTextWidth, DocWidth);
  }
}

bool TCustomRVFormattedData::LayOutItems(int Start, bool OnlyTail, TRVScreenAndDevice& SaD, TCanvas& Canvas,
                                         TRVFormatParams& Params, int StopBelow) {
  if (OnlyTail) {
    Params.BaseLine = DocumentHeight - GetBottomMargin();
    if (LastFormattedItemNo >= 0 && LastFormattedItemNo < GetItemCount())
      Params.BaseLine -= RV_YToDevice(ParaOf(LastFormattedItemNo).SpaceAfter, SaD);
    // The tail goes on from the end the last pass noted.
    if (!ParaStarts.empty() && ParaStarts.back().ItemNo >= Start) ParaStarts.pop_back();
  } else {
    Params.BaseLine = GetTopMargin();
    ClearTemporal();
  }
  Params.DrawItemCount = DrawItems.Count();
  int lastDone = Start - 1;
  const int bottom = LayOutRange(Start, GetItemCount() - 1, SaD, Canvas, Params, StopBelow, lastDone);
  const int gapBelow = GetItemCount() > 0 ? RV_YToDevice(ParaOf(GetItemCount() - 1).SpaceAfter, SaD) : 0;
  DocumentHeight = GetBottomMargin() + bottom + gapBelow;
  ParaStarts.push_back({.ItemNo = lastDone + 1, .Top = bottom, .Gap = gapBelow, .JumpIndex = NextJumpIndex});
  AdjustVScrollUnits();
  AdjustJumpsCoords();
  return lastDone < GetItemCount() - 1;
}

int TCustomRVFormattedData::LayOutRange(int First, int Last, TRVScreenAndDevice& SaD, TCanvas& Canvas,
                                        TRVFormatParams& Params, int StopBelow, int& LastDone) {
  Params.CurX = 0;
  Params.LineDescent = 0;
  Params.LineWidth = -1;  // both set when the first line starts
  Params.LineLeft = 0;
  Params.FirstLine = true;
  Params.PendingTabNo = -1;
  CreateFontInfoCache(Canvas);
  struct CacheRelease {
    TCustomRVFormattedData& data;
    ~CacheRelease() { data.DestroyFontInfoCache(); }
  } release{*this};
  Params.FontInfoCache = GetFontInfoCache(Canvas, this);
  Params.MeasureCanvas = &Canvas;

  LastDone = First - 1;
  for (int i = First; i <= Last; ++i) {
    FormatItem(i, Canvas, SaD, Params);
    LastDone = i;
    if (StopBelow >= 0 && Params.BaseLine > StopBelow && i < Last) break;
  }
  UpdateLastTab(Params);
  int extra = 0;
  FinishScreenLine(SaD, Params.LineWidth + Params.LineLeft, Params.DrawItemCount, Params.BaseLine,
                   Params.LineHeightAbove, Params.LineHeightBelow, !FState.Contains(rvstLastParaAborted),
                   Params.HasAbsVAlign, extra, Params.FirstLine, Params.MeasureCanvas);
  Params.FontInfoCache = nullptr;
  Params.MeasureCanvas = nullptr;
  return Params.BaseLine + Params.LineDescent + extra;
}

void TCustomRVFormattedData::FormatItem(int ItemNo, TCanvas& Canvas, TRVScreenAndDevice& SaD,
                                        TRVFormatParams& Params) {
  FRangeTexts = {};  // its text may be another now
  const TCustomRVItemInfo* item = GetItem(ItemNo);
  if (!item->GetSameAsPrev() && !item->GetBR()) Params.FirstParaItemNo = ItemNo;
  if (!Params.Levels.Holds(ItemNo)) ResolveParagraphLevels(ItemNo, Params);
  if (GetActualStyle(*item) < 0) {
    FormatLine(TRVTextRun{}, TRVTextRun{}, 0, static_cast<int>(item->Text.size()), ItemNo, Canvas, SaD, Params);
  } else if (ParaOf(ItemNo).Alignment == rvaJustify) {
    FormatWords(ItemNo, Canvas, Params, SaD);
  } else {
    const ItemTexts texts = GetItemTexts(ItemNo);
    const TRVTextRun display = texts.DisplayRun();
    FormatLine(display, texts.StoredRun(), 0, display.Length(), ItemNo, Canvas, SaD, Params);
  }
}

bool TCustomRVFormattedData::HandOverDocumentSize() {
  // The window learns the document's size; a scroll bar may come or go,
  // which changes the area, and then the document is laid out once more.
  const int width0 = GetWidth();
  const int height0 = GetHeight();
  {
    TFlagGuard handingOver(InSetDocumentSize);
    SetDocumentAreaSize(GetLeftMargin() + DocumentWidth + GetRightMargin(), DocumentHeight, true);
  }
  return GetWidth() != width0 || GetHeight() != height0;
}

// ---------------------------------------------------------------- widths

int TCustomRVFormattedData::CalculateMinDocWidthPlus(int Start, const TRVScreenAndDevice* SaD, TCanvas& Canvas) {
  // On the screen itself nothing needs converting.
  if (SaD && RV_SaDIsScreen(*SaD)) SaD = nullptr;
  if (GetItemCount() == 0 || Start >= GetItemCount()) return 0;
  return CalculateParaSectionsMinWidth(std::max(Start, 0), GetItemCount() - 1, SaD, Canvas);
}

int TCustomRVFormattedData::CalculateParaSectionsMinWidth(int FirstItemNo, int LastItemNo,
                                                          const TRVScreenAndDevice* SaD, TCanvas& Canvas) {
  int result = 0;
  int i = GetFirstParaSectionItem(FirstItemNo);
  while (i <= LastItemNo) {
    int j = i + 1;
    while (j <= LastItemNo && !IsFromNewLine(j)) ++j;
    result = std::max(result, CalculateParaSectionMinWidth(i, j - 1, SaD, Canvas));
    i = j;
  }
  return result;
}

int TCustomRVFormattedData::CalculateParaSectionMinWidth(int First, int Last, const TRVScreenAndDevice* SaD,
                                                         TCanvas& Canvas) {
  const TCustomRVParaInfo& para = ParaOf(First);
  if (!para.Options.Contains(rvpaoNoWrap) && IsWordWrapAllowed())
    return CalculateMinItemsWidthPlus(First, Last, SaD, Canvas);
  // A section that does not wrap is one line: all of it side by side.
  int width = CalculatePureParaSectionWidth(First, SaD);
  TRVStyle& style = *GetRVStyle();
  const bool customPPI = GetFlags().Contains(rvflCanUseCustomPPI);
  for (int i = First; i <= Last; ++i) {
    TCustomRVItemInfo* item = GetItem(i);
    const int styleNo = GetActualStyle(*item);
    if (styleNo < 0) {
      width += item->GetMinWidth(SaD, &Canvas, this);
      continue;
    }
    style.ApplyStyle(Canvas, styleNo, GetParaBiDiMode(item->ParaNo), customPPI);
    const ItemTexts texts = GetItemTexts(i);
    const TRVTextRun display = texts.DisplayRun();
    width += display.Extent(Canvas, 0, display.Length()).cx;
  }
  return width;
}

int TCustomRVFormattedData::CalculateMinItemsWidthPlus(int First, int Last, const TRVScreenAndDevice* SaD,
                                                       TCanvas& Canvas) {
  const int indent = CalculatePureParaSectionWidth(First, SaD);
  int result = 0;
  for (int i = First; i <= Last; ++i) {
    int width = indent + GetItem(i)->GetMinWidth(SaD, &Canvas, this);
    // A list marker and the item after it cannot be parted.
    if (i > First && PrevIsListMarker(i)) width += GetItem(i - 1)->GetMinWidth(SaD, &Canvas, this);
    result = std::max(result, width);
  }
  return result;
}

int TCustomRVFormattedData::CalculatePureParaSectionWidth(int ItemNo, const TRVScreenAndDevice* SaD) const {
  int firstIndent = 0;
  int width = GetMaxIndent(ItemNo, firstIndent);
  if (firstIndent >= 1 && !GetItem(ItemNo)->GetBoolValue(rvbpFullWidth)) width += firstIndent;
  return RV_XToDevice(width, SaD);
}

int TCustomRVFormattedData::GetMaxIndent(int ItemNo, int& FirstIndent) const {
  // List paragraphs would take their level's indents; documents here have none.
  const TCustomRVParaInfo& para = ParaOf(ItemNo);
  FirstIndent = para.FirstIndent;
  return para.LeftIndent + para.RightIndent;
}

}  // namespace quorix
