#pragma once
// A stretch of a document between two positions, as the selection keeps it
// and as the writers take it to write part of a document.
//
// A position is an item number and an offset in the item: in a text item
// 1 is before its first character and its length + 1 after its last; any
// other item is taken whole, 0 before it and 1 after it. Positions name items,
// not screen lines, so they hold through formatting at any width.

#include <compare>
#include <type_traits>

#include "platform/export.h"
#include "richview/document/rv_data.h"

namespace quorix {

/// A place in a document: an item and an offset in it, ordered as the document is.
struct QUORIX_RICHVIEW_EXPORT TRVItemPos {
  /// The item's number (its index in the document); -1: nowhere.
  int ItemNo = -1;
  /// For a text item, 1 + the UTF-16 code units before the place (GetOffsBeforeItem to GetOffsAfterItem);
  /// for another item, 0 before it and 1 after it.
  int Offs = 0;
  friend auto operator<=>(const TRVItemPos&, const TRVItemPos&) = default;
  friend bool operator==(const TRVItemPos&, const TRVItemPos&) = default;
};

/// From is at or before To.
struct QUORIX_RICHVIEW_EXPORT TRVItemRange {
  /// Where the range begins.
  TRVItemPos From;
  /// Where the range ends (not included).
  TRVItemPos To;

  /// The whole document (empty range for an empty document).
  static TRVItemRange Whole(const TCustomRVData& Data);
  /// The two ends in document order.
  static TRVItemRange Ordered(TRVItemPos A, TRVItemPos B) { return A <= B ? TRVItemRange{A, B} : TRVItemRange{B, A}; }
  /// Whether it takes nothing: no character and no whole item.
  bool IsEmpty(const TCustomRVData& Data) const;
};

/// One item's part of a range: characters [From, To) of a text item (0-based),
/// or the whole of another item (0, 1). ParaStart: the piece begins a
/// paragraph, or a line of one after a line break, of the part written (the
/// range's first piece always does).
struct QUORIX_RICHVIEW_EXPORT TRVRangePiece {
  /// The item's number.
  int ItemNo;
  /// The piece's first character (0-based), or 0 for a whole non-text item.
  int From;
  /// One past the piece's last character, or 1 for a whole non-text item.
  int To;
  /// Whether the piece begins a paragraph, or a line after a line break, of the part written.
  bool ParaStart;
};

/// The pieces of a range, in order; Each may answer false to stop. A text item's piece may be empty (an
/// empty paragraph, or a range that begins at the end of a paragraph: it
/// takes the paragraph's end); an item not taken whole is left out.
template <class F>
void RV_ForEachRangePiece(const TCustomRVData& Data, const TRVItemRange& Range, F&& Each) {
  if (Range.From.ItemNo < 0 || Range.To.ItemNo < 0) return;
  bool first = true;
  for (int i = Range.From.ItemNo; i <= Range.To.ItemNo && i < Data.GetItemCount(); ++i) {
    const bool text = Data.GetItemStyle(i) >= 0;
    int from = 0;
    int to = text ? Data.ItemLength(i) : 1;
    if (i == Range.From.ItemNo) from = text ? Range.From.Offs - 1 : Range.From.Offs;
    if (i == Range.To.ItemNo) to = text ? Range.To.Offs - 1 : Range.To.Offs;
    if (from < 0) from = 0;
    if (from > to || (!text && from == to)) continue;
    const TRVRangePiece piece{i, from, to, first || !Data.GetItem(i)->GetSameAsPrev()};
    first = false;
    /// A callback that answers false stops the walk.
    if constexpr (std::is_same_v<decltype(Each(piece)), bool>) {
      if (!Each(piece)) return;
    } else {
      Each(piece);
    }
  }
}

/// The raw bytes of a text item's characters [From, To).
QUORIX_RICHVIEW_EXPORT TRVRawByteString RV_ItemTextPart(const TCustomRVData& Data, int ItemNo, int From, int To);

}  // namespace quorix
