#pragma once
// Pictures for the theme-import tests, drawn here: faces with smooth
// shading, soft edges and small areas of a distinct colour, a reader of GIF
// pixels and the colour a converted pixel should have, for comparing a
// converted picture with its source.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "pictures/gif_image.h"
#include "platform/graphics.h"
#include "platform/streams.h"

namespace quorix::test {

inline TPixel Argb(int a, int r, int g, int b) {
  return (static_cast<TPixel>(a) << 24) | (static_cast<TPixel>(r) << 16) | (static_cast<TPixel>(g) << 8) |
         static_cast<TPixel>(b);
}

// The pixel as a converted GIF keeps it: opaque pixels as they are, pixels
// of at least half opacity blended over the matte (0xRRGGBB) with rounding,
// the others transparent (0).
inline TPixel OverMatte(TPixel p, std::uint32_t matte = 0xFFFFFF) {
  const double alpha = static_cast<double>(p >> 24) / 255;
  if (alpha < 128.0 / 255) return 0;
  auto channel = [&](int shift) {
    const double c = static_cast<double>((p >> shift) & 0xFF);
    const double m = static_cast<double>((matte >> shift) & 0xFF);
    return static_cast<int>(std::lround(c * alpha + m * (1 - alpha)));
  };
  return Argb(255, channel(16), channel(8), channel(0));
}

// A yellow face shaded from its centre outwards (hundreds of colours), an
// anti-aliased edge of partial alpha on a transparent ground, dark eyes and a
// small red tongue: the kind of picture plain median cut spoils.
inline TBitmap ShadedFace(int size, int hueShift = 0) {
  TBitmap face(size, size);
  const double c = (size - 1) / 2.0;
  const double r = size / 2.0 - 1;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x - c, y - c);
      TPixel p = Argb(0, 0, 0, 0);
      if (d < r + 0.5) {
        const int alpha = d < r - 0.5 ? 255 : static_cast<int>(255 * (r + 0.5 - d));
        const double shade = 1 - 0.45 * (d / r);
        p = Argb(alpha, static_cast<int>(255 * shade), static_cast<int>((215 - hueShift) * shade),
                 static_cast<int>((40 + hueShift) * shade));
        const double eye = size / 10.0;
        if (std::hypot(x - c * 0.7, y - c * 0.7) < eye || std::hypot(x - c * 1.3, y - c * 0.7) < eye)
          p = Argb(255, 30, 20, 10);
        if (std::abs(x - c) < size / 10.0 && y > c * 1.35 && y < c * 1.6) p = Argb(255, 220, 30, 40);
      }
      face.Scanline(y)[x] = p;
    }
  }
  return face;
}

// A picture of few colours: stripes of n opaque colours and a transparent corner.
inline TBitmap FewColours(int n) {
  TBitmap picture(n, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < n; ++x) {
      picture.Scanline(y)[x] = x + y < 2 ? Argb(40, 1, 2, 3) : Argb(255, (x * 37) & 255, (x * 101) & 255, x & 255);
    }
  }
  return picture;
}

// The first frame of a GIF as straight ARGB pixels; transparent pixels are 0.
// Empty when the decoder does not load the bytes.
inline TBitmap GifPixels(const std::string& bytes) {
  TGIFImage gif;
  TMemoryStream stream = TMemoryStream::View(bytes);
  try {
    gif.LoadFromStream(stream);
  } catch (...) {
    return {};
  }
  const TGIFFrame& frame = gif.GetFrame(0);
  const TGIFColorTable& colors = frame.ActiveColorTable();
  const int transparent = frame.GetTransparent() ? frame.ControlExtension()->GetTransparentColorIndex() : -1;
  TBitmap pixels(gif.GetWidth(), gif.GetHeight());
  for (int y = 0; y < gif.GetHeight(); ++y) {
    for (int x = 0; x < gif.GetWidth(); ++x) {
      const int i = frame.GetIndex(x - frame.Left, y - frame.Top);
      pixels.Scanline(y)[x] = i == transparent ? 0 : Argb(255, colors[i].Red, colors[i].Green, colors[i].Blue);
    }
  }
  return pixels;
}

}  // namespace quorix::test
