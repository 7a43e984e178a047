#pragma once
// What stands in place of the monotonic clock behind GetTickCount64
// (platform/clock.h) while a value is put there.
//
// Private to the platform: platform/testing/ holds the clock still through it.

#include <cstdint>
#include <optional>

namespace quorix {

// The reading GetTickCount64 gives; none: the monotonic clock's own.
std::optional<std::int64_t>& TickCountOverride();

}  // namespace quorix
