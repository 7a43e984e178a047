#pragma once
// An ordered collection that owns its entries, the shape of the style sheet's
// style collections and of a paragraph's tab stops.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/errors.h"

namespace quorix {

/// An ordered collection of styles (text, paragraph, list styles, tab stops, templates) that owns its entries;
/// entries are numbered from 0.
template <class TItem>
class TRVCollection {
 public:
  TRVCollection() = default;
  TRVCollection(const TRVCollection&) = delete;
  TRVCollection& operator=(const TRVCollection&) = delete;
  virtual ~TRVCollection() = default;

  /// The number of entries.
  int Count() const { return static_cast<int>(items_.size()); }
  /// The entry at index; an index out of range raises the list error.
  TItem& Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError(index);
    return *items_[static_cast<std::size_t>(index)];
  }
  /// The index of item, or -1 when it is not in the collection.
  int IndexOf(const TItem* item) const {
    for (int i = 0; i < Count(); ++i)
      if (items_[static_cast<std::size_t>(i)].get() == item) return i;
    return -1;
  }
  /// Removes (and destroys) the entry at index; an index out of range raises the list error.
  void Delete(int index) {
    Items(index);
    items_.erase(items_.begin() + index);
  }
  /// Removes every entry.
  void Clear() { items_.clear(); }
  /// Moves the entry at from to position to.
  void Move(int from, int to) {
    Items(from);
    Items(to);
    auto item = std::move(items_[static_cast<std::size_t>(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(item));
  }

 protected:
  /// Appends item, which the collection owns from then on; returns it.
  TItem& Append(std::unique_ptr<TItem> item) {
    items_.push_back(std::move(item));
    return *items_.back();
  }
  /// The entries in order.
  std::vector<std::unique_ptr<TItem>> items_;
};

}  // namespace quorix
