#pragma once
// The visual order of one screen line: the bidirectional algorithm at the
// granularity of drawing items. The shaper orders the characters inside an
// item; this puts the items themselves in the order a paragraph of a given
// reading order shows them, in the place the line took.

#include <vector>

#include "platform/text.h"
#include "richview/styles/style_types.h"

namespace quorix {

// One drawing item of a line as the reordering sees it: the direction of its
// first strong character (Neutral for pictures and for text without one),
// where it starts and how wide it is.
struct TRVLineItemPlace {
  TTextDirection Direction = TTextDirection::Neutral;
  int Left = 0;
  int Width = 0;
};

// Items is a line in logical order. Each item takes a level: one of strong
// direction its own; a neutral one the direction of the items around it when
// both agree, else the paragraph's (Mode). From the highest level down to the
// lowest odd one every run of items at that level or above is reversed, and
// the items are placed from the line's left edge in that order, each keeping
// its slot (its width and the gap to the item after it). A line wholly in the
// paragraph's own direction stays as it is left to right and is only mirrored
// right to left. Rewrites each item's Left; Mode rvbdUnspecified reads as left
// to right.
void ReorderLineItems(std::vector<TRVLineItemPlace>& Items, TRVBiDiMode Mode);

}  // namespace quorix
