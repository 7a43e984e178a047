#pragma once
// ERVFormatError, what loading a document raises: which chunk was being read,
// at which byte of the input, and what was wrong there.

#include <cstddef>
#include <string>
#include <utility>

#include "platform/export.h"
#include "richview/document/rv_error.h"

namespace quorix {

/// What loading a document of the component's own format throws: which chunk
/// was being read, at which byte of the input, and what was wrong there (the
/// message says all three).
class QUORIX_RICHVIEW_EXPORT ERVFormatError : public ERichViewError {
 public:
  /// Chunk is the four-character id of the chunk being read, empty outside
  /// one (the signature, the version, the chunk framing itself).
  ERVFormatError(std::string Chunk, std::size_t Offset, const std::string& What)
      : ERichViewError(Describe(Chunk, Offset, What)), chunk_(std::move(Chunk)), offset_(Offset) {}

  /// The four-character id of the chunk being read; empty outside one.
  const std::string& Chunk() const { return chunk_; }
  /// The offset, in bytes from the start of the input, where reading failed.
  std::size_t Offset() const { return offset_; }

 private:
  static std::string Describe(const std::string& chunk, std::size_t offset, const std::string& what) {
    std::string where = chunk.empty() ? "at byte " : "chunk " + chunk + " at byte ";
    return where + std::to_string(offset) + ": " + what;
  }
  std::string chunk_;
  std::size_t offset_;
};

}  // namespace quorix
