#pragma once
// A paragraph's tab stops, kept in ascending order of position.

#include <vector>

#include "platform/export.h"
#include "platform/text.h"
#include "richview/styles/collection.h"
#include "richview/styles/style_types.h"

namespace quorix {

class TRVTabInfos;

/// A tab stop of a paragraph style: its position (pixels), alignment and leader.
class QUORIX_RICHVIEW_EXPORT TRVTabInfo {
 public:
  /// A stop at position 0 in collection (which owns it).
  explicit TRVTabInfo(TRVTabInfos* collection = nullptr) : collection_(collection) {}

  /// Takes source's position, alignment and leader.
  void Assign(const TRVTabInfo& source);
  /// Whether value has the same position, alignment and leader.
  bool IsEqual(const TRVTabInfo& value) const {
    return Align == value.Align && position_ == value.position_ && Leader == value.Leader;
  }

  /// The stop's position in pixels.
  int GetPosition() const { return position_; }
  /// Moves the stop; the collection re-sorts so its stops stay in order.
  void SetPosition(int value);
  /// The collection the stop belongs to, or nullptr.
  TRVTabInfos* GetCollection() const { return collection_; }

  /// How text lines up at the stop.
  TRVTabAlign Align = rvtaLeft;
  UnicodeString Leader;  ///< drawn to fill the tab; stored only when not empty

 private:
  friend class TRVTabInfos;  // places a new stop without re-sorting
  TRVTabInfos* collection_ = nullptr;
  int position_ = 0;
};

/// A paragraph style's tab stops, kept in ascending position; the collection owns them.
class QUORIX_RICHVIEW_EXPORT TRVTabInfos : public TRVCollection<TRVTabInfo> {
 public:
  TRVTabInfos() = default;

  /// Appends a stop at position 0 (re-sorted once its position is set).
  TRVTabInfo& Add();
  /// Adds a stop and puts it in its place; a stop already at position takes
  /// the alignment and leader instead, so there is one stop per position.
  TRVTabInfo& Add(int position, TRVTabAlign align = rvtaLeft, const UnicodeString& leader = {});
  /// Index of the (first) stop at position, -1 when there is none.
  int Find(int position) const;
  /// Stable sort by ascending position; linear when one stop is out of place.
  void SortTabs();
  /// Replaces the stops with copies of source's.
  void Assign(const TRVTabInfos& source);
  /// Whether value has the same stops in the same order.
  bool IsEqual(const TRVTabInfos& value) const;
  /// Keeps only the stops that value has too (same position, alignment and leader).
  void Intersect(const TRVTabInfos& value);
  /// Adds value's stops at positions this one has none at.
  void AddFrom(const TRVTabInfos& value);
  /// Deletes the stops at the given positions.
  void DeleteList(const std::vector<int>& positions);
};

}  // namespace quorix
