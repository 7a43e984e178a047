/*
 * Points the platform's manual tick count at this clock's reading for as long as the clock lives.
 */
#include "platform/testing/clock.h"

#include "platform/clock_override.h"

namespace quorix {

ScopedManualClock::ScopedManualClock(std::int64_t start) : now_(start) { ManualTickCount = &now_; }

// Sets the tick count to null rather than to an earlier clock.
ScopedManualClock::~ScopedManualClock() { ManualTickCount = nullptr; }

void ScopedManualClock::Advance(std::int64_t milliseconds) { now_ += milliseconds; }

std::int64_t ScopedManualClock::Now() const { return now_; }

}  // namespace quorix
