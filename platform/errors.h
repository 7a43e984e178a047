#pragma once
// The platform's base exception class and the list-index error.

#include <stdexcept>
#include <string>

#include "platform/export.h"

namespace quorix {

/// The base of the exceptions the library throws; what() is the message.
class QUORIX_RICHVIEW_EXPORT Exception : public std::runtime_error {
 public:
  /// An exception whose what() is message.
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

/// Raised by lists for an index out of range: "List index out of bounds (%d)".
class QUORIX_RICHVIEW_EXPORT EListError : public Exception {
 public:
  /// The error for index, with the message that names it.
  explicit EListError(int index)
      : Exception("List index out of bounds (" + std::to_string(index) + ")"), Index(index) {}
  /// The index that was out of range.
  int Index;
};

}  // namespace quorix
