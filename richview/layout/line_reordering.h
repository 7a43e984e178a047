#pragma once
// The visual order of one screen line: its drawing items ordered by their
// embedding levels, in the place the line took. The levels come from the
// bidirectional algorithm run over the whole paragraph; each drawing item has
// one level, and the shaper orders the characters inside it by that level's
// direction.

#include <cstdint>
#include <vector>

namespace quorix {

// One drawing item of a line as the reordering sees it: its level, whether it
// holds nothing but whitespace (or other characters a line's end gives back
// to the paragraph's level), where it starts and how wide it is.
struct TRVLineItemPlace {
  std::uint8_t Level = 0;
  bool Whitespace = false;
  int Left = 0;
  int Width = 0;
};

// Items is a line in logical order. The whitespace items that end the line
// take the paragraph's level (ParagraphLevel, 0 or 1) first. Then, from the
// highest level down to the lowest odd one, every run of items at that level
// or above is reversed, and the items are placed from the line's left edge
// in that order, each keeping its slot (its width and the gap to the item
// after it). Rewrites each item's Left, and its Level where the line's end
// changed it.
void ReorderLineItems(std::vector<TRVLineItemPlace>& Items, int ParagraphLevel);

}  // namespace quorix
