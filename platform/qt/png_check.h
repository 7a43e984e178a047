#pragma once
// What is wrong with a damaged PNG file, found before the toolkit sees it.
//
// The toolkit decodes PNG with libpng, which prints its errors ("libpng
// error: Read Error") on standard error itself, past any message handler,
// before we can say anything of our own. So the bytes are checked first for
// everything that makes libpng fail: the signature, each chunk within the
// file with a valid type and its CRC-32, IHDR first with a valid header, a
// palette where the colour type needs one, IDAT data that inflates to every
// row with a known filter, and IEND; a file that passes decodes silently.

#include <string>
#include <string_view>

namespace quorix::qt {

// Empty when the bytes are a whole PNG file, or not a PNG file at all (they
// do not begin with its signature); otherwise why they cannot be decoded,
// as "the IDAT chunk at byte 33 fails its CRC check".
std::string PngDamage(std::string_view bytes);
// The same for what the toolkit reads of a file to learn its size: the
// chunks before the image data.
std::string PngHeaderDamage(std::string_view bytes);

}  // namespace quorix::qt
