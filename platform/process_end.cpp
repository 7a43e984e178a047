/*
 * Decides at compile time, from the compiler's AddressSanitizer or LeakSanitizer signals, whether
 * EndProcessNow flushes every C stream and leaves through _Exit, or returns at once to its caller.
 */
#include "platform/process_end.h"

#include <cstdio>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define QUORIX_LEAK_CHECK_AT_EXIT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_LEAK__)
#define QUORIX_LEAK_CHECK_AT_EXIT 1
#endif

namespace quorix {

bool EndsProcessNow() {
#ifdef QUORIX_LEAK_CHECK_AT_EXIT
  return false;
#else
  return true;
#endif
}

void EndProcessNow(int status) {
  if (!EndsProcessNow()) return;
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace quorix
