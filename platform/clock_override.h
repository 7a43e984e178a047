#pragma once
// What stands in place of the monotonic clock behind GetTickCount64
// (platform/clock.h) while a test holds the clock still.
//
// Private to the platform: platform/testing/ sets it. With no test attached
// it is null, so a reading of the clock pays one test of a pointer.

#include <cstdint>

namespace quorix {

// The reading GetTickCount64 gives; null: the monotonic clock's own.
inline const std::int64_t* ManualTickCount = nullptr;

}  // namespace quorix
