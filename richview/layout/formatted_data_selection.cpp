// The selection of a formatted document: which parts of its items it holds,
// and the position nearest a point, which a pointer gesture selects to.

#include <algorithm>
#include <climits>
#include <vector>

#include "richview/layout/character_hit.h"
#include "richview/layout/formatted_data.h"

namespace quorix {

bool TCustomRVFormattedData::SelectionExists() const {
  if (SelAnchor.ItemNo < 0 || SelEnd.ItemNo < 0 || SelAnchor == SelEnd) return false;
  return !SelectionRange().IsEmpty(*this);
}

bool TCustomRVFormattedData::GetSelectedPart(int ItemNo, int& From, int& To) const {
  if (SelAnchor.ItemNo < 0 || SelEnd.ItemNo < 0) return false;
  const TRVItemRange r = SelectionRange();
  if (ItemNo < r.From.ItemNo || ItemNo > r.To.ItemNo) return false;
  From = ItemNo == r.From.ItemNo ? r.From.Offs - 1 : 0;
  To = ItemNo == r.To.ItemNo ? r.To.Offs - 1 : ItemLength(ItemNo);
  return From < To;
}

bool TCustomRVFormattedData::IsItemSelected(int ItemNo) const {
  if (SelAnchor.ItemNo < 0 || SelEnd.ItemNo < 0) return false;
  const TRVItemRange r = SelectionRange();
  return r.From <= TRVItemPos{ItemNo, 0} && TRVItemPos{ItemNo, 1} <= r.To;
}

TRVItemPos TCustomRVFormattedData::PositionAt(int X, int Y) {
  const int n = DrawItems.Count();
  if (n == 0) return {};
  // The line at Y: from a drawing item a little above it, line by line down
  // to the first whose bottom is below Y (or the last).
  int first = 0;
  int last = 0;
  GetScreenLineBounds(std::clamp(GetDrawItemNo(Y, 1), 0, n - 1), first, last);
  for (;;) {
    int bottom = INT_MIN;
    for (int k = first; k <= last; ++k) bottom = std::max(bottom, DrawItems[k]->Top + DrawItems[k]->Height);
    if (Y < bottom || last + 1 >= n) break;
    GetScreenLineBounds(last + 1, first, last);
  }
  // The drawing item on it at X, else the one nearest X.
  int best = first;
  int bestDistance = INT_MAX;
  for (int k = first; k <= last; ++k) {
    const TRVDrawLineInfo* d = DrawItems[k];
    const int distance = X < d->Left ? d->Left - X : X >= d->Left + d->Width ? X - (d->Left + d->Width) + 1 : 0;
    if (distance < bestDistance) {
      best = k;
      bestDistance = distance;
    }
  }
  const TRVDrawLineInfo& d = *DrawItems[best];
  const bool rightToLeft = d.BiDiLevel % 2 == 1;
  if (GetItemStyle(d.ItemNo) < 0) {
    // A non-text item: its near side.
    const bool rightHalf = X >= d.Left + d.Width / 2;
    return {d.ItemNo, rightHalf != rightToLeft ? 1 : 0};
  }
  return {d.ItemNo, d.Offs + RV_PiecePositionAt(*this, best, X)};
}

TRect TCustomRVFormattedData::PositionRect(const TRVItemPos& Pos) const {
  if (Pos.ItemNo < 0 || DrawItems.Count() == 0) return {};
  int d = 0;
  int offs = 0;
  if (GetItemStyle(Pos.ItemNo) < 0) {
    Item2FirstDrawItem(Pos.ItemNo, d);
  } else {
    Item2DrawItem(Pos.ItemNo, Pos.Offs, d, offs);
  }
  d = std::clamp(d, 0, DrawItems.Count() - 1);
  const TRVDrawLineInfo* di = DrawItems[d];
  return Rect(di->Left, di->Top, di->Left + di->Width, di->Top + di->Height);
}

}  // namespace quorix
