#pragma once
// A still picture (PNG, BMP, ... as the platform reads it) as a GIF of the
// same size: pixels under half opacity become the one transparent colour,
// half-transparent ones the others are blended over a matte colour (the page
// the smiley will sit on), and they all keep their colour through a palette of
// at most 255 entries chosen from the picture (exact when it has no more
// colours than that; from a sample of its pixels when it has more colours
// than any drawn smiley).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/gif_image.h"
#include "platform/graphics.h"

namespace quorix::tool {

// The opaque colours a converted GIF may hold; the 256th entry is left for
// the transparent colour.
constexpr int MaxStillPictureColors = 255;
// A pixel with less alpha than this is transparent in the GIF.
constexpr int MinOpaqueAlpha = 128;
// The page a smiley is drawn on, unless told otherwise.
constexpr TColor DefaultMatteColor = clWhite;

struct TIndexedStillPicture {
  int Width = 0;
  int Height = 0;
  TGIFColorTable Palette;
  int TransparentIndex = -1;          // -1: every pixel is opaque
  std::vector<std::uint8_t> Indices;  // Width x Height, rows top to bottom
};

// The picture indexed, its partly transparent pixels that stay blended over
// matte (an RGB colour); the transparent entry is the matte too, for programs
// that show a GIF without its transparency.
TIndexedStillPicture IndexStillPicture(const TBitmap& picture, TColor matte = DefaultMatteColor);

// A still picture's file (PNG, BMP or another raster format the platform
// reads, found by its content) decoded as import-theme reads it. The size
// its header declares is judged before the pixels are decoded, so that a
// picture beyond what any loaded picture may be is refused for what it asks,
// not after the memory and time it would take: that raises EInvalidGraphic.
// False when the bytes are no picture the platform reads, or an empty one.
bool LoadStillPicture(std::string_view bytes, TBitmap& picture);

// The GIF file of the picture, written with the project's GIF writer.
// Raises EInvalidGraphic for a picture beyond the size any loaded picture
// may have (see pictures/picture_limits.h).
std::string StillPictureToGif(const TBitmap& picture, TColor matte = DefaultMatteColor);

}  // namespace quorix::tool
