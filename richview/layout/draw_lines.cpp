/*
 * Chooses the kind of line information an item needs from its paragraph's line spacing, and keeps
 * the document's list of drawing lines. Reformatting goes in a fixed order. MarkForDelete empties
 * a run of slots and opens a window at DeletedStart, Insert at DeletedStart refills those slots
 * one by one, and DeleteMarked removes whatever slots are still unused. The substring helpers cut
 * a line's part of its item's raw text, two bytes per character for Unicode items.
 */
#include "richview/layout/draw_lines.h"

#include <algorithm>
#include <iterator>

#include "richview/document/item_info.h"

namespace quorix {

TRVDrawLineInfoClass GetStandardDrawLineInfoClass(const TCustomRVItemInfo& Item, const TCustomRVParaInfo& Para) {
  // Only 100 percent spacing or zero space between counts as plain; every other spacing type is
  // never plain.
  const bool plain = Para.LineSpacingType == rvlsPercent ? Para.LineSpacing == 100
                     : Para.LineSpacingType == rvlsSpaceBetween ? Para.LineSpacing == 0
                                                               : false;
  if (plain) {
    // Justified paragraphs and list markers need the justifying kind even at plain spacing.
    if (Para.Alignment == rvaJustify || Item.StyleNo == rvsListMarker)
      return &RVCreateDrawLineInfo<TRVJustifyDrawLineInfo>;
    return &RVCreateDrawLineInfo<TRVDrawLineInfo>;
  }
  // Non-default percent or space-between spacing takes the simple line-height kind, and any other
  // type takes the complex one.
  if (Para.LineSpacingType == rvlsPercent || Para.LineSpacingType == rvlsSpaceBetween)
    return &RVCreateDrawLineInfo<TRVSimpleLineHeightDrawLineInfo>;
  return &RVCreateDrawLineInfo<TRVComplexLineHeightDrawLineInfo>;
}

void TRVDrawLines::Insert(int Index, std::unique_ptr<TRVDrawLineInfo> Obj) {
  // Slots are added only when the window is used up but still points inside the list. For example,
  // with the window opened at 10 and refilled up to 40, 30 empty slots are added.
  if (DeletedCount == 0 && DeletedStart >= 0 && Index == DeletedStart && Index < Count()) {
    // The window ran out before the end of the list: paragraphs laid out
    // again need more lines than they had. Slots open in blocks that double
    // with what the window has taken, so that many new lines move the tail
    // a few times rather than once each.
    const int more = std::max(16, Index - windowFirst_);
    std::vector<std::unique_ptr<TRVDrawLineInfo>> slots(static_cast<std::size_t>(more));
    items_.insert(items_.begin() + Index, std::make_move_iterator(slots.begin()), std::make_move_iterator(slots.end()));
    DeletedCount = more;
  }
  if (DeletedCount > 0) {
    // The slot at DeletedStart is reused, and the window shrinks from its front.
    items_[Check(Index)] = std::move(Obj);
    ++DeletedStart;
    --DeletedCount;
    return;
  }
  if (Index < 0 || Index > Count()) throw EListError(Index);
  items_.insert(items_.begin() + Index, std::move(Obj));
}

void TRVDrawLines::Delete(int Index) {
  items_[Check(Index)].reset();
  // The item just before an open window (the last one inserted) joins it.
  if (DeletedStart >= 0 && Index == DeletedStart - 1) {
    --DeletedStart;
    ++DeletedCount;
    return;
  }
  items_.erase(items_.begin() + Index);
  // Erasing an item before the window shifts the window's start down with it.
  if (DeletedStart > Index) --DeletedStart;
}

// Every item from First to Last is freed before the window opens, and windowFirst_ records the
// start that Insert's growth rule measures from.
void TRVDrawLines::MarkForDelete(int First, int Last) {
  for (int i = First; i <= Last; ++i) items_[Check(i)].reset();
  if (First < 0 || First > Count()) throw EListError(First);
  DeletedStart = First;
  windowFirst_ = First;
  DeletedCount = Last - First + 1;
}

// Removes only the slots left unfilled, then closes the window.
void TRVDrawLines::DeleteMarked() {
  if (DeletedCount > 0) {
    Check(DeletedStart);
    Check(DeletedStart + DeletedCount - 1);
    items_.erase(items_.begin() + DeletedStart, items_.begin() + DeletedStart + DeletedCount);
  }
  DeletedStart = -1;
  DeletedCount = 0;
}

void TRVDrawLines::DeleteRange(int First, int Last) {
  if (Last < First) return;
  Check(First);
  Check(Last);
  items_.erase(items_.begin() + First, items_.begin() + Last + 1);
}

void TRVDrawLines::Clear() {
  items_.clear();
  DeletedStart = -1;
  DeletedCount = 0;
}

// From is 1-based within the piece and Offs within the item, and Count is cut to what the piece
// has left. For example, Unicode with Offs 3, From 2, Count 4 and Length 5 starts at byte (3 - 1 +
// 2 - 1) * 2 = 6 and takes 8 bytes.
TRVRawByteString TRVDrawLines::GetSubString(int No, const TRVItemList& Items, int Count, int From) const {
  const TRVDrawLineInfo* d = (*this)[No];
  if (!d || d->Length <= 0) return TRVRawByteString();
  const TCustomRVItemInfo* item = Items.GetObject(d->ItemNo);
  const std::size_t unit = item && item->ItemOptions.Contains(rvioUnicode) ? 2 : 1;
  From = std::max(From, 1);
  Count = std::min(Count, d->Length - From + 1);
  if (Count <= 0) return TRVRawByteString();
  const TRVRawByteString& text = Items.GetItem(d->ItemNo);
  const std::size_t start = static_cast<std::size_t>(d->Offs - 1 + From - 1) * unit;
  if (start >= text.size()) return TRVRawByteString();
  return text.substr(start, static_cast<std::size_t>(Count) * unit);
}

TRVRawByteString TRVDrawLines::GetString(int No, const TRVItemList& Items) const {
  const TRVDrawLineInfo* d = (*this)[No];
  return d ? GetSubString(No, Items, d->Length, 1) : TRVRawByteString();
}

// Takes the piece from From to its end; a From below 1 is treated as 1.
TRVRawByteString TRVDrawLines::GetRightString(int No, const TRVItemList& Items, int From) const {
  const TRVDrawLineInfo* d = (*this)[No];
  return d ? GetSubString(No, Items, d->Length - std::max(From, 1) + 1, From) : TRVRawByteString();
}

}  // namespace quorix
