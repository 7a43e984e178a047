#pragma once
// The platform's millisecond clock.

#include <cstdint>

namespace quorix {

// Milliseconds since an arbitrary start, from a monotonic clock: it never goes
// back and a change of the wall clock does not move it, so the difference of
// two readings is the time that passed between them.
std::int64_t GetTickCount64();

}  // namespace quorix
