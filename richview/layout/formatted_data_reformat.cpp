// Laying out again only the paragraphs an edit touched. A paragraph's lines
// depend on nothing before it but the height it begins at, the spacing
// above it and the next jump index, which every pass notes (ParaStarts); so
// the paragraphs are laid out from there into the slots of their old drawing
// items, and everything below is moved by the change in height rather than
// laid out again.

#include <algorithm>
#include <iterator>

#include "richview/layout/formatted_data.h"
#include "richview/styles/rv_style.h"

namespace quorix {

TRect TCustomRVFormattedData::ReformatParagraphs(int FirstItemNo, int LastItemNo, int ItemCountDelta,
                                                 TCanvas* Canvas) {
  if (InSetDocumentSize || !GetRVStyle() || FState.Contains(rvstSkipFormatting)) return TRect{};
  if (!Canvas) Canvas = GetFormatCanvas();
  if (!Canvas) return TRect{};
  const int count = GetItemCount();
  const int oldCount = count - ItemCountDelta;
  // The layout must be that of the document before the edit, all of it.
  const bool current = count > 0 && !ShareItems() && !FState.Contains(rvstLastParaAborted) &&
                       LastFormattedItemNo == oldCount - 1 && !ParaStarts.empty() &&
                       ParaStarts.back().ItemNo == oldCount && DrawItems.DeletedCount == 0 && FirstItemNo >= 0 &&
                       FirstItemNo <= count && LastItemNo < count && LastItemNo >= FirstItemNo - 1;
  if (!current) return FormatWhole(Canvas);
  if (LastItemNo < FirstItemNo) {
    // Nothing of the edit is left: the paragraph after the place (before it,
    // at the end) takes the change of spacing.
    if (FirstItemNo < count)
      LastItemNo = FirstItemNo;
    else
      FirstItemNo = LastItemNo = count - 1;
  }

  // Whole paragraphs, from one that began a paragraph before the edit too:
  // the items before FirstItemNo are as they were, so the last one noted at
  // or before the new paragraph start is one in both.
  auto first = std::upper_bound(ParaStarts.begin(), ParaStarts.end(), GetFirstParaItem(FirstItemNo),
                                [](int ItemNo, const TRVParaStart& P) { return ItemNo < P.ItemNo; });
  if (first == ParaStarts.begin()) return FormatWhole(Canvas);
  --first;
  int last = LastItemNo;
  while (last + 1 < count && !IsParaStart(last + 1)) ++last;
  // The paragraph after them, by its number before the edit.
  const int nextItemNo = last + 1 - ItemCountDelta;
  auto next = std::lower_bound(first, ParaStarts.end(), nextItemNo,
                               [](const TRVParaStart& P, int ItemNo) { return P.ItemNo < ItemNo; });
  if (next == ParaStarts.end() || next->ItemNo != nextItemNo) return FormatWhole(Canvas);

  // Where the lines before a paragraph ended matters to it in two cases,
  // and full-width items (breaks) leave that place as it was: an item that
  // continues a full-width item's paragraph joins the line left open before
  // it, and a tab is sized, before it is known to open a line, from where
  // that line ended. Such paragraphs, first among the edited ones or next
  // after them, are laid out with the whole document.
  auto dependsOnLinesBefore = [&](int ItemNo) {
    for (; ItemNo < count && GetItem(ItemNo)->GetBoolValue(rvbpFullWidth); ++ItemNo)
      if (ItemNo + 1 < count && !IsFromNewLine(ItemNo + 1)) return true;
    return ItemNo < count && GetItem(ItemNo)->StyleNo == rvsTab;
  };
  if (dependsOnLinesBefore(first->ItemNo) || dependsOnLinesBefore(last + 1)) return FormatWhole(Canvas);

  TRVScreenAndDevice sad;
  GetSADForFormatting(*Canvas, sad);
  sad.DeviceLeftMargin = RV_XToDevice(GetLeftMargin(), sad);
  sad.DeviceRightMargin = RV_XToDevice(GetRightMargin(), sad);
  // The widths hold unless the window changed or what the content needs did.
  // While nothing needed more than the area, only the new paragraphs can;
  // when something did, it may have been in them, and all is measured.
  int areaDocWidth = 0;
  int areaTextWidth = 0;
  FormatWidthsFor(0, sad, areaDocWidth, areaTextWidth);
  const int contentWidth =
      DocumentWidth == areaDocWidth
          ? CalculateParaSectionsMinWidth(first->ItemNo, last, RV_SaDIsScreen(sad) ? nullptr : &sad, *Canvas)
          : CalculateMinDocWidthPlus(0, &sad, *Canvas);
  int docWidth = 0;
  int textWidth = 0;
  FormatWidthsFor(contentWidth, sad, docWidth, textWidth);
  if (docWidth != DocumentWidth || textWidth != TextWidth) return FormatWhole(Canvas);

  return ReformatRange(first->ItemNo, last, ItemCountDelta, static_cast<std::size_t>(first - ParaStarts.begin()),
                       static_cast<std::size_t>(next - ParaStarts.begin()), sad, *Canvas);
}

TRect TCustomRVFormattedData::ReformatRange(int First, int Last, int ItemCountDelta, std::size_t FirstStart,
                                            std::size_t NextStart, TRVScreenAndDevice& SaD, TCanvas& Canvas) {
  const int count = GetItemCount();
  const TRVParaStart start = ParaStarts[FirstStart];
  const TRVParaStart oldNext = ParaStarts[NextStart];
  const int oldHeight = DocumentHeight;
  // The old drawing items and jumps of the paragraphs, by the old numbers
  // (the same as the new ones before the edit's place).
  const int drawFirst = FirstDrawItemFrom(start.ItemNo);
  const int drawEnd = FirstDrawItemFrom(oldNext.ItemNo);
  auto jumpAt = [&](int DItemNo) {
    return std::lower_bound(Jumps.begin(), Jumps.end(), DItemNo,
                            [](const auto& J, int D) { return J->DrawItemNo < D; });
  };
  const auto jumpFirst = jumpAt(drawFirst) - Jumps.begin();
  const auto jumpEnd = jumpAt(drawEnd) - Jumps.begin();

  StartFormatting();
  try {
    // The jumps below wait aside while the paragraphs' new ones are added at
    // the end of the list; the new drawing items take the old ones' slots,
    // and the paragraphs' starts are noted aside.
    TRVJumpList jumpsBelow(std::make_move_iterator(Jumps.begin() + jumpEnd), std::make_move_iterator(Jumps.end()));
    Jumps.erase(Jumps.begin() + jumpFirst, Jumps.end());
    DrawItems.MarkForDelete(drawFirst, drawEnd - 1);
    ++LayoutPasses;

    NextJumpIndex = start.JumpIndex;
    TRVFormatParams params = StartFormatParams(true, false);
    params.BaseLine = start.Top;
    params.DrawItemCount = drawFirst;
    std::vector<TRVParaStart> starts;
    int bottom = 0;
    {
      struct NotedAside {
        std::vector<TRVParaStart>*& to;
        ~NotedAside() { to = nullptr; }
      } aside{FParaStartsAside = &starts};
      int lastDone = 0;
      bottom = LayOutRange(First, Last, SaD, Canvas, params, -1, lastDone);
    }
    DrawItems.DeleteMarked();

    // The paragraph after them begins at the new bottom, with the spacing
    // the paragraph styles now give; all below moves as it does.
    const int gap = Last + 1 < count ? ParagraphGap(Last + 1, SaD) : RV_YToDevice(ParaOf(count - 1).SpaceAfter, SaD);
    const int shift = bottom + gap - (oldNext.Top + oldNext.Gap);
    const int drawShift = params.DrawItemCount - drawEnd;
    const int jumpShift = NextJumpIndex - oldNext.JumpIndex;
    starts.push_back({.ItemNo = Last + 1, .Top = bottom, .Gap = gap, .JumpIndex = NextJumpIndex});
    // The new starts replace the old ones in place; the list moves only
    // when the number of paragraphs changed.
    const std::size_t oldStarts = NextStart + 1 - FirstStart;
    const auto at = ParaStarts.begin() + static_cast<std::ptrdiff_t>(FirstStart);
    if (starts.size() > oldStarts)
      ParaStarts.insert(at + static_cast<std::ptrdiff_t>(oldStarts), starts.size() - oldStarts, TRVParaStart{});
    else if (starts.size() < oldStarts)
      ParaStarts.erase(at + static_cast<std::ptrdiff_t>(starts.size()), at + static_cast<std::ptrdiff_t>(oldStarts));
    std::copy(starts.begin(), starts.end(), ParaStarts.begin() + static_cast<std::ptrdiff_t>(FirstStart));
    const std::size_t below = FirstStart + starts.size();
    if (shift != 0 || ItemCountDelta != 0 || jumpShift != 0) {
      for (std::size_t k = below; k < ParaStarts.size(); ++k) {
        TRVParaStart& p = ParaStarts[k];
        p.ItemNo += ItemCountDelta;
        p.Top += shift;
        p.JumpIndex += jumpShift;
      }
    }
    if (shift != 0 || ItemCountDelta != 0) {
      for (int d = params.DrawItemCount; d < DrawItems.Count(); ++d) {
        TRVDrawLineInfo* item = DrawItems[d];
        item->Top += shift;
        item->ItemNo += ItemCountDelta;
      }
    }
    if (drawShift != 0 || jumpShift != 0) {
      for (int i = Last + 1; i < count; ++i) {
        TCustomRVItemInfo* item = GetItem(i);
        item->FirstDrawItemNo += drawShift;
        if (jumpShift != 0 && TakesJumpIndex(i)) item->JumpIndex += jumpShift;
      }
    }
    for (auto& jump : jumpsBelow) {
      jump->DrawItemNo += drawShift;
      jump->Id += jumpShift;
      Jumps.push_back(std::move(jump));
    }
    NextJumpIndex = ParaStarts.back().JumpIndex;
    DocumentHeight = GetBottomMargin() + ParaStarts.back().Top + ParaStarts.back().Gap;
    LastFormattedItemNo = count - 1;
    // The pointer's drawing items are other ones now, as after a whole pass.
    ForgetDrawItemReferences();
    AdjustVScrollUnits();
    AdjustJumpsCoords();

    if (HandOverDocumentSize()) {
      // A scroll bar came or went: the area has another width.
      EndFormatting();
      const TRect whole = FormatWhole(&Canvas);
      return Rect(0, 0, whole.Right, std::max(whole.Bottom, oldHeight));
    }
    AdjustChildrenCoords();
    EndFormatting();
    Formatted(First, Last, true);
    DoAfterFormat();
    const int right = GetLeftMargin() + DocumentWidth + GetRightMargin();
    return Rect(0, start.Top, right, shift != 0 ? std::max(oldHeight, DocumentHeight) : bottom + gap);
  } catch (...) {
    // A layout left half made is no layout: the next pass makes a whole one.
    EndFormatting();
    ClearTemporal();
    throw;
  }
}

TRect TCustomRVFormattedData::FormatWhole(TCanvas* Canvas) {
  const int oldWidth = GetLeftMargin() + DocumentWidth + GetRightMargin();
  const int oldHeight = DocumentHeight;
  Format_(false, true, false, 0, Canvas, false, true, false);
  return Rect(0, 0, std::max(oldWidth, GetLeftMargin() + DocumentWidth + GetRightMargin()),
              std::max(oldHeight, DocumentHeight));
}

int TCustomRVFormattedData::FirstDrawItemFrom(int ItemNo) const {
  int lo = 0;
  int hi = DrawItems.Count();
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (DrawItems[mid]->ItemNo < ItemNo)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

}  // namespace quorix
