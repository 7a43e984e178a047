#pragma once
// The viewer's icon: a smiley like the sample set's, drawn at any size with
// smooth edges, written as a PNG with transparency and as an SVG drawing of
// the same shapes. quorix-make-samples --icon writes the files the install puts
// in the icon theme and the viewer sets as its window icon.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quorix::samples {

struct TRGBAImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Bytes = {};  // R, G, B, A per pixel, rows top to bottom, not premultiplied
};

// The icon drawn size x size pixels.
TRGBAImage DrawAppIcon(int size);
// The same shapes as a scalable drawing.
std::string AppIconSvg();
// A PNG file's bytes: 8-bit RGBA, no interlacing.
std::string EncodePng(const TRGBAImage& image);

// The sizes of the PNG icons the install puts in the icon theme.
inline constexpr int kAppIconSizes[] = {48, 128};

// Writes quorix-smilies-SIZE.png for each size and quorix-smilies.svg into dir.
int MakeAppIcons(const std::filesystem::path& dir);

}  // namespace quorix::samples
