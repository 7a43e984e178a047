#include "richview/layout/line_reordering.h"

#include <algorithm>
#include <cstddef>

namespace quorix {

void ReorderLineItems(std::vector<TRVLineItemPlace>& Items, TRVBiDiMode Mode) {
  const std::size_t count = Items.size();
  if (count < 2) return;
  const int base = Mode == rvbdRightToLeft ? 1 : 0;
  // Strong direction per item as a level (-1: neutral).
  std::vector<int> strong(count, -1);
  bool mixed = false;
  for (std::size_t i = 0; i < count; ++i) {
    switch (Items[i].Direction) {
      case TTextDirection::LeftToRight: strong[i] = 0; break;
      case TTextDirection::RightToLeft: strong[i] = 1; break;
      case TTextDirection::Neutral: break;
    }
    if (strong[i] >= 0 && strong[i] != base) mixed = true;
  }
  std::vector<int> levels(count, base);
  if (mixed) {
    for (std::size_t i = 0; i < count;) {
      if (strong[i] >= 0) {
        levels[i] = strong[i] == base ? base : base + 1;
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < count && strong[j] < 0) ++j;
      const int before = i > 0 ? strong[i - 1] : base;
      const int after = j < count ? strong[j] : base;
      const int dir = before == after ? before : base;
      for (std::size_t k = i; k < j; ++k) levels[k] = dir == base ? base : base + 1;
      i = j;
    }
  } else if (base == 0) {
    return;
  }
  // Each item's slot: its own width and the gap to the next one.
  std::vector<std::size_t> visual(count);
  std::vector<int> slots(count);
  for (std::size_t i = 0; i < count; ++i) {
    visual[i] = i;
    slots[i] = i + 1 < count ? Items[i + 1].Left - Items[i].Left : Items[i].Width;
  }
  const int highest = *std::max_element(levels.begin(), levels.end());
  std::vector<int> visualLevels(levels);
  for (int level = highest; level >= 1; --level) {
    for (std::size_t i = 0; i < count;) {
      if (visualLevels[i] < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < count && visualLevels[j] >= level) ++j;
      std::reverse(visual.begin() + static_cast<std::ptrdiff_t>(i), visual.begin() + static_cast<std::ptrdiff_t>(j));
      std::reverse(visualLevels.begin() + static_cast<std::ptrdiff_t>(i),
                   visualLevels.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  int x = Items[0].Left;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t item = visual[i];
    Items[item].Left = x;
    x += slots[item];
  }
}

}  // namespace quorix
