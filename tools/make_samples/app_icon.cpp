/*
 * Draws one smiley from a single set of shape constants in a 24-unit square and writes it as PNG
 * files and as an SVG drawing. ColourAt decides the colour of any point, and DrawAppIcon averages
 * it over a grid of samples per pixel to get an RGBA image. EncodePng wraps that image in a
 * minimal PNG using zlib, and AppIconSvg prints the same constants into SVG markup. MakeAppIcons
 * runs these for each size in kAppIconSizes and then the SVG, and stops at the first file it
 * cannot write.
 */
#include "tools/make_samples/app_icon.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace quorix::samples {

namespace {

// The shapes, in the 24-unit square of the sample faces.
constexpr double kCentre = 12.0;
constexpr double kRadius = 11.0;
constexpr double kOutlineWidth = 1.2;
constexpr double kEyeDx = 4.0, kEyeY = 9.0, kEyeRx = 1.4, kEyeRy = 2.2;
constexpr double kMouthY = 13.0, kMouthR = 6.0, kMouthWidth = 1.4;
// 270 degrees is straight below the mouth centre, so the arc reaches 70 degrees to either side of
// it.
constexpr double kMouthFrom = 200.0, kMouthTo = 340.0;  // degrees, y pointing down: the lower part
// With the values above, the highlight sits at (8.15, 7.05) with radius 1.98, up and to the left
// of the face centre.
constexpr double kHighlightX = kCentre - kRadius * 0.35, kHighlightY = kCentre - kRadius * 0.45;
constexpr double kHighlightR = kRadius * 0.18;

struct TRgba {
  double R, G, B, A;
};
// Alpha 0 means a clear sample adds nothing to DrawAppIcon's colour sums or to its alpha total.
constexpr TRgba kClear{0, 0, 0, 0};
constexpr TRgba kOutline{196, 120, 0, 255};
constexpr TRgba kYellow{255, 214, 40, 255};
constexpr TRgba kLight{255, 245, 170, 255};
constexpr TRgba kBlack{0, 0, 0, 255};

// Normalised ellipse test; the point is inside when its scaled distance is at most 1, so rx and ry
// must be nonzero.
bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// The mouth is a band kMouthWidth wide around a circle of radius kMouthR, cut to the angle range;
// for example (12, 19) has d = 6 and angle 270, so it is mouth.
bool InMouth(double x, double y) {
  const double d = std::hypot(x - kCentre, y - kMouthY);
  if (std::abs(d - kMouthR) > kMouthWidth / 2) return false;
  double angle = std::atan2(-(y - kMouthY), x - kCentre) * 180.0 / std::numbers::pi;
  if (angle < 0) angle += 360.0;
  return angle >= kMouthFrom && angle <= kMouthTo;
}

// The colour at a point of the 24-unit square.
TRgba ColourAt(double x, double y) {
  // The tests run from the outside in and the first match wins: nothing is drawn past the rim, the
  // outline band is 9.8 < d <= 11, and eyes and mouth win over the highlight.
  const double d = std::hypot(x - kCentre, y - kCentre);
  if (d > kRadius) return kClear;
  if (d > kRadius - kOutlineWidth) return kOutline;
  if (InEllipse(x, y, kCentre - kEyeDx, kEyeY, kEyeRx, kEyeRy) || InEllipse(x, y, kCentre + kEyeDx, kEyeY, kEyeRx, kEyeRy))
    return kBlack;
  if (InMouth(x, y)) return kBlack;
  if (InEllipse(x, y, kHighlightX, kHighlightY, kHighlightR, kHighlightR)) return kLight;
  return kYellow;
}

// Big-endian, as PNG stores every integer.
void PutU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The CRC covers the 4-byte type and the data but not the length, and type must point to at least
// 4 characters.
void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  PutU32(out, static_cast<std::uint32_t>(
                  crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// The stream state after writing, so both a failed open and a failed write give false.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

TRGBAImage DrawAppIcon(int size) {
  // Each pixel is the average of a grid of samples, so the edges are smooth
  // at every size.
  constexpr int kGrid = 4;
  // size must be positive, since unit is 24 / size.
  TRGBAImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  const double unit = 24.0 / size;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kGrid; ++sy) {
        for (int sx = 0; sx < kGrid; ++sx) {
          // Samples sit at sub-cell centres (offsets 0.125, 0.375, 0.625 and 0.875 of a pixel).
          const TRgba c = ColourAt((px + (sx + 0.5) / kGrid) * unit, (py + (sy + 0.5) / kGrid) * unit);
          r += c.R * c.A;
          g += c.G * c.A;
          b += c.B * c.A;
          a += c.A;
        }
      }
      std::uint8_t* p = &image.Bytes[(static_cast<std::size_t>(py) * size + px) * 4];
      // Colour is summed weighted by alpha and then divided by total alpha, so clear samples do
      // not darken edges. For 8 yellow and 8 clear samples, RGB stays pure yellow and alpha is
      // 128. Pixels with no opaque samples keep RGB 0 from the zeroed vector.
      if (a > 0) {
        p[0] = static_cast<std::uint8_t>(std::lround(r / a));
        p[1] = static_cast<std::uint8_t>(std::lround(g / a));
        p[2] = static_cast<std::uint8_t>(std::lround(b / a));
      }
      p[3] = static_cast<std::uint8_t>(std::lround(a / (kGrid * kGrid)));
    }
  }
  return image;
}

std::string AppIconSvg() {
  char mouth[160];
  const double from = kMouthFrom * std::numbers::pi / 180.0, to = kMouthTo * std::numbers::pi / 180.0;
  // Angles are measured with y up, so sin is subtracted from kMouthY. Large-arc is 0 because the
  // span is 140 degrees.
  std::snprintf(mouth, sizeof mouth, "M %.3f %.3f A %.1f %.1f 0 0 0 %.3f %.3f", kCentre + kMouthR * std::cos(from),
                kMouthY - kMouthR * std::sin(from), kMouthR, kMouthR, kCentre + kMouthR * std::cos(to),
                kMouthY - kMouthR * std::sin(to));
  char svg[1200];
  // Shapes are painted in order, so the inner circle of radius kRadius - kOutlineWidth leaves the
  // outline ring showing, and the eyes cover the highlight, matching ColourAt. The fill colours
  // are the hex forms of kOutline, kYellow and kLight.
  std::snprintf(svg, sizeof svg,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 24 24\">\n"
                "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"#c47800\"/>\n"
                "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"#ffd628\"/>\n"
                "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"#fff5aa\"/>\n"
                "  <ellipse cx=\"%g\" cy=\"%g\" rx=\"%g\" ry=\"%g\" fill=\"#000000\"/>\n"
                "  <ellipse cx=\"%g\" cy=\"%g\" rx=\"%g\" ry=\"%g\" fill=\"#000000\"/>\n"
                "  <path d=\"%s\" fill=\"none\" stroke=\"#000000\" stroke-width=\"%g\"/>\n"
                "</svg>\n",
                kCentre, kCentre, kRadius, kCentre, kCentre, kRadius - kOutlineWidth, kHighlightX, kHighlightY,
                kHighlightR, kCentre - kEyeDx, kEyeY, kEyeRx, kEyeRy, kCentre + kEyeDx, kEyeY, kEyeRx, kEyeRy, mouth,
                kMouthWidth);
  return svg;
}

std::string EncodePng(const TRGBAImage& image) {
  std::string raw;
  const std::size_t row = static_cast<std::size_t>(image.Width) * 4;
  for (int y = 0; y < image.Height; ++y) {
    // Each PNG scanline starts with its filter-type byte.
    raw.push_back(0);  // filter: none
    raw.append(reinterpret_cast<const char*>(&image.Bytes[y * row]), row);
  }
  // compressBound gives the worst-case size, and compress2 sets packedSize to the bytes actually
  // used, which the resize then keeps.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
  packed.resize(packedSize);

  std::string header;
  PutU32(header, static_cast<std::uint32_t>(image.Width));
  PutU32(header, static_cast<std::uint32_t>(image.Height));
  // These 5 bytes, after width and height, complete the 13-byte IHDR; colour type 6 is RGBA.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter choice, not interlaced
  // The fixed 8-byte PNG signature.
  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", "");
  return png;
}

int MakeAppIcons(const std::filesystem::path& dir) {
  std::error_code ec;
  // Errors are kept in ec, so a directory that could not be made shows up as the first write
  // failure.
  std::filesystem::create_directories(dir, ec);
  for (int size : kAppIconSizes) {
    const auto file = dir / ("quorix-smilies-" + std::to_string(size) + ".png");
    if (!WriteFile(file, EncodePng(DrawAppIcon(size)))) {
      std::fprintf(stderr, "quorix-make-samples: cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  if (!WriteFile(dir / "quorix-smilies.svg", AppIconSvg())) {
    std::fprintf(stderr, "quorix-make-samples: cannot write %s\n", (dir / "quorix-smilies.svg").string().c_str());
    return 1;
  }
  return 0;
}

}  // namespace quorix::samples
