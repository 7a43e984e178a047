#pragma once
// The smilies package's bytes: one buffer that the builder fills, the reader
// takes the header out of, and the pictures read from it keep slices of
// instead of copies. A refresh builds into a new buffer while the pictures of
// the last read, which may still be shown, keep theirs.

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/text.h"

namespace quorix {

class TPackageBytes {
 public:
  TPackageBytes();
  // A buffer of its own holding bytes; the one before stays with whoever holds it.
  TPackageBytes& operator=(RawByteString bytes);

  const RawByteString& Bytes() const { return *buffer_; }
  operator const RawByteString&() const { return *buffer_; }
  operator std::string_view() const { return *buffer_; }
  std::size_t size() const { return buffer_->size(); }
  bool empty() const { return buffer_->empty(); }
  const char* data() const { return buffer_->data(); }
  char operator[](std::size_t i) const { return (*buffer_)[i]; }
  std::string_view substr(std::size_t pos, std::size_t count = std::string_view::npos) const {
    return std::string_view(*buffer_).substr(pos, count);
  }

  // The bytes to change in place. A buffer that is held (Share) never
  // changes: the package first takes a copy of its own.
  RawByteString& Edit();
  // The buffer as it is now, for whoever keeps slices of it: holding it keeps
  // it alive and unchanged.
  std::shared_ptr<const RawByteString> Share() const { return buffer_; }

 private:
  std::shared_ptr<RawByteString> buffer_;  // never null
};

bool operator==(const TPackageBytes& package, std::string_view bytes);

}  // namespace quorix
