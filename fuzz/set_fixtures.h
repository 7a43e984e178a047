#pragma once
// The folders the list builder and theme importer targets work in, shared
// with fuzz_seeds so that the seed lists and themes name pictures that are
// there: a few good pictures and a few that fail each in its own way.

#include <filesystem>
#include <map>
#include <string>

#include "pictures/gif_writer.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "smilies/package_builder.h"
#include "tests/pictures/gif_test_util.h"
#include "tests/pictures/jpeg_test_util.h"
#include "tests/support/temp_dir.h"

namespace quorix::fuzz {

// The pictures beside the list, by name: a GIF, a JPEG, an empty file and a
// GIF whose screen is too large to load. WriteListFolder adds "huge.jpg",
// over the picture size limit, and a folder "dir.gif".
inline const std::map<std::string, std::string>& ListPictures() {
  static const std::map<std::string, std::string> pictures = {
      {"a.gif", test::SolidGif(3, 2, RGB(200, 10, 10))},
      {"b.jpg", test::EncodeJpeg({.Width = 8, .Height = 8})},
      {"empty.gif", ""},
      {"screen.gif", WriteGif(test::TinyFramesOnALargeScreen(65535, 65535))},
  };
  return pictures;
}

inline void WriteListFolder(const test::TempDir& dir) {
  for (const auto& [name, bytes] : ListPictures()) dir.Write(name, bytes);
  std::filesystem::create_directory(dir.Path() / "dir.gif");
  // Refused by its size alone, so it may as well be sparse.
  std::filesystem::resize_file(dir.Write("huge.jpg", ""), MaxPictureSize + 1);
}

inline std::string PngOf(const TBitmap& picture, const test::TempDir& scratch) {
  const std::string path = scratch.File("picture.png");
  if (!picture.SaveToPngFile(path)) return {};
  std::string bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

// A theme's pictures: a PNG of a few colours (and the same bytes under a
// second name), a GIF, a JPEG, a GIF wider than any panel, a GIF whose
// screen is too large to load, an SVG drawing, an empty file. WriteThemeFolder
// adds a folder "dir.png".
inline std::map<std::string, std::string> ThemePictures(const test::TempDir& scratch) {
  TBitmap png(6, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) png.Scanline(y)[x] = x + y < 2 ? 0 : 0xFF000000u | static_cast<TPixel>(x * 40 << 8 | y * 50);
  const std::string pngBytes = PngOf(png, scratch);
  return {
      {"smile.png", pngBytes},
      {"smile2.png", pngBytes},
      {"cool.gif", test::SolidGif(4, 4, RGB(30, 60, 90))},
      {"beer.jpg", test::EncodeJpeg({.Width = 5, .Height = 7})},
      {"wide.gif", test::SolidGif(600, 1, RGB(0, 0, 0))},
      {"screen.gif", WriteGif(test::TinyFramesOnALargeScreen(65535, 65535))},
      {"star.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
      {"empty.png", ""},
  };
}

inline void WriteThemeFolder(const test::TempDir& scratch, const std::filesystem::path& dir) {
  for (const auto& [name, bytes] : ThemePictures(scratch)) scratch.Write((dir / name).string(), bytes);
  std::filesystem::create_directories(scratch.Path() / dir / "dir.png");
}

}  // namespace quorix::fuzz
