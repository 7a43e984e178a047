#include "richview/layout/character_hit.h"

#include <climits>
#include <vector>

#include "richview/layout/formatted_data.h"
#include "richview/layout/text_measure.h"
#include "richview/styles/rv_style.h"

namespace quorix {

std::vector<int> RV_CharacterEnds(TCustomRVFormattedData& Data, int DItemNo) {
  std::vector<int> ends;
  const TRVDrawLineInfo& d = *Data.DrawItems[DItemNo];
  const TCustomRVItemInfo& item = *Data.GetItem(d.ItemNo);
  const int styleNo = Data.GetActualStyle(item);
  TCanvas* canvas = Data.GetFormatCanvas();
  TRVStyle* style = Data.GetRVStyle();
  if (styleNo < 0 || d.Length == 0 || !canvas || !style) return ends;

  const bool rightToLeft = d.BiDiLevel % 2 == 1;
  style->ApplyStyle(*canvas, styleNo, rightToLeft ? rvbdRightToLeft : rvbdLeftToRight,
                    Data.GetFlags().Contains(rvflCanUseCustomPPI));
  const UnicodeString display =
      RV_ReturnProcessedString(Data.GetItemTextW(d.ItemNo), style->TextStyles[styleNo],
                               Data.GetOptions().Contains(rvoShowSpecialCharacters));
  const std::u16string_view piece =
      std::u16string_view(display).substr(static_cast<std::size_t>(d.Offs - 1), static_cast<std::size_t>(d.Length));
  int fit = 0;
  canvas->TextExtentFit(piece, INT_MAX, fit, &ends);
  return ends;
}

TRVCharacterHit RV_FindCharacterAt(TCustomRVFormattedData& Data, int X, int Y) {
  TRVCharacterHit hit;
  hit.DrawItemNo = Data.FindDrawItemAtPos(X, Y);
  if (hit.DrawItemNo < 0) return hit;
  const TRVDrawLineInfo& d = *Data.DrawItems[hit.DrawItemNo];
  hit.ItemNo = d.ItemNo;
  const std::vector<int> ends = RV_CharacterEnds(Data, hit.DrawItemNo);
  if (ends.empty()) return hit;
  const bool rightToLeft = d.BiDiLevel % 2 == 1;
  // Justification widens a piece before its text.
  const int textLeft = d.Left + d.GetSpaceBefore();
  const int along = rightToLeft ? d.Left + d.Width - 1 - X : X - textLeft;
  int i = 0;
  while (i + 1 < static_cast<int>(ends.size()) && ends[static_cast<std::size_t>(i)] <= along) ++i;
  hit.Offs = d.Offs - 1 + i;
  return hit;
}

}  // namespace quorix
