/*
 * Reorders one line's drawing items from logical to visual order by reversing runs level by level,
 * then rewrites their Left positions. The reversal works on a permutation of indexes, so each
 * item's slot, measured in logical order, moves with it, and the line keeps its first item's left
 * edge.
 */
#include "richview/layout/line_reordering.h"

#include <algorithm>
#include <cstddef>

namespace quorix {

void ReorderLineItems(std::vector<TRVLineItemPlace>& Items, int ParagraphLevel) {
  const std::size_t count = Items.size();
  // This walks back from the end to the first item that is not whitespace, and it runs even for a
  // line of one item.
  for (std::size_t i = count; i > 0 && Items[i - 1].Whitespace; --i)
    Items[i - 1].Level = static_cast<std::uint8_t>(ParagraphLevel);
  if (count < 2) return;
  int highest = 0;
  int lowestOdd = 255;
  for (const TRVLineItemPlace& item : Items) {
    highest = std::max<int>(highest, item.Level);
    if (item.Level % 2 == 1) lowestOdd = std::min<int>(lowestOdd, item.Level);
  }
  if (highest == 0) return;
  if (lowestOdd == 255) lowestOdd = highest + 1;  // even levels only: nothing turns
  // Each item's slot: its own width and the gap to the next one.
  std::vector<std::size_t> visual(count);
  std::vector<int> slots(count);
  for (std::size_t i = 0; i < count; ++i) {
    visual[i] = i;
    slots[i] = i + 1 < count ? Items[i + 1].Left - Items[i].Left : Items[i].Width;
  }
  for (int level = highest; level >= lowestOdd; --level) {
    for (std::size_t i = 0; i < count;) {
      if (Items[visual[i]].Level < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < count && Items[visual[j]].Level >= level) ++j;
      std::reverse(visual.begin() + static_cast<std::ptrdiff_t>(i), visual.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  // Levels 0, 1, 1 with Lefts 0, 30, 50 and widths 25, 20, 10 give slots 30, 20, 10. One reversal
  // at level 1 gives the visual order 0, 2, 1, so item 2 is placed at 30 and item 1 at 40.
  int x = Items[0].Left;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t item = visual[i];
    Items[item].Left = x;
    x += slots[item];
  }
}

}  // namespace quorix
