#include "platform/testing/clock.h"

#include "platform/clock_override.h"

namespace quorix {

ScopedManualClock::ScopedManualClock(std::int64_t start) { TickCountOverride() = start; }

ScopedManualClock::~ScopedManualClock() { TickCountOverride().reset(); }

void ScopedManualClock::Advance(std::int64_t milliseconds) { *TickCountOverride() += milliseconds; }

std::int64_t ScopedManualClock::Now() const { return *TickCountOverride(); }

}  // namespace quorix
