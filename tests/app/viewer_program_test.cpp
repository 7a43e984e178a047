// The viewer program itself: its options and a headless screenshot.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/graphics.h"
#include "tests/support/temp_dir.h"

namespace quorix {
namespace {

// Runs the viewer with arguments, standard error into a file, in the
// environment the shell words before the command make; the exit status.
int RunViewer(const std::string& arguments, const std::string& errorFile,
              const std::string& environment = "QT_QPA_PLATFORM=offscreen") {
  const std::string command = environment + " '" + QUORIX_VIEWER_PATH + "' " + arguments + " >/dev/null 2>'" +
                              errorFile + "'";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::string& path) {
  std::string text;
  ReadWholeFile(path, text);
  return text;
}

TBitmap ReadPng(const std::string& path) {
  std::string png;
  TBitmap bitmap;
  if (ReadWholeFile(path, png) == ReadFileResult::Ok) LoadRasterImage(png, bitmap);
  return bitmap;
}

// Whether the rectangle holds a pixel of dark text.
bool HasText(const TBitmap& shot, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom && y < shot.GetHeight(); ++y) {
    for (int x = left; x < right && x < shot.GetWidth(); ++x) {
      const TColor c = shot.PixelColor(x, y);
      if (GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80) return true;
    }
  }
  return false;
}

// Started from the menu: no folder given, the home folder holds no list. The
// window shows the page that says so where the panel would be.
TEST(ViewerProgramTest, ScreenshotOfAFolderWithoutAList) {
  test::TempDir dir;
  const std::string errors = dir.File("errors.txt");
  ASSERT_EQ(RunViewer("--screenshot shot.png", errors, "cd '" + dir.Path().string() + "' && QT_QPA_PLATFORM=offscreen"),
            0)
      << ReadText(errors);
  const TBitmap shot = ReadPng(dir.File("shot.png"));
  ASSERT_EQ(shot.GetWidth(), 614);
  const TColor face = shot.PixelColor(300, 300);
  // No panel's frame; the sentence where the panel would start, and the
  // page's buttons below it.
  EXPECT_EQ(shot.PixelColor(8, 41), face);
  EXPECT_TRUE(HasText(shot, 8, 41, 448, 60));
  EXPECT_FALSE(HasText(shot, 8, 160, 606, 412));
}

// Relative paths are the user's, from where the viewer starts: the
// screenshot lands there, not in the set's folder.
TEST(ViewerProgramTest, ARelativeScreenshotPathIsWhereTheUserStands) {
  test::TempDir dir;
  dir.Write("set/Smilies_serv.txt", "width=200\nheight=150\n[A]\n[B]\n");
  const std::string errors = dir.File("errors.txt");
  const std::string here = "cd '" + dir.Path().string() + "' && QT_QPA_PLATFORM=offscreen";
  for (const std::string folder : {"--dir set", "set"}) {
    SCOPED_TRACE(folder);
    std::filesystem::remove(dir.File("shot.png"));
    ASSERT_EQ(RunViewer(folder + " --screenshot shot.png", errors, here), 0) << ReadText(errors);
    EXPECT_TRUE(std::filesystem::exists(dir.File("shot.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("set/shot.png")));
  }
  // A failed write names the file as given.
  EXPECT_EQ(RunViewer("set --screenshot no/such/shot.png", errors, here), 1);
  EXPECT_EQ(ReadText(errors).rfind("quorix-smilies: cannot write \"no/such/shot.png\": ", 0), 0u) << ReadText(errors);
}

// The window's texts follow the locale: Russian for a Russian one, the
// texts as written for any language without a translation.
TEST(ViewerProgramTest, TheLocaleChoosesTheLanguage) {
  test::TempDir dir;
  const std::string errors = dir.File("errors.txt");
  auto shotIn = [&](const std::string& locale) {
    const std::string shot = dir.File("shot-" + locale + ".png");
    EXPECT_EQ(RunViewer("--dir '" + dir.Path().string() + "' --screenshot '" + shot + "'", errors,
                        "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=" + locale + " QT_QPA_PLATFORM=offscreen"),
              0)
        << ReadText(errors);
    return ReadPng(shot);
  };
  const TBitmap english = shotIn("C");
  const TBitmap russian = shotIn("ru_RU.UTF-8");
  const TBitmap german = shotIn("de_DE.UTF-8");
  ASSERT_EQ(english.GetWidth(), 614);
  ASSERT_EQ(russian.GetWidth(), 614);
  // The buttons' captions and the page's sentence differ in Russian; German,
  // which has no translation, reads as written.
  auto same = [](const TBitmap& a, const TBitmap& b, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        if (a.PixelColor(x, y) != b.PixelColor(x, y)) return false;
      }
    }
    return true;
  };
  EXPECT_FALSE(same(english, russian, 8, 8, 83, 33));   // "Refresh"
  EXPECT_FALSE(same(english, russian, 91, 8, 166, 33)); // "Open…"
  EXPECT_FALSE(same(english, russian, 8, 41, 448, 60)); // the sentence
  EXPECT_TRUE(same(english, german, 0, 0, 614, 412));
}

// The list is there but cannot be read (a folder of that name): the empty
// panel of a failed build.
TEST(ViewerProgramTest, ScreenshotOfAListThatCannotBeRead) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.Path() / "Smilies_serv.txt");
  const std::string shot = dir.File("shot.png");
  const std::string errors = dir.File("errors.txt");
  ASSERT_EQ(RunViewer("--dir '" + dir.Path().string() + "' --screenshot '" + shot + "' --after-ms 50", errors), 0)
      << ReadText(errors);
  // No error reached the error handler (which reports on standard error in a
  // screenshot run); Qt's own notes may be there.
  EXPECT_EQ(ReadText(errors).find("quorix-smilies:"), std::string::npos) << ReadText(errors);

  std::string png;
  ASSERT_EQ(ReadWholeFile(shot, png), ReadFileResult::Ok);
  TBitmap bitmap;
  ASSERT_TRUE(LoadRasterImage(png, bitmap));
  ASSERT_EQ(bitmap.GetWidth(), 614);
  ASSERT_EQ(bitmap.GetHeight(), 412);
  // The empty 100 x 100 panel at (8, 41): the shape's frame, and the empty
  // page in the window colour inside.
  EXPECT_EQ(bitmap.PixelColor(8, 41), RGB(173, 165, 157));
  EXPECT_EQ(bitmap.PixelColor(107, 140), RGB(173, 165, 157));
  EXPECT_EQ(bitmap.PixelColor(9, 42), RGB(236, 233, 216));
  EXPECT_EQ(bitmap.PixelColor(50, 90), RGB(255, 255, 255));
  EXPECT_NE(bitmap.PixelColor(108, 90), RGB(173, 165, 157));
  EXPECT_EQ(bitmap.PixelColor(108, 90), bitmap.PixelColor(300, 300));
}

TEST(ViewerProgramTest, AScreenshotNeedsNoDisplay) {
  // No platform named and a display nobody answers: the screenshot is drawn
  // off screen all the same.
  test::TempDir dir;
  const std::string shot = dir.File("shot.png");
  const std::string errors = dir.File("errors.txt");
  ASSERT_EQ(RunViewer("--dir '" + dir.Path().string() + "' --screenshot '" + shot + "'", errors,
                      "env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=:9999"),
            0)
      << ReadText(errors);
  std::string png;
  ASSERT_EQ(ReadWholeFile(shot, png), ReadFileResult::Ok);
  TBitmap bitmap;
  ASSERT_TRUE(LoadRasterImage(png, bitmap));
  EXPECT_EQ(bitmap.GetWidth(), 614);
}

// Without a display the window cannot open: one line says why and what to
// do, where the toolkit would end the process with advice to reinstall it.
TEST(ViewerProgramTest, WithoutADisplayOneLineSaysSo) {
  test::TempDir dir;
  const std::string errors = dir.File("errors.txt");
  const struct {
    const char* environment;
    std::string why;
  } cases[] = {
      {"env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE", "no display (DISPLAY is not set)"},
      // A display set that nobody answers.
      {"env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE DISPLAY=:9999", "display \":9999\" does not answer"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunViewer("--dir '" + std::string(QUORIX_SAMPLES_DIR) + "'", errors, c.environment), 1);
    EXPECT_EQ(ReadText(errors),
              "quorix-smilies: cannot open a window: " + c.why + "; use --screenshot FILE to draw without one\n");
  }
}

// Every list would read as empty: the viewer says why as it starts.
TEST(ViewerProgramTest, AnUnknownCodePageIsNamedAtTheStart) {
  test::TempDir dir;
  dir.Write("Smilies_serv.txt", "width=200\nheight=150\n[A]\n");
  const std::string errors = dir.File("errors.txt");
  EXPECT_EQ(RunViewer("--dir '" + dir.Path().string() + "' --screenshot '" + dir.File("shot.png") + "'", errors,
                      "QT_QPA_PLATFORM=offscreen QUORIX_CODEPAGE=99999"),
            0);
  EXPECT_EQ(ReadText(errors),
            "quorix-smilies: QUORIX_CODEPAGE names code page 99999, which is unknown here: no list can be read in it\n");
}

TEST(ViewerProgramTest, VersionIsTheProjectVersion) {
  test::TempDir dir;
  const std::string out = dir.File("out.txt");
  const int status = std::system(("'" + std::string(QUORIX_VIEWER_PATH) + "' --version >'" + out + "'").c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadText(out), std::string("quorix-smilies ") + QUORIX_VERSION + "\n");
}

TEST(ViewerProgramTest, Options) {
  test::TempDir dir;
  const std::string errors = dir.File("errors.txt");
  EXPECT_EQ(RunViewer("--help", errors), 0);
  EXPECT_EQ(RunViewer("--version", errors), 0);
  EXPECT_EQ(RunViewer("--frobnicate", errors), 2);
  EXPECT_NE(ReadText(errors).find("unknown argument --frobnicate"), std::string::npos);
  EXPECT_EQ(RunViewer("--after-ms 10", errors), 2);
  EXPECT_EQ(RunViewer("--screenshot x.png --after-ms soon", errors), 2);
  EXPECT_EQ(RunViewer("--dir '" + dir.File("missing") + "' --screenshot x.png", errors), 1);
  // A line break in the folder's name does not split the message.
  EXPECT_EQ(RunViewer("--dir '" + dir.File("no\nsuch") + "' --screenshot x.png", errors), 1);
  EXPECT_EQ(ReadText(errors),
            "quorix-smilies: cannot change to \"" + dir.File("no\\x0Asuch") + "\": No such file or directory\n");
  // The live preview keeps the window open; a screenshot closes it.
  EXPECT_EQ(RunViewer("--watch --screenshot x.png", errors), 2);
  EXPECT_NE(ReadText(errors).find("--watch keeps the window open"), std::string::npos);
}

}  // namespace
}  // namespace quorix
