#include "richview/animation/animator_list.h"

#include <algorithm>

#include "richview/document/picture_items.h"

namespace quorix {

TRVAnimatorList::~TRVAnimatorList() { Clear(); }

void TRVAnimatorList::Add(std::unique_ptr<TRVItemAnimation>& Animator) {
  if (!Animator) return;
  auto* animator = dynamic_cast<TRVAnimator*>(Animator.get());
  if (!animator || Count() >= RVMaxAnimations) {
    // A full list, or an animation the list cannot time: the item keeps no
    // animator and is painted still.
    Animator.reset();
    return;
  }
  animator->Reset();
  NextPeriod = std::min(NextPeriod, animator->TimeLeft);
  items_.push_back(animator);
  animator->OwnerList = this;
}

void TRVAnimatorList::Clear() {
  for (TRVAnimator* animator : items_) animator->OwnerList = nullptr;
  items_.clear();
  if (composed_) composed_->Clear();
  TimerActive = false;
}

void TRVAnimatorList::FreeAnimators() {
  std::vector<TRVAnimator*> animators;
  animators.swap(items_);
  for (TRVAnimator* animator : animators) {
    animator->OwnerList = nullptr;
    // Animators belong to their picture items: they go from there.
    if (auto* item = dynamic_cast<TRVGraphicItemInfo*>(animator->ItemInfo); item && item->Animator.get() == animator)
      item->Animator.reset();
  }
  if (composed_) composed_->Clear();
  TimerActive = false;
}

void TRVAnimatorList::ResetBackground() {
  for (TRVAnimator* animator : items_) animator->ResetBackground();
}

void TRVAnimatorList::Reset() {
  NextPeriod = INT_MAX;
  for (TRVAnimator* animator : items_) {
    animator->Reset();
    NextPeriod = std::min(NextPeriod, animator->TimeLeft);
  }
}

void TRVAnimatorList::TimerEvent(std::int64_t Late) {
  // The period the timer was set to, and what the timer overran it by.
  const std::int64_t elapsed = NextPeriod + std::max<std::int64_t>(Late, 0);
  NextPeriod = INT_MAX;
  std::size_t i = 0;
  try {
    for (; i < items_.size(); ++i) {
      TRVAnimator* animator = items_[i];
      if (elapsed < animator->TimeLeft) {
        animator->TimeLeft -= static_cast<int>(elapsed);
      } else {
        animator->AdvanceBy(elapsed);
        if (!animator->DrawFrameIfVisible()) animator->ResetBackground();
      }
      NextPeriod = std::min(NextPeriod, animator->TimeLeft);
    }
  } catch (...) {
    // An animator failed to draw. The ones after it keep their time for this
    // tick; the period still counts them all, so a timer started again later
    // runs at a period they can use.
    for (; i < items_.size(); ++i) NextPeriod = std::min(NextPeriod, items_[i]->TimeLeft);
    // The failing one may have been left with no time at all.
    NextPeriod = std::max(NextPeriod, 1);
    throw;
  }
}

bool TRVAnimatorList::AdvanceBy(std::int64_t Elapsed) {
  bool changed = false;
  NextPeriod = INT_MAX;
  for (TRVAnimator* animator : items_) {
    if (animator->AdvanceBy(Elapsed)) {
      changed = true;
      if (!animator->IsVisible()) animator->ResetBackground();
    }
    NextPeriod = std::min(NextPeriod, animator->TimeLeft);
  }
  return changed;
}

void TRVAnimatorList::Remove(TRVAnimator* Animator) {
  items_.erase(std::remove(items_.begin(), items_.end(), Animator), items_.end());
  if (items_.empty()) TimerActive = false;
}

}  // namespace quorix
