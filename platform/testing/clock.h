#pragma once
// A clock that a test moves by hand.
//
// Part of the platform's testing layer (its own target, platform_testing).

#include <cstdint>

namespace quorix {

// While it lives, the platform's clock (GetTickCount64) stands still at the
// reading it was given and moves only by Advance, so what depends on passing
// time can be stated exactly. The monotonic clock comes back when it goes.
class ScopedManualClock {
 public:
  explicit ScopedManualClock(std::int64_t start = 1'000'000);
  ~ScopedManualClock();
  ScopedManualClock(const ScopedManualClock&) = delete;
  ScopedManualClock& operator=(const ScopedManualClock&) = delete;

  void Advance(std::int64_t milliseconds);
  std::int64_t Now() const;

 private:
  std::int64_t now_;
};

}  // namespace quorix
