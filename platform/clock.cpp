#include "platform/clock.h"

#include <chrono>

#include "platform/clock_override.h"

namespace quorix {

std::optional<std::int64_t>& TickCountOverride() {
  static std::optional<std::int64_t> ticks;
  return ticks;
}

std::int64_t GetTickCount64() {
  if (const std::optional<std::int64_t>& ticks = TickCountOverride()) return *ticks;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

}  // namespace quorix
