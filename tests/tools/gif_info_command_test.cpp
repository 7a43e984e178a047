// gif-info on files written by our writer: the JSON fields, the CRC of the
// indices (with the indices a frame does not store counted as 0), and the
// failures.

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/pictures/gif_test_util.h"
#include "tests/support/temp_dir.h"
#include "tools/smilies_tool/commands.h"

namespace quorix {
namespace {

using test::AllIndices;
using test::Frame;
using test::LoadGif;
using test::NoisyIndices;
using test::Picture;

// Fixture that runs gif-info inside the test process on files in a temporary folder of its own, so
// each test sees only the files it wrote.
class GifInfoCommand : public ::testing::Test {
 protected:
  // Returns the full path of the written file, which is what the command is then given as its
  // argument.
  std::string Write(const std::string& name, const std::string& bytes) { return dir_.Write(name, bytes); }
  // Runs the command; returns its status and fills out / err.
  int Run(const std::vector<std::string>& args, std::string& out, std::string& err) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Capture of both streams starts before the call so every byte the command prints lands in out
    // or err; each GetCaptured call ends its capture, so Run can be called again in one test and
    // out and err are replaced, not appended to.
    const int status = tool::RunGifInfoCommand(args);
    out = ::testing::internal::GetCapturedStdout();
    err = ::testing::internal::GetCapturedStderr();
    return status;
  }

  // Each test gets a fresh folder; Write and the File paths of the cases below all point into it.
  test::TempDir dir_;
};

TEST_F(GifInfoCommand, DescribesEveryFrame) {
  // The first frame sits at (1, 2) with a 5 x 4 size inside the 8 x 8 screen and sets every
  // control-extension field, so each JSON field below has a value other than its default to check.
  test::TOddGifFrame first = Frame(1, 2, 5, 4, NoisyIndices(5, 4, 16, 1));
  first.ControlExtension = true;
  first.Delay = 12;
  first.Disposal = dmPrevious;
  first.Transparent = true;
  first.TransparentIndex = 9;
  first.Interlaced = true;
  test::TOddGifFrame second = Frame(0, 0, 8, 8, NoisyIndices(8, 8, 4, 2));
  second.LocalColorTable = test::GrayTable(3);  // written as 4 entries
  const std::string bytes = WriteGif(Picture(8, 8, {first, second}));
  std::string out, err;
  ASSERT_EQ(Run({Write("a.gif", bytes)}, out, err), 0) << err;
  const auto json = nlohmann::json::parse(out);
  EXPECT_EQ(json["width"], 8);
  EXPECT_EQ(json["height"], 8);
  ASSERT_EQ(json["frames"].size(), 2u);
  const auto& f = json["frames"][0];
  EXPECT_EQ(f["left"], 1);
  EXPECT_EQ(f["top"], 2);
  EXPECT_EQ(f["width"], 5);
  EXPECT_EQ(f["height"], 4);
  EXPECT_EQ(f["interlaced"], true);
  // The first frame has no local table, which reads as 0 entries; the second asks for 3 gray
  // entries and reports 4, the size the writer stores.
  EXPECT_EQ(f["localColorTable"], 0);
  EXPECT_EQ(f["hasControlExtension"], true);
  EXPECT_EQ(f["delay"], 12);
  // dmPrevious is reported by its number in the GIF disposal field, 3.
  EXPECT_EQ(f["disposal"], 3);
  EXPECT_EQ(f["transparent"], true);
  EXPECT_EQ(f["transparentIndex"], 9);
  EXPECT_EQ(f["empty"], false);
  // Every index of this frame is stored, so the expected CRC is zlib's crc32 over the indices
  // exactly as given to the writer.
  EXPECT_EQ(f["indicesCrc32"], crc32(0, first.Indices.data(), static_cast<uInt>(first.Indices.size())));
  const auto& s = json["frames"][1];
  EXPECT_EQ(s["localColorTable"], 4);
  EXPECT_EQ(s["hasControlExtension"], false);
  EXPECT_EQ(s["transparent"], false);
  EXPECT_EQ(s["indicesCrc32"], crc32(0, second.Indices.data(), static_cast<uInt>(second.Indices.size())));
}

TEST_F(GifInfoCommand, CrcCountsTheIndicesNotStoredAsZero) {
  test::TOddGifImage picture = Picture(300, 200, {Frame(0, 0, 300, 200, NoisyIndices(300, 200, 16, 3))});
  picture.CutAfter = 3000;  // the frame keeps its first part only
  const std::string bytes = WriteGif(picture);
  // Loading the written bytes back gives the indices the reader actually holds; AllIndices fills
  // the frame out to its full 300 x 200 size.
  const auto gif = LoadGif(bytes);
  const std::vector<std::uint8_t> all = AllIndices(gif->GetFrame(0));
  // Guards the test's point: if the cut kept every index, the two CRCs would agree whatever the
  // command did with the missing ones.
  ASSERT_LT(gif->GetFrame(0).StoredIndices().size(), all.size());
  std::string out, err;
  ASSERT_EQ(Run({Write("cut.gif", bytes)}, out, err), 0) << err;
  // The expected value is the CRC over all 60000 indices, not over the stored part only.
  EXPECT_EQ(nlohmann::json::parse(out)["frames"][0]["indicesCrc32"],
            crc32(0, all.data(), static_cast<uInt>(all.size())));
}

// A file cut inside its picture data still loads, and draws only in part: the
// JSON says which frame ends early, standard error says so in a line.
TEST_F(GifInfoCommand, AFrameThatEndsEarlyIsSaidToWithoutFailing) {
  test::TOddGifImage picture = Picture(20, 20, {Frame(0, 0, 20, 20, NoisyIndices(20, 20, 16, 7)), Frame(0, 0, 20, 20, NoisyIndices(20, 20, 16, 8))});
  // The whole file is written once only to learn its size, so the cut can be placed a fixed
  // distance before the end.
  const std::string whole = WriteGif(picture);
  picture.CutAfter = whole.size() - 100;  // inside the second frame's data
  const std::string file = Write("cut.gif", WriteGif(picture));
  std::string out, err;
  ASSERT_EQ(Run({file}, out, err), 0);
  const auto json = nlohmann::json::parse(out);
  // The top-level flag is set because one frame ends early; the per-frame flags say which, here
  // only the second.
  EXPECT_EQ(json["endsEarly"], true);
  ASSERT_EQ(json["frames"].size(), 2u);
  EXPECT_EQ(json["frames"][0]["endsEarly"], false);
  EXPECT_EQ(json["frames"][1]["endsEarly"], true);
  EXPECT_EQ(err, "quorix-smilies-tool: warning: file \"" + file +
                     "\" ends early (frame 2 of 2 ends before its last pixel); it is drawn only in part\n");

  // The same picture uncut: no flag and nothing on standard error, since err is replaced by each
  // Run.
  ASSERT_EQ(Run({Write("whole.gif", whole)}, out, err), 0);
  EXPECT_EQ(nlohmann::json::parse(out)["endsEarly"], false);
  EXPECT_EQ(err, "");

  // Cut inside its colour table: a picture of no frame at all.
  const std::string bare = Write("bare.gif", whole.substr(0, 20));
  // A file of no frames still exits 0; only the warning and the empty frames array tell it apart.
  ASSERT_EQ(Run({bare}, out, err), 0);
  EXPECT_EQ(nlohmann::json::parse(out)["frames"].size(), 0u);
  EXPECT_EQ(err, "quorix-smilies-tool: warning: file \"" + bare +
                     "\" holds no frame (the file ends before its first one, or has none); nothing of it is drawn\n");
}

TEST_F(GifInfoCommand, UnreadableOrUndecodableFilesSayWhy) {
  const std::string folder = dir_.File("folder.gif");
  std::filesystem::create_directory(folder);
  struct Case {
    std::string file;
    std::string err;
  };
  // Each failure exits 1 with one message naming the file and nothing on standard output; in the
  // last case the line break in the name is written as \x0A.
  const std::vector<Case> cases = {
      {dir_.File("missing.gif"), "quorix-smilies-tool: file \"" + dir_.File("missing.gif") + "\" not found\n"},
      {folder, "quorix-smilies-tool: file \"" + folder + "\" is a directory\n"},
      {Write("bad.gif", "not a gif at all"),
       "quorix-smilies-tool: file \"" + dir_.File("bad.gif") +
           "\" cannot be read as a GIF: the file does not start with a GIF signature\n"},
      // A line break in the name does not split the message.
      {Write("two\nlines.gif", "not a gif at all"),
       "quorix-smilies-tool: file \"" + dir_.File("two\\x0Alines.gif") +
           "\" cannot be read as a GIF: the file does not start with a GIF signature\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string out, err;
    EXPECT_EQ(Run({c.file}, out, err), 1);
    EXPECT_EQ(err, c.err);
    EXPECT_TRUE(out.empty());
  }
  std::string out, err;
  // Usage errors exit 2: no file at all, or an option gif-info does not know, named in the
  // message.
  EXPECT_EQ(Run({}, out, err), 2);
  EXPECT_EQ(Run({"--frames"}, out, err), 2);
  EXPECT_EQ(err, "quorix-smilies-tool: unknown option \"--frames\" for gif-info (see --help)\n");
}

TEST_F(GifInfoCommand, AFileWithoutReadPermissionIsSaidSo) {
  // For root, permission bits do not stop the read, so the refusal could not be seen and the test
  // is skipped.
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  const std::string file = Write("secret.gif", "GIF89a");
  // Clearing every permission bit makes opening the file fail, which the command reports as
  // permission denied with exit 1.
  std::filesystem::permissions(file, std::filesystem::perms::none);
  std::string out, err;
  EXPECT_EQ(Run({file}, out, err), 1);
  EXPECT_EQ(err, "quorix-smilies-tool: file \"" + file + "\" cannot be opened: permission denied\n");
}

}  // namespace
}  // namespace quorix
