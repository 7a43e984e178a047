/*
 * Gives the millisecond clock's reading: a test's held value when one is set, otherwise the steady
 * clock's.
 */
#include "platform/clock.h"

#include <chrono>

#include "platform/clock_override.h"

namespace quorix {

std::int64_t GetTickCount64() {
  if (const std::int64_t* ticks = ManualTickCount) return *ticks;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // Truncates toward zero to whole milliseconds since the steady clock's own epoch.
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

}  // namespace quorix
