// sheet run as a program: the set drawn on one PNG, read back and looked at.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "pictures/gif_writer.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "tests/pictures/gif_test_util.h"
#include "tests/support/bitmap_helpers.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/tool_run.h"

namespace quorix {
namespace {

using test::RunSmiliesTool;
using test::TempDir;

TBitmap ReadPng(const std::string& path) {
  std::string bytes;
  TBitmap picture;
  if (ReadWholeFile(path, bytes) == ReadFileResult::Ok) LoadRasterImage(bytes, picture);
  return picture;
}

// The top-left corners of the solid squares of this colour and size.
std::vector<TPoint> Squares(const TBitmap& sheet, TColor color, int size) {
  std::vector<TPoint> corners;
  for (int y = 0; y + size <= sheet.GetHeight(); ++y) {
    for (int x = 0; x + size <= sheet.GetWidth(); ++x) {
      if (sheet.PixelColor(x, y) != color) continue;
      if (x > 0 && sheet.PixelColor(x - 1, y) == color) continue;
      if (y > 0 && sheet.PixelColor(x, y - 1) == color) continue;
      if (test::AllPixels(sheet, color, Rect(x, y, x + size, y + size))) corners.push_back(TPoint{x, y});
    }
  }
  return corners;
}

// Whether a row band holds dark (text) pixels.
bool HasInk(const TBitmap& sheet, int top, int bottom, int left, int right) {
  for (int y = std::max(top, 0); y < std::min(bottom, sheet.GetHeight()); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, sheet.GetWidth()); ++x) {
      const TColor c = sheet.PixelColor(x, y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 300) return true;
    }
  }
  return false;
}

TEST(SheetCommandTest, DrawsEachGroupUnderItsHeadingInRowsWithCodesBeneath) {
  TempDir dir;
  std::string list = "width=200\nheight=150\n[Reds]\n";
  for (int i = 0; i < 12; ++i) list += "red.gif|(r" + std::to_string(i) + ")\n";
  list += "[Blues]\nblue.gif|(b)\n";
  dir.Write("set/Smilies_serv.txt", list);
  dir.Write("set/red.gif", test::SolidGif(20, 20, clRed));
  dir.Write("set/blue.gif", test::SolidGif(20, 20, clBlue));

  const std::string png = dir.File("sheet.png");
  const test::TToolResult run = RunSmiliesTool(dir, {"sheet", dir.File("set"), png, "--width", "300"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const TBitmap sheet = ReadPng(png);
  ASSERT_EQ(sheet.GetWidth(), 300);

  const std::vector<TPoint> reds = Squares(sheet, clRed, 20);
  const std::vector<TPoint> blues = Squares(sheet, clBlue, 20);
  ASSERT_EQ(reds.size(), 12u);
  ASSERT_EQ(blues.size(), 1u);
  // Twelve do not fit one row of 300 pixels: rows, each inside the width,
  // and the next group below the last row.
  int rows = 0;
  for (std::size_t i = 0; i < reds.size(); ++i) {
    if (i == 0 || reds[i].Y != reds[i - 1].Y) ++rows;
    EXPECT_LE(reds[i].X + 20, 300 - 16);
    EXPECT_GE(reds[i].X, 16);
  }
  EXPECT_GE(rows, 2);
  EXPECT_GT(blues[0].Y, reds.back().Y + 20);
  // A heading above each group, a code beneath each picture.
  EXPECT_TRUE(HasInk(sheet, reds[0].Y - 30, reds[0].Y - 8, 0, 300));
  EXPECT_TRUE(HasInk(sheet, blues[0].Y - 30, blues[0].Y - 8, 0, 300));
  for (const TPoint& p : reds) EXPECT_TRUE(HasInk(sheet, p.Y + 21, p.Y + 38, p.X - 4, p.X + 24)) << p.X << "," << p.Y;
  EXPECT_TRUE(HasInk(sheet, blues[0].Y + 21, blues[0].Y + 38, blues[0].X, blues[0].X + 20));
  EXPECT_FALSE(HasInk(sheet, sheet.GetHeight() - 8, sheet.GetHeight(), 0, 300));
}

// Each code is written centred under its picture, a code wider than its
// picture as well as a narrower one. Each group has one smiley, so each row
// holds one cell.
TEST(SheetCommandTest, EachCodeIsCentredUnderItsPicture) {
  struct Smiley {
    const char* file;
    TColor color;
    int size;
    const char* code;
  };
  const Smiley smilies[] = {
      {"red.gif", clRed, 20, "(a-code-wider-than-its-picture)"},
      {"blue.gif", clBlue, 60, "(b)"},
      {"lime.gif", clLime, 21, "(c:)"},
  };
  TempDir dir;
  std::string list = "width=200\nheight=150\n";
  for (const Smiley& s : smilies) {
    dir.Write(std::string("set/") + s.file, test::SolidGif(s.size, s.size, s.color));
    list += std::string("[Group]\n") + s.file + "|" + s.code + "\n";
  }
  dir.Write("set/Smilies_serv.txt", list);
  const std::string png = dir.File("sheet.png");
  const test::TToolResult run = RunSmiliesTool(dir, {"sheet", dir.File("set"), png, "--width", "400"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const TBitmap sheet = ReadPng(png);

  for (const Smiley& s : smilies) {
    SCOPED_TRACE(s.code);
    const std::vector<TPoint> found = Squares(sheet, s.color, s.size);
    ASSERT_EQ(found.size(), 1u);
    const TPoint picture = found[0];
    // The code's ink, in the band under the picture, across the whole sheet.
    int left = sheet.GetWidth();
    int right = -1;
    for (int x = 0; x < sheet.GetWidth(); ++x) {
      if (HasInk(sheet, picture.Y + s.size + 1, picture.Y + s.size + 18, x, x + 1)) {
        left = std::min(left, x);
        right = x;
      }
    }
    ASSERT_GE(right, left);
    EXPECT_NEAR(left + right + 1, 2 * picture.X + s.size, 2 * 3) << "ink " << left << ".." << right;
  }
}

TEST(SheetCommandTest, TheSampleSetIsDrawn) {
  TempDir dir;
  const std::string png = dir.File("samples.png");
  const test::TToolResult run = RunSmiliesTool(dir, {"sheet", QUORIX_SAMPLES_DIR, png});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const TBitmap sheet = ReadPng(png);
  EXPECT_EQ(sheet.GetWidth(), 640);
  EXPECT_GT(sheet.GetHeight(), 200);
}

TEST(SheetCommandTest, ADamagedSetIsNotDrawnAndCheckSaysWhy) {
  TempDir dir;
  dir.Write("set/Smilies_serv.txt", "width=200\nheight=150\nbad.gif|(x)\n");
  dir.Write("set/bad.gif", "not a gif");
  const std::string png = dir.File("sheet.png");
  const test::TToolResult run = RunSmiliesTool(dir, {"sheet", dir.File("set"), png});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Err.find("Smilies_serv.txt:3: picture \"bad.gif\" cannot be read as a GIF"), std::string::npos)
      << run.Err;
  EXPECT_FALSE(std::filesystem::exists(png));
}

// A forgotten or mistyped OUT.png must never cost the set or another file.
TEST(SheetCommandTest, WritesOnlyAPngThatIsNotPartOfTheSet) {
  TempDir dir;
  const std::string list = "width=200\nheight=150\nsmile.gif|(:-))\n";
  const std::string gif = test::SolidGif(20, 20, clRed);
  dir.Write("set/Smilies_serv.txt", list);
  dir.Write("set/smile.gif", gif);
  dir.Write("notes.png", "my notes");
  dir.Write("notes\n.png", "my notes");
  std::filesystem::create_symlink(dir.File("set/Smilies_serv.txt"), dir.File("list.png"));
  std::filesystem::create_symlink(dir.File("set/smile.gif"), dir.File("smile.png"));
  ASSERT_EQ(mkfifo(dir.File("pipe.png").c_str(), 0600), 0);
  const std::string set = dir.File("set");
  struct TCase {
    std::vector<std::string> Args;
    int ExitCode;
    std::string Says;
  };
  for (const TCase& c : std::vector<TCase>{
           {{"sheet", dir.File("set/Smilies_serv.txt")}, 2, "must end in .png"},
           {{"sheet", dir.File("set/smile.gif")}, 2, "must end in .png"},
           {{"sheet", set, dir.File("out.jpg")}, 2, "must end in .png"},
           {{"sheet", set}, 2, "the output file OUT.png is missing"},
           {{"sheet", set, dir.File("notes.png")}, 1, "is not a PNG picture; it is not overwritten"},
           // Looked at without being opened: opening a FIFO would wait for a writer.
           {{"sheet", set, dir.File("pipe.png")}, 1, "is not a PNG picture; it is not overwritten"},
           {{"sheet", set, dir.File("list.png")}, 1, "is the set's list file"},
           {{"sheet", set, dir.File("smile.png")}, 1, "is the set's picture \"smile.gif\""},
           {{"sheet", set, set}, 2, "must end in .png"},
           // A line break in a name stays inside the one line that names it.
           {{"sheet", set, dir.File("two\nlines.jpg")}, 2,
            "must end in .png: \"" + dir.File("two\\x0Alines.jpg") + "\" (see --help)\n"},
           {{"sheet", set, dir.File("notes\n.png")}, 1,
            "\"" + dir.File("notes\\x0A.png") + "\" exists and is not a PNG picture; it is not overwritten\n"},
       }) {
    const test::TToolResult run = RunSmiliesTool(dir, c.Args);
    EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Args.back();
    EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
  }
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(dir.File("set/Smilies_serv.txt"), bytes), ReadFileResult::Ok);
  EXPECT_EQ(bytes, list);
  ASSERT_EQ(ReadWholeFile(dir.File("set/smile.gif"), bytes), ReadFileResult::Ok);
  EXPECT_EQ(bytes, gif);
  ASSERT_EQ(ReadWholeFile(dir.File("notes.png"), bytes), ReadFileResult::Ok);
  EXPECT_EQ(bytes, "my notes");
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.jpg")));

  // A sheet drawn before is a PNG, and is drawn anew.
  const std::string png = dir.File("Sheet.PNG");
  ASSERT_EQ(RunSmiliesTool(dir, {"sheet", set, png}).ExitCode, 0);
  ASSERT_EQ(RunSmiliesTool(dir, {"sheet", set, png, "--width", "300"}).ExitCode, 0);
  EXPECT_EQ(ReadPng(png).GetWidth(), 300);

  // A sheet that cannot be written whole (a full disk) leaves the one drawn
  // before as it was, and no part of itself beside it.
  std::string before;
  ASSERT_EQ(ReadWholeFile(png, before), ReadFileResult::Ok);
  const test::TToolResult failed =
      RunSmiliesTool(dir, {"sheet", set, png, "--width", "4000"}, test::kFileSizeLimit8K);
  EXPECT_EQ(failed.ExitCode, 1);
  EXPECT_EQ(failed.Err, "quorix-smilies-tool: cannot write \"" + png + "\": file too large\n");
  ASSERT_EQ(ReadWholeFile(png, bytes), ReadFileResult::Ok);
  EXPECT_EQ(bytes, before);
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
}

TEST(SheetCommandTest, ASheetTooNarrowForAPictureIsWidenedWithAWarning) {
  TempDir dir;
  dir.Write("set/Smilies_serv.txt", "width=500\nheight=150\nsmall.gif|(s)\nwide.gif|(w)\n");
  dir.Write("set/small.gif", test::SolidGif(20, 20, clBlue));
  dir.Write("set/wide.gif", test::SolidGif(360, 20, clRed));
  const std::string png = dir.File("sheet.png");
  const test::TToolResult run = RunSmiliesTool(dir, {"sheet", dir.File("set"), png, "--width", "200"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Err.find("Smilies_serv.txt:4: warning: picture \"wide.gif\" needs a sheet "), std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find("wider than --width 200"), std::string::npos) << run.Err;
  const TBitmap sheet = ReadPng(png);
  EXPECT_GE(sheet.GetWidth(), 360 + 2 * 16);
  EXPECT_EQ(Squares(sheet, clRed, 20).size(), 1u);  // whole, and only once
  EXPECT_FALSE(HasInk(sheet, 0, sheet.GetHeight(), sheet.GetWidth() - 12, sheet.GetWidth()));
}

// Five files of 85 bytes, each a picture declaring 1000 x 16384 pixels, would
// make a sheet of 1058 x 82121 pixels, 348 MB: it is refused before anything
// is drawn.
TEST(SheetCommandTest, ASheetOfMorePixelsThanASheetMayHaveIsRefused) {
  TempDir dir;
  std::string list = "width=200\nheight=150\n";
  for (int k = 1; k <= 5; ++k) {
    list += "tall" + std::to_string(k) + ".gif|(" + std::to_string(k) + ")\n";
    dir.Write("set/tall" + std::to_string(k) + ".gif", WriteGif(test::TinyFramesOnALargeScreen(1000, 16384)));
  }
  dir.Write("set/Smilies_serv.txt", list);
  const std::string png = dir.File("sheet.png");
  const test::TToolResult run = RunSmiliesTool(dir, {"sheet", dir.File("set"), png});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Err.find("cannot draw the sheet: the sheet would be "), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find(" pixels, more than the 67108864 a sheet may have\n"), std::string::npos) << run.Err;
  EXPECT_FALSE(std::filesystem::exists(png));
}

TEST(SheetCommandTest, UsageErrors) {
  TempDir dir;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"sheet"}, {"sheet", "a", "b", "c"}, {"sheet", "x.png", "--width", "50"}, {"sheet", "x.png", "--width"},
           {"sheet", "--wide", "x.png"}}) {
    EXPECT_EQ(RunSmiliesTool(dir, args).ExitCode, 2) << args.size();
  }
}

}  // namespace
}  // namespace quorix
