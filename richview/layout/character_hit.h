#pragma once
// Which character of a formatted document lies under a point: the drawing
// item there, found by its place on the screen, and the character inside it
// counted in the direction the item is read (from the right edge in a
// right-to-left piece), so that a point on a reordered line finds what is
// shown there, not what comes there in logical order.

#include <vector>

namespace quorix {

class TCustomRVFormattedData;

struct TRVCharacterHit {
  int DrawItemNo = -1;  // -1: nothing under the point
  int ItemNo = -1;
  int Offs = -1;  // 0-based index in the item's text; -1 for an item that is not text
};

// The character under the document point (X, Y). Text pieces are measured
// with the document's formatting canvas.
TRVCharacterHit RV_FindCharacterAt(TCustomRVFormattedData& Data, int X, int Y);

// Where each character of text drawing item DItemNo ends, in pixels from the
// piece's reading start (its left edge after the justification space, or its
// right edge when it reads right to left); empty for an item that is not
// text or a formatting canvas that is missing.
std::vector<int> RV_CharacterEnds(TCustomRVFormattedData& Data, int DItemNo);

}  // namespace quorix
