/*
 * Draws the sample smilies' shapes into an image of palette indices. The filled shapes test each
 * pixel's centre (x + 0.5, y + 0.5) against the shape and write through Set, which drops pixels
 * outside the image, so shapes may run off the edges. FillStar and FillHeart are built from
 * FillPolygon and FillDisc; later calls paint over earlier ones, so the drawing order decides
 * which colour wins.
 */
#include "tools/make_samples/sample_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace quorix::samples {

// At does not check bounds, so the rectangle must lie inside the image; the part starts filled
// with index 0.
TIndexedImage TIndexedImage::Crop(int left, int top, int width, int height) const {
  TIndexedImage part(width, height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) part.Set(x, y, At(left + x, top + y));
  }
  return part;
}

void FillRect(TIndexedImage& img, int x, int y, int w, int h, std::uint8_t c) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) img.Set(i, j, c);
  }
}

void FillEllipse(TIndexedImage& img, double cx, double cy, double rx, double ry, std::uint8_t c) {
  for (int y = 0; y < img.Height; ++y) {
    for (int x = 0; x < img.Width; ++x) {
      // The centre is inside when (dx, dy) lies in the unit circle: with rx = ry = 4 and cx = 8,
      // pixel 11 (centre 11.5, dx 0.875) is drawn, pixel 12 (dx 1.125) is not.
      const double dx = (x + 0.5 - cx) / rx;
      const double dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) img.Set(x, y, c);
    }
  }
}

void FillDisc(TIndexedImage& img, double cx, double cy, double r, std::uint8_t c) { FillEllipse(img, cx, cy, r, r, c); }

void Ring(TIndexedImage& img, double cx, double cy, double r, double thickness, std::uint8_t c) {
  for (int y = 0; y < img.Height; ++y) {
    for (int x = 0; x < img.Width; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // Band (r - thickness, r]: with r = 6 and thickness 1, centres at distance 5.5 or 6 are
      // drawn, one at 5 is not.
      if (d <= r && d > r - thickness) img.Set(x, y, c);
    }
  }
}

// Integer Bresenham for every direction: err holds the combined error, each step moves in x, y or
// both, and both end points are drawn.
void Line(TIndexedImage& img, int x0, int y0, int x1, int y1, std::uint8_t c) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    img.Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Arc(TIndexedImage& img, double cx, double cy, double r, double fromDeg, double toDeg, std::uint8_t c) {
  // About r/20 points per degree, at least 8: a 180-degree arc of radius 4 gets 36 steps.
  const int steps = std::max(8, static_cast<int>(std::abs(toDeg - fromDeg) * r / 20.0));
  for (int i = 0; i <= steps; ++i) {
    const double a = (fromDeg + (toDeg - fromDeg) * i / steps) * std::numbers::pi / 180.0;
    // y is subtracted so angles turn counter-clockwise on a screen whose y grows downwards; floor
    // picks the pixel that contains the point.
    img.Set(static_cast<int>(std::floor(cx + r * std::cos(a))), static_cast<int>(std::floor(cy - r * std::sin(a))), c);
  }
}

void FillPolygon(TIndexedImage& img, const std::vector<double>& xy, std::uint8_t c) {
  const std::size_t n = xy.size() / 2;
  for (int y = 0; y < img.Height; ++y) {
    const double py = y + 0.5;
    for (int x = 0; x < img.Width; ++x) {
      const double px = x + 0.5;
      bool inside = false;
      // j trails i, starting at the last vertex so the polygon closes; each edge that the
      // horizontal ray to the right of the centre crosses flips inside.
      for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
      }
      if (inside) img.Set(x, y, c);
    }
  }
}

void FillStar(TIndexedImage& img, double cx, double cy, double outer, double inner, double angleDeg, std::uint8_t c) {
  std::vector<double> xy;
  // Ten vertices, outer and inner radius in turn, 36 degrees apart; the +90 puts the first point
  // straight up when angleDeg is 0.
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    const double a = (angleDeg + 90.0 + i * 36.0) * std::numbers::pi / 180.0;
    xy.push_back(cx + r * std::cos(a));
    xy.push_back(cy - r * std::sin(a));
  }
  FillPolygon(img, xy, c);
}

void FillHeart(TIndexedImage& img, double cx, double cy, double size, std::uint8_t c) {
  // Two discs make the lobes and a triangle below them ends at cy + size/2; size 10 gives lobes of
  // radius 2.8 centred 2.66 either side of cx.
  const double r = size * 0.28;
  FillDisc(img, cx - r * 0.95, cy - size * 0.12, r, c);
  FillDisc(img, cx + r * 0.95, cy - size * 0.12, r, c);
  FillPolygon(img, {cx - size * 0.52, cy - size * 0.04, cx + size * 0.52, cy - size * 0.04, cx, cy + size * 0.5}, c);
}

}  // namespace quorix::samples
