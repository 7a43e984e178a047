#pragma once
// Which character of a formatted document lies under a point, where the
// caret of a position stands and which position a point is nearest: the
// drawing item there, found by its place on the screen, and inside a text
// piece the places the canvas draws its characters at. A piece may hold runs
// that the toolkit orders when it draws them (a paragraph without a reading
// order) and a right-to-left piece reads from its right edge, so a point on
// a reordered line finds what is shown there, not what comes there in
// logical order.

#include <string_view>
#include <vector>

#include "platform/text.h"
#include "richview/styles/style_types.h"

namespace quorix {

class TCanvas;
class TCustomRVFormattedData;

struct TRVCharacterHit {
  int DrawItemNo = -1;  // -1: nothing under the point
  int ItemNo = -1;
  int Offs = -1;  // 0-based index in the item's text; -1 for an item that is not text
};

// A text drawing item as it is drawn: the formatting canvas set up in its
// font and reading order, the text the canvas is given (Prefix units before
// the piece's own characters) and the document column it is drawn from.
struct TRVDrawnPiece {
  TCanvas* Canvas = nullptr;  // null: not text, or no formatting canvas
  UnicodeString Text;
  int Prefix = 0;
  int Length = 0;  // the piece's own characters
  int Left = 0;
};
TRVDrawnPiece RV_DrawnPiece(TCustomRVFormattedData& Data, int DItemNo);

// The text a canvas is given for the characters Shown of a piece drawn in
// reading order BiDi: a piece whose letters only an override puts at its
// level goes inside the override of that direction (both controls take no
// room), so that the toolkit's own algorithm does not turn it back. Returns
// how many units come before Shown.
int RV_PieceAsDrawn(std::u16string_view Shown, TRVBiDiMode BiDi, UnicodeString& Drawn);

// The character under the document point (X, Y). Text pieces are measured
// with the document's formatting canvas.
TRVCharacterHit RV_FindCharacterAt(TCustomRVFormattedData& Data, int X, int Y);

// The document column of the caret before character Offs (0..Length) of text
// drawing item DItemNo, where the canvas draws it; the item's left edge when
// it cannot be measured.
int RV_PieceCaretX(TCustomRVFormattedData& Data, int DItemNo, int Offs);

// The position (0..Length) in text drawing item DItemNo nearest document
// column X.
int RV_PiecePositionAt(TCustomRVFormattedData& Data, int DItemNo, int X);

// Where each character of text drawing item DItemNo ends, in pixels from the
// piece's reading start (its left edge after the justification space, or its
// right edge when it reads right to left); empty for an item that is not
// text or a formatting canvas that is missing.
std::vector<int> RV_CharacterEnds(TCustomRVFormattedData& Data, int DItemNo);

}  // namespace quorix
