#include "pictures/picture_limits.h"

#include <string>

#include "platform/graphics.h"

namespace quorix {

void CheckDeclaredPictureSize(std::int64_t width, std::int64_t height) {
  if (width <= kPictureMaxSide && height <= kPictureMaxSide && width * height <= kPictureMaxPixels) return;
  // People preparing a set read this after "cannot be read as a GIF: ", so
  // it says what the file asks for and what we take.
  throw EInvalidGraphic("the picture declares " + std::to_string(width) + " x " +
                        std::to_string(height) + " pixels, more than " + std::to_string(kPictureMaxSide) +
                        " on a side or " + std::to_string(kPictureMaxPixels) + " in all");
}

void TDecodedPixelBudget::Take(std::int64_t pixels) {
  if (pixels <= left_) {
    left_ -= pixels;
    return;
  }
  ++refusals_;
  // Read after "cannot be read as a GIF: ": the picture is fine alone, so
  // the message says that it is the set's pictures together that are too many.
  throw EInvalidGraphic("with the pictures before it, the set's pictures decode to more than " +
                        std::to_string(total_) + " pixels (frames x width x height), the most a set may hold");
}

}  // namespace quorix
