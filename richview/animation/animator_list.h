#pragma once
// TRVAnimatorList, the animators of one control: it refers to them (their
// items own them) and drives them all from the control's one animation timer,
// which runs at the shortest time any of them has left.

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "richview/animation/animator.h"
#include "richview/animation/composed_frames.h"

namespace quorix {

class TRVAnimatorList {
 public:
  TRVAnimatorList() = default;
  TRVAnimatorList(const TRVAnimatorList&) = delete;
  TRVAnimatorList& operator=(const TRVAnimatorList&) = delete;
  // Detaches what is left (the animators belong to their items).
  ~TRVAnimatorList();

  // Resets the animator and lists it; a full list refuses it: the animator is
  // destroyed and the reference left empty.
  void Add(std::unique_ptr<TRVItemAnimation>& Animator);
  // Detaches every animator and empties the list and the shared frames; the
  // timer counts as stopped.
  void Clear();
  // Destroys every animator through its item, then clears.
  void FreeAnimators();
  void ResetBackground();
  // Every animator to frame 0; NextPeriod is the shortest first time.
  void Reset();
  // One tick: every animator moves on by NextPeriod milliseconds and by
  // Late more, the time the tick came after it was due. An animator whose
  // time runs out changes frame and keeps what it overran, so that a late
  // timer does not slow the animation down; one that overran whole frames
  // skips them (TRVAnimator::AdvanceBy) and draws where it stands.
  void TimerEvent(std::int64_t Late = 0);
  // Moves every animator on by Elapsed milliseconds that passed while
  // nothing of the control could be seen (TRVAnimator::AdvanceBy), drawing
  // nothing; one that is on another frame now and lies outside the window
  // drops its background, as at a tick. NextPeriod becomes the shortest time
  // left. Returns whether any animator is on another frame now.
  bool AdvanceBy(std::int64_t Elapsed);
  // An animator going away leaves the list.
  void Remove(TRVAnimator* Animator);

  // Has the animators share the frames they compose (TRVComposedFrames),
  // as a control's do: until then each composes its own.
  void ShareComposedFrames() {
    if (!composed_) composed_ = std::make_unique<TRVComposedFrames>();
  }
  TRVComposedFrames* ComposedFrames() const { return composed_.get(); }

  int Count() const { return static_cast<int>(items_.size()); }
  TRVAnimator* operator[](int Index) const { return items_[static_cast<std::size_t>(Index)]; }

  bool TimerActive = false;
  int TimerPeriod = INT_MAX;
  int NextPeriod = INT_MAX;

 private:
  std::vector<TRVAnimator*> items_;
  std::unique_ptr<TRVComposedFrames> composed_;
};

}  // namespace quorix
