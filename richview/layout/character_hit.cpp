/*
 * Measures text drawing items on the document's formatting canvas. SetUpForPiece applies the
 * item's text style and reading order to that canvas and cuts the item's displayed text down to
 * the piece. RV_DrawnPiece wraps the result in a direction override when one is needed. The caret,
 * position and hit functions ask the canvas about that text and take Prefix off every index. Each
 * call sets the shared canvas's font again, so the canvas keeps the last piece's style afterwards.
 */
#include "richview/layout/character_hit.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/bidi.h"
#include "richview/layout/formatted_data.h"
#include "richview/layout/text_measure.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

// The display text of text item ItemNo (special characters shown as the
// style sheet says) with the formatting canvas set up for drawing item d in
// reading order BiDi; an empty text when it cannot be measured.
UnicodeString SetUpForPiece(TCustomRVFormattedData& Data, const TRVDrawLineInfo& d, TRVBiDiMode BiDi) {
  const TCustomRVItemInfo& item = *Data.GetItem(d.ItemNo);
  const int styleNo = Data.GetActualStyle(item);
  TCanvas* canvas = Data.GetFormatCanvas();
  TRVStyle* style = Data.GetRVStyle();
  // Callers read an empty result as "cannot measure". That covers an item that is not text
  // (negative style), a piece with no characters, and a missing canvas or style.
  if (styleNo < 0 || d.Length == 0 || !canvas || !style) return {};
  style->ApplyStyle(*canvas, styleNo, BiDi, Data.GetFlags().Contains(rvflCanUseCustomPPI));
  UnicodeString display = RV_ReturnProcessedString(Data.GetItemTextW(d.ItemNo), style->TextStyles[styleNo],
                                                    Data.GetOptions().Contains(rvoShowSpecialCharacters));
  // d.Offs is 1-based, so d.Offs - 1 is the 0-based start, clamped so substr never starts past the
  // end; for example, Offs 5 and Length 3 take display characters 4 to 6.
  const auto from = std::min(static_cast<std::size_t>(std::max(d.Offs - 1, 0)), display.size());
  return display.substr(from, static_cast<std::size_t>(d.Length));
}

}  // namespace

// Text is wrapped only when the reading order is known and the override is needed. Prefix is 1 for
// the leading override, and the trailing pop character shifts nothing before Shown.
int RV_PieceAsDrawn(std::u16string_view Shown, TRVBiDiMode BiDi, UnicodeString& Drawn) {
  const bool rightToLeft = BiDi == rvbdRightToLeft;
  if (BiDi == rvbdUnspecified || !HoldsOverriddenText(Shown, rightToLeft)) {
    Drawn = UnicodeString(Shown);
    return 0;
  }
  Drawn = UnicodeString(1, rightToLeft ? kRightToLeftOverride : kLeftToRightOverride) + UnicodeString(Shown) +
          kPopDirectionalFormatting;
  return 1;
}

// Left includes the item's space before, so measurements start where the characters themselves are
// drawn.
TRVDrawnPiece RV_DrawnPiece(TCustomRVFormattedData& Data, int DItemNo) {
  TRVDrawnPiece piece;
  const TRVDrawLineInfo& d = *Data.DrawItems[DItemNo];
  piece.Left = d.Left + d.GetSpaceBefore();
  const TRVBiDiMode bidi = Data.DrawItemBiDiMode(DItemNo);
  const UnicodeString shown = SetUpForPiece(Data, d, bidi);
  if (shown.empty()) return piece;
  piece.Canvas = Data.GetFormatCanvas();
  piece.Length = static_cast<int>(shown.size());
  piece.Prefix = RV_PieceAsDrawn(shown, bidi, piece.Text);
  return piece;
}

std::vector<int> RV_CharacterEnds(TCustomRVFormattedData& Data, int DItemNo) {
  std::vector<int> ends;
  const TRVDrawLineInfo& d = *Data.DrawItems[DItemNo];
  // The reading order here comes from the parity of the bidi level, where odd means right to left,
  // and the text is not wrapped in an override.
  const UnicodeString piece = SetUpForPiece(Data, d, d.BiDiLevel % 2 == 1 ? rvbdRightToLeft : rvbdLeftToRight);
  if (piece.empty()) return ends;
  int fit = 0;
  // A limit of INT_MAX lets the whole piece fit, so ends receives an end for every character.
  Data.GetFormatCanvas()->TextExtentFit(piece, INT_MAX, fit, &ends);
  return ends;
}

int RV_PieceCaretX(TCustomRVFormattedData& Data, int DItemNo, int Offs) {
  const TRVDrawnPiece piece = RV_DrawnPiece(Data, DItemNo);
  if (!piece.Canvas) return piece.Left;
  std::vector<int> carets;
  piece.Canvas->TextCarets(piece.Text, carets);
  // The caret list covers the prefix too; for example, Offs 7 on a 5-character piece with Prefix 1
  // clamps to 5 and reads index 6.
  const int at = piece.Prefix + std::clamp(Offs, 0, piece.Length);
  return piece.Left + carets[static_cast<std::size_t>(at)];
}

int RV_PiecePositionAt(TCustomRVFormattedData& Data, int DItemNo, int X) {
  const TRVDrawnPiece piece = RV_DrawnPiece(Data, DItemNo);
  if (!piece.Canvas) return 0;
  return std::clamp(piece.Canvas->TextPositionAt(piece.Text, X - piece.Left) - piece.Prefix, 0, piece.Length);
}

TRVCharacterHit RV_FindCharacterAt(TCustomRVFormattedData& Data, int X, int Y) {
  TRVCharacterHit hit;
  hit.DrawItemNo = Data.FindDrawItemAtPos(X, Y);
  if (hit.DrawItemNo < 0) return hit;
  hit.ItemNo = Data.DrawItems[hit.DrawItemNo]->ItemNo;
  const TRVDrawnPiece piece = RV_DrawnPiece(Data, hit.DrawItemNo);
  if (!piece.Canvas) return hit;
  // The nearest position lies beside the character under the point: of the
  // two, the one drawn at X.
  const int x = X - piece.Left;
  const int position = std::clamp(piece.Canvas->TextPositionAt(piece.Text, x) - piece.Prefix, 0, piece.Length);
  // A point past the last position falls on the last character. When the character before the
  // position spans x, that character is chosen instead; for example, a point over character 2 that
  // is nearer its right edge gives position 3, then character 2.
  int character = std::min(position, piece.Length - 1);
  if (position > 0) {
    std::vector<TTextSpan> spans;
    piece.Canvas->TextSpans(piece.Text, piece.Prefix + position - 1, piece.Prefix + position, spans);
    for (const TTextSpan& span : spans)
      if (span.Left <= x && x < span.Right) character = position - 1;
  }
  // The item offset is 1-based, and the hit's Offs is a 0-based index into the item's text.
  hit.Offs = Data.DrawItems[hit.DrawItemNo]->Offs - 1 + character;
  return hit;
}

}  // namespace quorix
