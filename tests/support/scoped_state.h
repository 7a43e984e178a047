#pragma once
// Process-wide state changed for one scope of a test: hooks, library-wide
// settings, the wheel-lines setting and the working directory. The old state
// comes back when the scope ends, however it ends; a failed ASSERT returns
// from the test at once, and a hook left behind would run in the tests after
// it.

#include <filesystem>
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

}  // namespace quorix::test
