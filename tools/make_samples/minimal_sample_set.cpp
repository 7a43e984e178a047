// The minimal sample set: each picture a 16 x 16 bitmap, "#" its ink colour
// (index 1) and "." its paper (index 0), written with the project's GIF writer.

#include "tools/make_samples/minimal_sample_set.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pictures/gif_writer.h"

namespace quorix::samples {
namespace {

// Every bitmap is 16 rows of 16 characters. Indices and Face rely on that length.
constexpr int kSize = 16;
using TBitmap = std::array<std::string_view, kSize>;
// Rows of a face drawn over its outline: (row, pattern), "#" set, "." left alone.
using TOverlay = std::vector<std::pair<int, std::string_view>>;

constexpr TBitmap kFaceOutline = {
    ".....######.....", "...##......##...", "..#..........#..", ".#............#.",
    ".#............#.", "#..............#", "#..............#", "#..............#",
    "#..............#", "#..............#", "#..............#", ".#............#.",
    ".#............#.", "..#..........#..", "...##......##...", ".....######.....",
};

const TOverlay kEyes = {{4, ".....#....#....."}, {5, ".....#....#....."}};
// One open eye on the right. Row 5's "###" on the left is the closed one.
const TOverlay kWink = {{4, "..........#....."}, {5, "....###...#....."}};
const TOverlay kSmile = {{9, "...#........#..."}, {10, "....#......#...."}, {11, ".....######....."}};
// The smile's rows turned upside down and moved one row lower.
const TOverlay kFrown = {{10, ".....######....."}, {11, "....#......#...."}, {12, "...#........#..."}};
const TOverlay kOpenMouth = {
    {9, "......####......"}, {10, ".....#....#....."}, {11, ".....#....#....."}, {12, "......####......"}};

constexpr TBitmap kHeart = {
    "................", "..####....####..", ".######..######.", "################",
    "################", "################", "################", ".##############.",
    "..############..", "...##########...", "....########....", ".....######.....",
    "......####......", ".......##.......", "................", "................",
};

constexpr TBitmap kStar = {
    ".......##.......", ".......##.......", "......####......", "......####......",
    "################", ".##############.", "..############..", "...##########...",
    "....########....", "...##########...", "...####..####...", "..####....####..",
    "..###......###..", ".###........###.", ".##..........##.", "................",
};

constexpr TGIFColor kYellow{255, 214, 0};
constexpr TGIFColor kBlack{0, 0, 0};
constexpr TGIFColor kWhite{255, 255, 255};
constexpr TGIFColor kRed{220, 20, 60};
constexpr TGIFColor kBlue{30, 80, 200};

// Row-major, 256 entries: '#' becomes ink index 1, and any other character becomes paper index 0.
std::vector<std::uint8_t> Indices(const TBitmap& rows) {
  std::vector<std::uint8_t> out;
  out.reserve(kSize * kSize);
  for (std::string_view row : rows)
    for (char c : row) out.push_back(c == '#' ? 1 : 0);
  return out;
}

// Overlays only set pixels to ink, never clear them. They apply a then b over the outline, each
// '#' at (x, y) setting entry y * 16 + x.
std::vector<std::uint8_t> Face(const TOverlay& a, const TOverlay& b) {
  std::vector<std::uint8_t> out = Indices(kFaceOutline);
  for (const TOverlay* overlay : {&a, &b})
    for (const auto& [y, pattern] : *overlay)
      for (int x = 0; x < kSize; ++x)
        if (pattern[static_cast<std::size_t>(x)] == '#') out[static_cast<std::size_t>(y * kSize + x)] = 1;
  return out;
}

// Index 0 is paper and index 1 is ink in a two-entry global table. The single full-size frame
// takes the indices as they are. The GIF comes back as bytes in a string.
std::string Gif(std::vector<std::uint8_t> indices, TGIFColor paper, TGIFColor ink) {
  TGifWriterImage image;
  image.Width = kSize;
  image.Height = kSize;
  image.GlobalColorTable = {paper, ink};
  image.ColorResolution = 1;
  TGifWriterFrame& frame = image.Frames.emplace_back();
  frame.Width = kSize;
  frame.Height = kSize;
  frame.Indices = std::move(indices);
  return WriteGif(image);
}

// The list names exactly the files MakeMinimalSet writes, with each code in parentheses after the
// "|". The group and file counts must stay in step with its message.
constexpr char kList[] =
    "width=300 // the panel of the viewer, in pixels\n"
    "height=150\n"
    "\n"
    "// Faces: the code stands between two delimiters after the \"|\".\n"
    "[Faces]\n"
    "smile.gif|(:-))\n"
    "wink.gif|(;-))\n"
    "sad.gif|(:-()\n"
    "surprised.gif|(:-O)\n"
    "\n"
    "[Things]\n"
    "heart.gif|(<3)\n"
    "star.gif|(*)\n";

// Opening in binary keeps the GIF bytes unchanged. The stream check catches both a failed open and
// a failed write.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) return true;
  std::fprintf(stderr, "quorix-make-samples: cannot write %s\n", path.string().c_str());
  return false;
}

}  // namespace

// The error_code overload does not throw. A directory that cannot be made shows up when the first
// file fails to write.
int MakeMinimalSet(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // Every file, the list included, is built in memory before any is written. The first failed
  // write stops the run with status 1.
  const std::vector<std::pair<const char*, std::string>> files = {
      {"smile.gif", Gif(Face(kEyes, kSmile), kYellow, kBlack)},
      {"wink.gif", Gif(Face(kWink, kSmile), kYellow, kBlack)},
      {"sad.gif", Gif(Face(kEyes, kFrown), kYellow, kBlack)},
      {"surprised.gif", Gif(Face(kEyes, kOpenMouth), kYellow, kBlack)},
      {"heart.gif", Gif(Indices(kHeart), kWhite, kRed)},
      {"star.gif", Gif(Indices(kStar), kWhite, kBlue)},
      {"Smilies_serv.txt", kList},
  };
  for (const auto& [name, bytes] : files)
    if (!WriteFile(dir / name, bytes)) return 1;
  // The count is fixed text matching the six pictures and two groups of kList.
  std::printf("6 smilies in 2 groups written to %s\n", dir.string().c_str());
  return 0;
}

}  // namespace quorix::samples
