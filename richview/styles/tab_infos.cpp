#include "richview/styles/tab_infos.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace quorix {

void TRVTabInfo::Assign(const TRVTabInfo& source) {
  Align = source.Align;
  Leader = source.Leader;
  SetPosition(source.position_);
}

void TRVTabInfo::SetPosition(int value) {
  if (value == position_) return;
  position_ = value;
  if (collection_) collection_->SortTabs();
}

namespace {

using TTabStops = std::vector<std::unique_ptr<TRVTabInfo>>;

// Where a stop at position goes: after every stop at or before it.
TTabStops::iterator PlaceOf(TTabStops& stops, int position) {
  return std::upper_bound(stops.begin(), stops.end(), position,
                          [](int p, const auto& tab) { return p < tab->GetPosition(); });
}

}  // namespace

TRVTabInfo& TRVTabInfos::Add() {
  // A new stop sits at position 0, after any stops already there.
  return **items_.insert(PlaceOf(items_, 0), std::make_unique<TRVTabInfo>(this));
}

TRVTabInfo& TRVTabInfos::Add(int position, TRVTabAlign align, const UnicodeString& leader) {
  const int existing = Find(position);
  if (existing >= 0) {
    TRVTabInfo& tab = Items(existing);
    tab.Align = align;
    tab.Leader = leader;
    return tab;
  }
  // Put straight into its place: stops added in ascending order (as a
  // document holds them) go on the end, so adding many costs no re-sorting.
  auto tab = std::make_unique<TRVTabInfo>(this);
  tab->Align = align;
  tab->Leader = leader;
  tab->position_ = position;
  return **items_.insert(PlaceOf(items_, position), std::move(tab));
}

int TRVTabInfos::Find(int position) const {
  const auto at = std::lower_bound(items_.begin(), items_.end(), position,
                                   [](const auto& tab, int p) { return tab->GetPosition() < p; });
  return at != items_.end() && (*at)->GetPosition() == position ? static_cast<int>(at - items_.begin()) : -1;
}

void TRVTabInfos::SortTabs() {
  // Called after one stop moved, so an insertion sort moves that one stop
  // and looks at each other once; stable, as the stops' order at one
  // position is kept.
  for (std::size_t i = 1; i < items_.size(); ++i) {
    auto tab = std::move(items_[i]);
    std::size_t j = i;
    for (; j > 0 && tab->GetPosition() < items_[j - 1]->GetPosition(); --j) items_[j] = std::move(items_[j - 1]);
    items_[j] = std::move(tab);
  }
}

void TRVTabInfos::Assign(const TRVTabInfos& source) {
  if (&source == this) return;
  Clear();
  // source is in order already: copies go on the end as they are.
  for (int i = 0; i < source.Count(); ++i) {
    TRVTabInfo& tab = Append(std::make_unique<TRVTabInfo>(this));
    tab.Align = source.Items(i).Align;
    tab.Leader = source.Items(i).Leader;
    tab.position_ = source.Items(i).position_;
  }
}

bool TRVTabInfos::IsEqual(const TRVTabInfos& value) const {
  if (Count() != value.Count()) return false;
  for (int i = 0; i < Count(); ++i)
    if (!Items(i).IsEqual(value.Items(i))) return false;
  return true;
}

void TRVTabInfos::Intersect(const TRVTabInfos& value) {
  for (int i = Count() - 1; i >= 0; --i) {
    const int j = value.Find(Items(i).GetPosition());
    if (j < 0 || !Items(i).IsEqual(value.Items(j))) Delete(i);
  }
}

void TRVTabInfos::AddFrom(const TRVTabInfos& value) {
  for (int i = 0; i < value.Count(); ++i)
    if (Find(value.Items(i).GetPosition()) < 0) Add(value.Items(i).GetPosition(), value.Items(i).Align, value.Items(i).Leader);
}

void TRVTabInfos::DeleteList(const std::vector<int>& positions) {
  for (int position : positions) {
    const int i = Find(position);
    if (i >= 0) Delete(i);
  }
}

}  // namespace quorix
