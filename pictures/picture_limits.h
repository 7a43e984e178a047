#pragma once
// The largest picture we load. A smiley is a few dozen pixels on a side and
// its file at most 500000 bytes, yet a GIF or JPEG header may declare up to
// 65535 pixels on a side: a header that asks for more than anything such a
// set can show is damage, and loading fails on it as on a header that cannot
// be read, before anything is allocated for the declared size.

#include <cstdint>

namespace quorix {

constexpr int kPictureMaxSide = 16384;
constexpr std::int64_t kPictureMaxPixels = std::int64_t{1} << 26;

// Raises EInvalidGraphic, with a message that names the declared size, when width or height is above kPictureMaxSide or their
// product above kPictureMaxPixels.
void CheckDeclaredPictureSize(std::int64_t width, std::int64_t height);

}  // namespace quorix
