#pragma once
// Process-wide state changed for one scope of a test: hooks, library-wide
// settings, the wheel-lines setting, environment variables, the working
// directory and the largest file the process may write. The old state
// comes back when the scope ends, however it ends; a failed ASSERT returns
// from the test at once, and a hook left behind would run in the tests after
// it.

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/custom_control.h"
#include "platform/testing/settings.h"

namespace quorix::test {

// A variable (a hook, a limit, a switch) holding another value for the scope.
template <class T>
class ScopedValue {
 public:
  ScopedValue(T& variable, std::type_identity_t<T> value) : variable_(variable), saved_(variable) {
    variable_ = std::move(value);
  }
  ~ScopedValue() { variable_ = saved_; }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

  // The value the variable had before, and will have again.
  const T& Saved() const { return saved_; }

 private:
  T& variable_;
  T saved_;
};

// The wheel-lines setting for the scope; Set changes it again within it.
class ScopedWheelScrollLines {
 public:
  explicit ScopedWheelScrollLines(int lines) : saved_(WheelScrollLines()) { SetWheelScrollLines(lines); }
  ~ScopedWheelScrollLines() { SetWheelScrollLines(saved_); }
  ScopedWheelScrollLines(const ScopedWheelScrollLines&) = delete;
  ScopedWheelScrollLines& operator=(const ScopedWheelScrollLines&) = delete;

  void Set(int lines) { SetWheelScrollLines(lines); }
  int Saved() const { return saved_; }

 private:
  int saved_;
};

// An environment variable set (or, given no value, unset) for the scope.
class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    Put(value);
  }
  ~ScopedEnvironmentVariable() { Put(saved_ ? saved_->c_str() : nullptr); }
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

 private:
  void Put(const char* value) {
    if (value) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> saved_;
};

// The process's working directory for the scope.
class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(const std::filesystem::path& directory)
      : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~ScopedWorkingDirectory() {
    std::error_code ignored;  // a destructor has nobody to report to
    std::filesystem::current_path(saved_, ignored);
  }
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

 private:
  std::filesystem::path saved_;
};

// The process's address space bounded for the scope to what it uses now and
// `headroom` bytes more, so that an allocation larger than that fails as it
// would on a machine out of memory. (Under AddressSanitizer, whose allocator
// ends the process instead, tests skip what needs it: see Works().)
class ScopedAddressSpaceLimit {
 public:
  explicit ScopedAddressSpaceLimit(std::size_t headroom) {
    getrlimit(RLIMIT_AS, &saved_);
    long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
      std::fclose(statm);
    }
    rlimit bounded = saved_;
    bounded.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom;
    works_ = pages > 0 && bounded.rlim_cur < saved_.rlim_max && setrlimit(RLIMIT_AS, &bounded) == 0;
  }
  ~ScopedAddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }
  ScopedAddressSpaceLimit(const ScopedAddressSpaceLimit&) = delete;
  ScopedAddressSpaceLimit& operator=(const ScopedAddressSpaceLimit&) = delete;

  // Whether the bound is in force.
  bool Works() const {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return works_;
#endif
  }

 private:
  rlimit saved_{};
  bool works_ = false;
};

// The largest file the process may write, for the scope: a write past it
// fails with "file too large", as a full disk fails a write, on any file
// system and without privileges. The signal such a write raises is ignored
// meanwhile, so the write returns its error instead of ending the process.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    savedSignal_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, savedSignal_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t savedSignal_ = SIG_DFL;
};

}  // namespace quorix::test
