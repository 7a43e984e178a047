#pragma once
// Encoding 32-bit pixels as a PNG file in memory.
//
// The toolkit's own PNG writer lets libpng try every row filter on every row
// and deflates at zlib's default level; on a window screenshot (flat faces,
// text, pictures of a few colours each) that costs three to four times as
// much as deflating the unfiltered rows at a fast level, for a file of about
// the same size. The pixels stored are exactly the ones given.
//
// Only the toolkit's core is needed, so a bare toolkit program can compile
// this file in and write its PNG the same way.

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorix::qt {

// width x height pixels 0xAARRGGBB with straight alpha, rows `stride` pixels
// apart. With alpha the file is RGBA (colour type 6), otherwise RGB (colour
// type 2) and the alpha bytes are ignored. Both sizes must be positive.
// Empty when the pixels cannot be compressed.
std::string EncodePng(const std::uint32_t* pixels, int width, int height, std::size_t stride, bool withAlpha);

}  // namespace quorix::qt
