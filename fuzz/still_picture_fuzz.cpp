// libFuzzer target: any bytes as a still picture's file (a PNG or a BMP, as
// the first byte chooses) converted as import-theme converts a theme's PNG
// or BMP: read by the platform, reduced to a palette, written as a GIF by our
// writer, and read back by our decoder. Then:
// - a picture that is refused is refused cleanly: false, or EInvalidGraphic
//   for a declared size beyond the picture limits; nothing else is thrown;
// - a GIF written loads, with the source's width and height;
// - every pixel of under half opacity is transparent in it, and every other
//   pixel, blended over the matte, keeps its colour exactly when the picture
//   has at most as many colours as the palette holds, and otherwise within
//   the quantizer's bound in every channel.

#include <stdio.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/graphics.h"
#include "tests/tools/theme_pictures.h"
#include "theme_import/color_quantizer.h"
#include "theme_import/still_picture_gif.h"

using namespace quorix;

namespace {

// Pictures of more pixels than this are left out: the conversion's cost
// grows with the pixels and the colours, and every path through it is
// reached by small pictures. Below the count at which the importer samples
// a picture's colours instead of counting them all, so the bound checked
// below holds for every pixel.
constexpr std::int64_t kMaxPixels = 128 * 128;
constexpr int kMaxSide = 1024;

// The signatures the first byte chooses between; the rest of the input
// follows them, so that no run is spent finding them.
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view kBmpSignature("BM", 2);

[[noreturn]] void Broken(const char* what, int a = 0, int b = 0) {
  fprintf(stderr, "broken invariant: %s (%d, %d)\n", what, a, b);
  abort();
}

bool Small(int width, int height) {
  return width <= kMaxSide && height <= kMaxSide && std::int64_t{width} * height <= kMaxPixels;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // import-theme reads pictures with the toolkit running; drawing starts it
  // for the whole process.
  TBitmap bitmap(1, 1);
  bitmap.Canvas();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string bytes((data[0] & 1) ? kBmpSignature : kPngSignature);
  bytes.append(reinterpret_cast<const char*>(data) + 1, size - 1);

  int width = 0;
  int height = 0;
  if (ReadRasterImageSize(bytes, width, height) && !Small(width, height)) return 0;
  TBitmap source;
  try {
    if (!tool::LoadStillPicture(bytes, source)) return 0;
  } catch (const EInvalidGraphic&) {
    return 0;  // refused for the size it declares
  }
  if (!Small(source.GetWidth(), source.GetHeight())) return 0;

  const std::string gif = tool::StillPictureToGif(source);
  const TBitmap back = test::GifPixels(gif);
  if (back.GetWidth() != source.GetWidth() || back.GetHeight() != source.GetHeight())
    Broken("the GIF is not the picture's size", back.GetWidth(), back.GetHeight());

  // The colours the GIF has to show, as import-theme blends them.
  std::unordered_set<TPixel> shown;
  for (int y = 0; y < source.GetHeight(); ++y)
    for (int x = 0; x < source.GetWidth(); ++x)
      if (const TPixel p = test::OverMatte(source.Scanline(y)[x]); p != 0) shown.insert(p);
  const int bound = shown.size() <= static_cast<std::size_t>(tool::MaxStillPictureColors) ? 0 : tool::MaxChannelError;

  for (int y = 0; y < source.GetHeight(); ++y) {
    for (int x = 0; x < source.GetWidth(); ++x) {
      const TPixel want = test::OverMatte(source.Scanline(y)[x]);
      const TPixel got = back.Scanline(y)[x];
      if (want == 0) {
        if (got != 0) Broken("a transparent pixel is not transparent in the GIF", x, y);
      } else if (got >> 24 != 0xFF) {
        Broken("an opaque pixel is transparent in the GIF", x, y);
      } else if (tool::ChannelDistance(want & 0xFFFFFF, got & 0xFFFFFF) > bound) {
        Broken("a pixel is further from its source than the palette allows", x, y);
      }
    }
  }
  return 0;
}
