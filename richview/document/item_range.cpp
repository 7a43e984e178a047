/*
 * Builds and reads ranges: Whole spans the first item's start to the last item's end, IsEmpty
 * walks a range's pieces, and RV_ItemTextPart cuts a piece's characters out of an item's stored
 * bytes.
 */
#include "richview/document/item_range.h"

#include <algorithm>

namespace quorix {

TRVItemRange TRVItemRange::Whole(const TCustomRVData& Data) {
  const int count = Data.GetItemCount();
  // An empty document gives the default range, whose ItemNo of -1 makes RV_ForEachRangePiece walk
  // nothing, so IsEmpty answers true.
  if (count == 0) return {};
  return {{0, Data.GetOffsBeforeItem(0)}, {count - 1, Data.GetOffsAfterItem(count - 1)}};
}

bool TRVItemRange::IsEmpty(const TCustomRVData& Data) const {
  bool empty = true;
  bool first = true;
  RV_ForEachRangePiece(Data, *this, [&](const TRVRangePiece& P) {
    // A line end taken is something; the first piece's start is not one.
    if (P.To > P.From || (P.ParaStart && !first)) empty = false;
    first = false;
    // Answering empty ends the walk at the first piece that takes something.
    return empty;
  });
  return empty;
}

TRVRawByteString RV_ItemTextPart(const TCustomRVData& Data, int ItemNo, int From, int To) {
  const TCustomRVItemInfo& item = *Data.GetItem(ItemNo);
  // Unicode items store two bytes per character. For example, on a 6-byte Unicode item, From 1 and
  // To 5 give bytes 2 to 6, which is four bytes.
  const std::size_t unit = item.ItemOptions.Contains(rvioUnicode) ? 2 : 1;
  const std::size_t size = item.Text.size();
  const std::size_t from = std::min(size, static_cast<std::size_t>(std::max(From, 0)) * unit);
  const std::size_t to = std::min(size, static_cast<std::size_t>(std::max(To, From)) * unit);
  return item.Text.substr(from, to - from);
}

}  // namespace quorix
