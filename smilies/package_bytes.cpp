/*
 * Keeps the package bytes in a shared buffer. Assigning bytes replaces the buffer, and Edit copies
 * it first whenever another holder shares it, so that holder's bytes stay unchanged.
 */
#include "smilies/package_bytes.h"

#include <utility>

namespace quorix {

TPackageBytes::TPackageBytes() : buffer_(std::make_shared<RawByteString>()) {}

TPackageBytes& TPackageBytes::operator=(RawByteString bytes) {
  buffer_ = std::make_shared<RawByteString>(std::move(bytes));
  return *this;
}

RawByteString& TPackageBytes::Edit() {
  // A use count above one means another pointer still reads this buffer, so writing to it in place
  // would change that holder's bytes too.
  if (buffer_.use_count() > 1) buffer_ = std::make_shared<RawByteString>(*buffer_);
  return *buffer_;
}

bool operator==(const TPackageBytes& package, std::string_view bytes) { return package.Bytes() == bytes; }

}  // namespace quorix
