// The demo on the mixed-script sample beside the toolkit's own rendering of
// the same paragraphs: every paragraph's ink lies across its line where the
// toolkit's layout puts it, in the same shapes (joined Arabic, marks on their
// bases, conjuncts, right-to-left paragraphs ordered and aligned right).

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/graphics.h"
#include "tests/support/temp_dir.h"

namespace quorix::test {
namespace {

// Wide enough for every paragraph of the sample to stay on one line, so that
// line breaking (where the two may choose differently) does not come in.
constexpr int kWidth = 1400;
constexpr int kHeight = 600;

TBitmap Render(const char* program, const std::string& shot) {
  const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + program + "' '" + QUORIX_SCRIPTS_SAMPLE +
                              "' --width " + std::to_string(kWidth) + " --height " + std::to_string(kHeight) +
                              " --screenshot '" + shot + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << program;
  std::string png;
  TBitmap bitmap;
  if (ReadWholeFile(shot, png) == ReadFileResult::Ok) LoadRasterImage(png, bitmap);
  return bitmap;
}

// Headings are blue, paragraphs black: ink of either kind, edges included.
enum class Kind { Heading, Paragraph };

// Core is the glyphs' solid ink, without the anti-aliased edges, which change
// with the fraction of a pixel a glyph starts at.
bool Ink(const TBitmap& b, int x, int y, Kind kind, bool core = false) {
  const TColor c = b.PixelColor(x, y);
  const int r = GetRValue(c), g = GetGValue(c), bl = GetBValue(c);
  const int light = core ? 110 : 200;
  if (kind == Kind::Heading ? (r > light || g > light) : std::min({r, g, bl}) > light) return false;
  const bool blue = bl - std::max(r, g) > 40;
  return kind == Kind::Heading ? blue : !blue;
}

// A line of ink: its rows and the columns its ink spans.
struct InkLine {
  int Top = 0, Bottom = 0, Left = 0, Right = 0;
};

// The runs of rows that hold ink, each with its leftmost and rightmost ink.
std::vector<InkLine> InkLines(const TBitmap& b, Kind kind) {
  std::vector<InkLine> lines;
  bool open = false;
  for (int y = 0; y < b.GetHeight(); ++y) {
    int left = -1, right = -1;
    for (int x = 0; x < b.GetWidth(); ++x) {
      if (!Ink(b, x, y, kind)) continue;
      if (left < 0) left = x;
      right = x + 1;
    }
    if (left < 0) {
      open = false;
      continue;
    }
    if (!open) lines.push_back(InkLine{y, y, left, right});
    open = true;
    InkLine& l = lines.back();
    l.Bottom = y + 1;
    l.Left = std::min(l.Left, left);
    l.Right = std::max(l.Right, right);
  }
  return lines;
}

TEST(ScriptsScreenshotTest, EveryParagraphLiesWhereTheToolkitLaysItOut) {
  TempDir dir;
  const TBitmap demo = Render(QUORIX_RICHVIEW_DEMO, dir.File("demo.png"));
  const TBitmap reference = Render(QUORIX_SCRIPTS_REFERENCE, dir.File("reference.png"));
  ASSERT_EQ(demo.GetWidth(), kWidth);
  ASSERT_EQ(reference.GetWidth(), kWidth);
  // A heading and a paragraph for each of eight scripts, each on a line.
  for (const Kind kind : {Kind::Heading, Kind::Paragraph}) {
  const std::vector<InkLine> ours = InkLines(demo, kind);
  const std::vector<InkLine> theirs = InkLines(reference, kind);
  ASSERT_EQ(ours.size(), 8u);
  ASSERT_EQ(theirs.size(), ours.size());
  for (std::size_t i = 0; i < ours.size(); ++i) {
    SCOPED_TRACE((kind == Kind::Heading ? "heading " : "paragraph ") + std::to_string(i));
    const InkLine& a = ours[i];
    const InkLine& b = theirs[i];
    // Across the line: the same columns, within a pixel.
    EXPECT_NEAR(a.Left, b.Left, 1);
    EXPECT_NEAR(a.Right, b.Right, 1);
    EXPECT_NEAR(a.Bottom - a.Top, b.Bottom - b.Top, 1);
    // The same shapes: laid over each other at their tops, every pixel of
    // solid ink of each lies on ink of the other, within a pixel across (the
    // toolkit places glyphs at fractions of a pixel: a right-to-left line
    // it aligns to the right edge starts at another fraction than the
    // demo's item, which stands at a whole pixel).
    auto inkNear = [&](const TBitmap& bitmap, int x, int y, int height) {
      if (y >= height) return false;
      for (int dx = -1; dx <= 1; ++dx)
        if (x + dx >= 0 && x + dx < kWidth && Ink(bitmap, x + dx, y, kind)) return true;
      return false;
    };
    int inkPixels = 0, differ = 0;
    for (int y = 0; y < std::max(a.Bottom - a.Top, b.Bottom - b.Top); ++y) {
      for (int x = std::min(a.Left, b.Left); x < std::max(a.Right, b.Right); ++x) {
        const bool p = a.Top + y < demo.GetHeight() && Ink(demo, x, a.Top + y, kind, true);
        const bool q = b.Top + y < reference.GetHeight() && Ink(reference, x, b.Top + y, kind, true);
        inkPixels += p ? 1 : 0;
        if (p && !inkNear(reference, x, b.Top + y, reference.GetHeight())) ++differ;
        if (q && !inkNear(demo, x, a.Top + y, demo.GetHeight())) ++differ;
      }
    }
    EXPECT_GT(inkPixels, 0);
    EXPECT_LE(differ, inkPixels / 50) << differ << " of " << inkPixels << " ink pixels differ";
  }
  }
}

}  // namespace
}  // namespace quorix::test
