// What every animator shares: moving on by time that passed unseen.

#include "richview/animation/animator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quorix {
namespace {

// An animator of no picture whose frames last the times given, and which
// counts its frame changes.
class TTimedAnimator : public TRVAnimator {
 public:
  explicit TTimedAnimator(std::vector<int> times) : TRVAnimator(nullptr, nullptr), times_(std::move(times)) {}

  int GetFrameCount() const override { return static_cast<int>(times_.size()); }
  void Reset() override {
    CurrentFrame = 0;
    TimeLeft = times_[0];
  }
  void ChangeFrame() override {
    ++Changes;
    CurrentFrame = CalcNextFrameIndex();
    TimeLeft = times_[static_cast<std::size_t>(CurrentFrame)];
  }
  void Draw(int, int, TCanvas&, bool) override { ++Draws; }
  void DrawForExport(TCanvas&) override {}

  long long Changes = 0;
  int Draws = 0;

 private:
  std::vector<int> times_;
};

TEST(AnimatorTest, AdvanceByStandsAtTheFrameTheTimeGivesCarryingEachOvershoot) {
  constexpr std::int64_t kCycle = 100 + 200 + 300;
  struct Case {
    int startFrame, startLeft;
    std::int64_t elapsed;
    int frame, left;
    bool moved;
  } cases[] = {
      {0, 100, 0, 0, 100, false},
      {0, 100, 99, 0, 1, false},
      {0, 100, 100, 1, 200, true},
      {0, 100, 299, 1, 1, true},
      {0, 100, 300, 2, 300, true},
      {0, 100, 599, 2, 1, true},
      {0, 100, kCycle, 0, 100, false},  // once round: the same frame
      {0, 100, kCycle + 350, 2, 250, true},
      // Partly through a frame: its rest comes first, then whole frames.
      {2, 30, 30, 0, 100, true},
      {2, 30, 30 + 150, 1, 150, true},
      {2, 30, 30 + 7 * kCycle + 150, 1, 150, true},
      // A hide of a few years.
      {0, 100, 100'000'000'000 * kCycle + 350, 2, 250, true},
      {1, 5, 5 + 5'000'000'000 * kCycle, 2, 300, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from frame " + std::to_string(c.startFrame) + " with " + std::to_string(c.startLeft) +
                 " ms left, " + std::to_string(c.elapsed) + " ms");
    TTimedAnimator animator({100, 200, 300});
    animator.CurrentFrame = c.startFrame;
    animator.TimeLeft = c.startLeft;
    EXPECT_EQ(animator.AdvanceBy(c.elapsed), c.moved);
    EXPECT_EQ(animator.CurrentFrame, c.frame);
    EXPECT_EQ(animator.TimeLeft, c.left);
    // Whole cycles are skipped at once: never more than two rounds of frame
    // changes, however long the time.
    EXPECT_LE(animator.Changes, 2 * animator.GetFrameCount() + 1);
    EXPECT_EQ(animator.Draws, 0);
  }
}

TEST(AnimatorTest, AdvanceByStopsAtAFrameWithoutTime) {
  // Such a frame changes at the next tick, as it would have; the time beyond
  // it is not counted round and round.
  TTimedAnimator animator({50, 0, 70});
  animator.Reset();
  EXPECT_TRUE(animator.AdvanceBy(1'000'000));
  EXPECT_EQ(animator.CurrentFrame, 1);
  EXPECT_EQ(animator.TimeLeft, 0);
  EXPECT_EQ(animator.Changes, 1);
}

}  // namespace
}  // namespace quorix
