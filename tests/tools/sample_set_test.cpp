// The sample smilies sets: samples/default and samples/minimal are what
// quorix-make-samples draws, and the default set holds what it is there to show.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pictures/gif_image.h"
#include "pictures/jpeg_image.h"
#include "platform/files.h"
#include "platform/streams.h"
#include "tests/support/temp_dir.h"

namespace quorix {
namespace {

const std::filesystem::path kSamples = QUORIX_SAMPLES_DIR;

std::string Read(const std::filesystem::path& path) {
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(path.string(), bytes), ReadFileResult::Ok) << path;
  return bytes;
}

// Runs a program with arguments (each quoted); its exit status, -1 when it did not exit.
int RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& redirect = ">/dev/null") {
  std::string command = "'" + program + "'";
  for (const std::string& a : args) command += " '" + a + "'";
  const int status = std::system((command + " " + redirect + " 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::set<std::string> FileNames(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Each committed set, file for file and byte for byte, is what the generator
// writes with the options given.
TEST(SampleSetTest, CommittedSetsAreWhatTheGeneratorDraws) {
  const struct {
    std::vector<std::string> Options;
    std::filesystem::path Committed;
  } kSets[] = {
      {{}, kSamples},
      {{"--minimal"}, kSamples.parent_path() / "minimal"},
  };
  for (const auto& set : kSets) {
    SCOPED_TRACE(set.Committed.string());
    test::TempDir dir;
    std::vector<std::string> args = set.Options;
    args.push_back(dir.Path().string());
    ASSERT_EQ(RunProgram(QUORIX_MAKE_SAMPLES, args), 0);
    const std::set<std::string> drawn = FileNames(dir.Path());
    EXPECT_EQ(drawn, FileNames(set.Committed));
    for (const std::string& name : drawn) EXPECT_EQ(Read(dir.Path() / name), Read(set.Committed / name)) << name;
  }
}

TEST(SampleSetTest, HasAnimationsWithEveryDisposalTransparencyAndJpegs) {
  std::set<int> disposals;
  int gifs = 0, animated = 0, transparent = 0, jpegs = 0;
  for (const auto& e : std::filesystem::directory_iterator(kSamples)) {
    const std::string ext = e.path().extension().string();
    TMemoryStream stream(Read(e.path()));
    if (ext == ".gif") {
      TGIFImage gif;
      gif.LoadFromStream(stream);
      ASSERT_GT(gif.GetCount(), 0) << e.path();
      ++gifs;
      if (gif.GetCount() > 1) ++animated;
      for (int i = 0; i < gif.GetCount(); ++i) {
        const TGIFFrame& frame = gif.GetFrame(i);
        if (frame.GetTransparent()) ++transparent;
        if (gif.GetCount() > 1 && frame.ControlExtension()) disposals.insert(frame.ControlExtension()->GetDisposal());
      }
    } else if (ext == ".jpg") {
      TJPEGImage jpeg;
      jpeg.LoadFromStream(stream);
      EXPECT_GT(jpeg.GetWidth(), 0) << e.path();
      ++jpegs;
    }
  }
  EXPECT_GE(gifs + jpegs, 25);
  EXPECT_GE(animated, 4);
  EXPECT_GT(transparent, 0);
  EXPECT_EQ(disposals, (std::set<int>{dmNone, dmNoDisposal, dmBackground, dmPrevious}));
  EXPECT_GE(jpegs, 1);
}

// The large set: N smilies the viewer shows (the tool's check reads the set
// back as the viewer does), each picture a file of its own and different from
// every other, most GIFs animated, some JPEGs; the same on every run.
TEST(SampleSetTest, LargeSetHasNDistinctPicturesAndIsTheSameEveryRun) {
  test::TempDir first, second;
  ASSERT_EQ(RunProgram(QUORIX_MAKE_SAMPLES, {"--smilies", "123", first.Path().string()}), 0);
  ASSERT_EQ(RunProgram(QUORIX_MAKE_SAMPLES, {"--smilies", "123", second.Path().string()}), 0);
  const std::set<std::string> names = FileNames(first.Path());
  EXPECT_EQ(names, FileNames(second.Path()));
  EXPECT_EQ(names.size(), 124u);  // the pictures and the list
  std::set<std::string> contents;
  int gifs = 0, animated = 0, jpegs = 0;
  for (const std::string& name : names) {
    const std::string bytes = Read(first.Path() / name);
    EXPECT_EQ(bytes, Read(second.Path() / name)) << name;
    if (name == "Smilies_serv.txt") continue;
    contents.insert(bytes);
    TMemoryStream stream(bytes);
    if (name.ends_with(".gif")) {
      TGIFImage gif;
      gif.LoadFromStream(stream);
      ++gifs;
      if (gif.GetCount() > 1) ++animated;
    } else if (name.ends_with(".jpg")) {
      ++jpegs;
    }
  }
  EXPECT_EQ(contents.size(), 123u);
  EXPECT_EQ(gifs + jpegs, 123);
  EXPECT_GT(animated * 2, gifs);
  EXPECT_GE(jpegs, 10);

  const std::filesystem::path out = first.Path().parent_path() / (first.Path().filename().string() + ".out");
  EXPECT_EQ(RunProgram(QUORIX_SMILIES_TOOL, {"check", first.Path().string()}, "> '" + out.string() + "'"), 0);
  EXPECT_TRUE(Read(out).starts_with("ok: 123 smilies in 5 groups, ")) << Read(out);
  std::filesystem::remove(out);
}

TEST(SampleSetTest, LargeSetSizeOutOfRangeIsAUsageError) {
  test::TempDir dir;
  for (const char* n : {"0", "1000", "-5", "x", ""})
    EXPECT_EQ(RunProgram(QUORIX_MAKE_SAMPLES, {"--smilies", n, dir.Path().string()}), 2) << n;
  EXPECT_EQ(RunProgram(QUORIX_MAKE_SAMPLES, {"--smilies", "5"}), 2);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
  EXPECT_EQ(RunProgram(QUORIX_MAKE_SAMPLES, {"--help"}), 0);
}

}  // namespace
}  // namespace quorix
