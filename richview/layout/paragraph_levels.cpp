/*
 * Keeps the bidirectional levels of one paragraph as a flat array over the joined texts of its
 * items, with starts_ mapping each item to its offset. Resolve or Unordered sets the paragraph
 * before Level and RunEnd are asked. While nothing is active, or the item lies outside the range,
 * those answer level 0 or the unchanged To.
 */
#include "richview/layout/paragraph_levels.h"

#include <algorithm>
#include <string>

#include "platform/bidi.h"

namespace quorix {

void TRVParagraphLevels::Clear() {
  active_ = false;
  paragraphLevel_ = 0;
  firstItemNo_ = 0;
  itemCount_ = 0;
  starts_.clear();
  levels_.clear();
}

void TRVParagraphLevels::Unordered(int FirstItemNo, int ItemCount) {
  Clear();
  firstItemNo_ = FirstItemNo;
  itemCount_ = ItemCount;
}

void TRVParagraphLevels::Resolve(int FirstItemNo, const std::vector<std::u16string_view>& Texts, TRVBiDiMode Mode) {
  Unordered(FirstItemNo, static_cast<int>(Texts.size()));
  // There is one offset per text plus the total length, so item k spans starts_[k] up to
  // starts_[k+1]. For example, texts of 3 and 5 characters give 0, 3, 8.
  starts_.reserve(Texts.size() + 1);
  int length = 0;
  for (std::u16string_view text : Texts) {
    starts_.push_back(length);
    length += static_cast<int>(text.size());
  }
  starts_.push_back(length);
  // starts_ stays filled when the paragraph remains unordered, but Level and RunEnd ignore it
  // while active_ is false.
  if (Mode == rvbdUnspecified) return;
  if (Mode == rvbdLeftToRight) {
    // A paragraph of left-to-right text only shows in logical order: the
    // common case costs one look at each character.
    bool needed = false;
    for (std::u16string_view text : Texts) {
      if (NeedsBidiReordering(text)) {
        needed = true;
        break;
      }
    }
    if (!needed) return;
  }
  std::u16string logical;
  logical.reserve(static_cast<std::size_t>(length));
  for (std::u16string_view text : Texts) logical.append(text);
  paragraphLevel_ = ResolveBidiLevels(
      logical, Mode == rvbdRightToLeft ? TParagraphDirection::RightToLeft : TParagraphDirection::LeftToRight, levels_);
  active_ = true;
}

std::uint8_t TRVParagraphLevels::Level(int ItemNo, int Index) const {
  if (!active_ || !Holds(ItemNo)) return 0;  // also an item of another paragraph
  const std::size_t item = static_cast<std::size_t>(ItemNo - firstItemNo_);
  const int at = starts_[item] + Index;
  // Any Index outside the item's span lands here, negative ones included. If at is 0, or there is
  // no level stored before it, the paragraph's level answers.
  if (at < starts_[item] || at >= starts_[item + 1]) {
    // Past the item's text (an empty item): the level before it.
    return at > 0 && at - 1 < static_cast<int>(levels_.size()) ? levels_[static_cast<std::size_t>(at - 1)]
                                                                 : static_cast<std::uint8_t>(paragraphLevel_);
  }
  return levels_[static_cast<std::size_t>(at)];
}

int TRVParagraphLevels::RunEnd(int ItemNo, int From, int To) const {
  if (!active_ || !Holds(ItemNo)) return To;
  const std::size_t item = static_cast<std::size_t>(ItemNo - firstItemNo_);
  const int base = starts_[item];
  // To is clamped to the item's length. An item of 5 characters with To 8 stops the scan at 5, yet
  // a From of 5 or more returns 8 unchanged.
  const int end = std::min(To, starts_[item + 1] - base);
  if (From >= end) return To;
  const std::uint8_t level = levels_[static_cast<std::size_t>(base + From)];
  int i = From + 1;
  while (i < end && levels_[static_cast<std::size_t>(base + i)] == level) ++i;
  return i;
}

}  // namespace quorix
