// The warnings of check and dump: one list made to provoke each, the line it
// names, and an exit status that warnings leave alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/pictures/gif_test_util.h"
#include "tests/smilies/smilies_test_support.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/tool_run.h"

namespace quorix {
namespace {

using test::kGif1x1;
using test::RunSmiliesTool;
using test::TempDir;

// The one-pixel GIF with a logical screen of this size.
std::string GifOfSize(int width, int height = 1) {
  std::string gif = kGif1x1;
  gif[6] = static_cast<char>(width & 0xFF);
  gif[7] = static_cast<char>(width >> 8);
  gif[8] = static_cast<char>(height & 0xFF);
  gif[9] = static_cast<char>(height >> 8);
  return gif;
}

// A 20 x 20 GIF of noise whose file stops inside its picture data.
std::string CutGif() {
  quorix::test::TOddGifImage picture =
      test::Picture(20, 20, {test::Frame(0, 0, 20, 20, test::NoisyIndices(20, 20, 16, 7))});
  picture.CutAfter = 120;
  return WriteGif(picture);
}

constexpr char kBom[] = "\xEF\xBB\xBF";

struct TWarningCase {
  const char* name;
  std::string list;
  std::vector<std::pair<std::string, std::string>> files;  // beside the list
  std::vector<std::string> warnings;                       // standard error, line by line
};

// The set lies in "set/" of a scratch folder; "outside.gif" beside it.
std::vector<TWarningCase> WarningCases(const TempDir& scratch) {
  const std::string head = "width=200\nheight=150\n";
  const std::string absolute = scratch.File("outside.gif");
  std::string manyGroups = head;
  // Ten groups of a smiley each (lines 3-22), so that none is empty; then one more.
  for (int i = 1; i <= 10; ++i) manyGroups += "[g" + std::to_string(i) + "]\na.gif|(" + std::to_string(i) + ")\n";
  manyGroups += "[g11]\na.gif|(x)\n";  // lines 23-24
  std::string manySmilies = head;
  for (int i = 1; i <= 1001; ++i) manySmilies += "a.gif|(" + std::to_string(i) + ")\n";
  return {
      {"UTF-8 without a byte-order mark",
       head + "// комментарий\n[Анимация]\na.gif|(x)\n",
       {{"a.gif", kGif1x1}},
       // The comment is cut before it can garble anything; the group line is
       // the first line that reads otherwise.
       {"set/Smilies_serv.txt:4: warning: the list is UTF-8 without a byte-order mark, so it reads as Windows-1251 "
        "(this line as \"[РђРЅРёРјР°С†РёСЏ]\"); save it with a byte-order mark to keep UTF-8"}},
      {"characters the code page cannot hold",
       kBom + head + "[Смайлы☺]\na.gif|(♥)\nb.gif|(ёж)\n",
       {{"a.gif", kGif1x1}, {"b.gif", kGif1x1}},
       {"set/Smilies_serv.txt:3: warning: group name \"Смайлы☺\" has characters Windows-1251 cannot hold, shown as "
        "\"?\": \"☺\"",
        "set/Smilies_serv.txt:4: warning: code \"♥\" has characters Windows-1251 cannot hold, shown as \"?\": \"♥\""}},
      {"width and height out of range",
       "Width = 9999\nheight=0\na.gif|(x)\n",
       {{"a.gif", kGif1x1}},
       {"set/Smilies_serv.txt:1: warning: width 9999 is outside 100..500 and becomes 500",
        "set/Smilies_serv.txt:2: warning: height 0 is outside 100..300 and becomes 100"}},
      {"groups past the tenth",
       manyGroups,
       {{"a.gif", kGif1x1}},
       {"set/Smilies_serv.txt:23: warning: group line \"[g11]\" ignored: a list holds at most 10 groups; the smilies "
        "below it join group \"g10\""}},
      {"smilies past the 999th",
       manySmilies,
       {{"a.gif", kGif1x1}},
       {"set/Smilies_serv.txt:1002: warning: 2 smiley lines ignored, from here to line 1003: a list holds at most 999 "
        "smilies"}},
      {"pictures from outside the set's folder",
       head + absolute + "|(a)\n../outside.gif|(b)\npics/../a.gif|(c)\npics/../../outside.gif|(d)\n",
       {{"a.gif", kGif1x1}, {"pics/b.gif", kGif1x1}},
       {"set/Smilies_serv.txt:3: warning: picture file \"" + absolute +
            "\" is named by an absolute path, outside the set's folder; it is packed all the same",
        "set/Smilies_serv.txt:4: warning: picture file \"../outside.gif\" lies outside the set's folder (its path "
        "climbs out with \"..\"); it is packed all the same",
        "set/Smilies_serv.txt:6: warning: picture file \"pics/../../outside.gif\" lies outside the set's folder (its "
        "path climbs out with \"..\"); it is packed all the same"}},
      {"a code given twice",
       head + "[A]\na.gif|(:-))\n[B]\nb.gif|[:-)]\nb.gif|(:-()\n",
       {{"a.gif", kGif1x1}, {"b.gif", kGif1x1}},
       {"set/Smilies_serv.txt:6: warning: code \":-)\" is also the code of line 4; only one of the two smilies can be "
        "typed in a chat"}},
      // The page of a 150-pixel panel is 146 pixels wide; a picture keeps a
      // pixel free on either side.
      {"pictures wider than the page shows without a scroll bar",
       "width=150\nheight=150\npage.gif|(a)\nwide.gif|(b)\nwider.gif|(c)\n",
       {{"page.gif", GifOfSize(144)}, {"wide.gif", GifOfSize(145)}, {"wider.gif", GifOfSize(146)}},
       {"set/Smilies_serv.txt:4: warning: picture \"wide.gif\" is 145 pixels wide; a 150-pixel-wide panel shows at most "
        "144 without a horizontal scroll bar",
        "set/Smilies_serv.txt:5: warning: picture \"wider.gif\" is 146 pixels wide; a 150-pixel-wide panel shows at "
        "most 144 without a horizontal scroll bar"}},
      // Below the tabs the page is 128 pixels high; the bar comes in steps of
      // 10 pixels once the page is within 2 pixels of the control's height.
      {"a picture taller than the page shows without a scroll bar",
       "width=150\nheight=150\n[A]\npage.gif|(a)\n[B]\ntall.gif|(b)\n",
       {{"page.gif", GifOfSize(1, 123)}, {"tall.gif", GifOfSize(1, 124)}},
       {"set/Smilies_serv.txt:6: warning: picture \"tall.gif\" is 124 pixels tall; a 150-pixel-high panel with group "
        "tabs shows at most 123 without a vertical scroll bar"}},
      {"a GIF that ends early",
       head + "cut.gif|(a)\n",
       {{"cut.gif", CutGif()}},
       {"set/Smilies_serv.txt:3: warning: picture \"cut.gif\" ends early (frame 1 of 1 ends before its last pixel); the "
        "viewer draws it only in part"}},
      // Cut inside its colour table, a GIF reads as a picture of no frame.
      {"a GIF cut before its first frame",
       head + "cut.gif|(a)\n",
       {{"cut.gif", CutGif().substr(0, 20)}},
       {"set/Smilies_serv.txt:3: warning: picture \"cut.gif\" holds no frame (the file ends before its first one, or "
        "has none); the viewer shows an empty space for it"}},
      {"codes read otherwise than written",
       head + "a.gif|8-)\na.gif|(very sad)\na.gif|()\na.gif|\t(x)\na.gif|(http://x)\na.gif|(ok) // fine\n",
       {{"a.gif", kGif1x1}},
       {"set/Smilies_serv.txt:3: warning: code \"8-)\" has no opening \"(\": the code read is \"-\"",
        "set/Smilies_serv.txt:4: warning: code \"(very sad)\" has spaces, which are removed from every line: the code "
        "read is \"verysad\"",
        "set/Smilies_serv.txt:5: warning: code \"()\" has nothing between its delimiters: the code read is empty",
        "set/Smilies_serv.txt:6: warning: code \"\\t(x)\" starts with a tab, which stays and is dropped as the opening "
        "delimiter: the code read is \"(x\"",
        "set/Smilies_serv.txt:7: warning: code \"(http://x)\" has \"//\", which starts a comment: the code read is "
        "\"http\""}},
      {"an empty group and a group name given twice",
       head + "[A]\n[B]\na.gif|(x)\n[B]\na.gif|(y)\n",
       {{"a.gif", kGif1x1}},
       {"set/Smilies_serv.txt:3: warning: group \"A\" holds no smilies; its page is empty",
        "set/Smilies_serv.txt:6: warning: group name \"B\" is also the name of line 4; the two groups' tabs cannot be "
        "told apart"}},
      // Ten tabs in a 100-pixel panel are 9 pixels wide: every label is cut
      // to its first letter.
      {"tab labels cut to the same text",
       "width=100\nheight=150\n" +
           [] {
             std::string groups;
             for (const char* name : {"Alpha", "Beta", "Apple", "C", "D", "E", "F", "G", "H", "I"}) {
               groups += "[" + std::string(name) + "]\na.gif|(" + name + ")\n";
             }
             return groups;
           }(),
       {{"a.gif", kGif1x1}},
       {"set/Smilies_serv.txt:7: warning: group \"Apple\" shows on its tab as \"A...\", as group \"Alpha\" of line 3 "
        "does; the two tabs cannot be told apart"}},
  };
}

// The tool run from the scratch folder, with the set named as "set": its
// messages name the list as "set/Smilies_serv.txt".
std::string InScratch(const TempDir& scratch) { return "cd " + test::ShellQuote(scratch.Path().string()) + " && "; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

TEST(CheckWarningsTest, EachWarningNamesItsLineOnCheckAndDumpAndLeavesTheExitStatus) {
  TempDir scratch;
  scratch.Write("outside.gif", kGif1x1);
  for (const TWarningCase& c : WarningCases(scratch)) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(scratch.Path() / "set");
    scratch.Write("set/Smilies_serv.txt", c.list);
    for (const auto& [name, bytes] : c.files) scratch.Write("set/" + name, bytes);
    const test::TToolResult check = RunSmiliesTool(scratch, {"check", "set"}, InScratch(scratch));
    EXPECT_EQ(check.ExitCode, 0);
    EXPECT_EQ(check.Out.rfind("ok: ", 0), 0u) << check.Out;
    EXPECT_EQ(Lines(check.Err), c.warnings);

    const test::TToolResult dump = RunSmiliesTool(scratch, {"dump", "set"}, InScratch(scratch));
    EXPECT_EQ(dump.ExitCode, 0);
    EXPECT_EQ(Lines(dump.Err), c.warnings);
  }
}

TEST(CheckWarningsTest, WarningsComeBeforeTheFailureAndDoNotHideIt) {
  TempDir scratch;
  scratch.Write("set/Smilies_serv.txt", "width=50\nheight=150\n[A]\na.gif|(x)\nmissing.gif|(x)\n");
  scratch.Write("set/a.gif", kGif1x1);
  const test::TToolResult check = RunSmiliesTool(scratch, {"check", "set"}, InScratch(scratch));
  EXPECT_EQ(check.ExitCode, 1);
  EXPECT_EQ(check.Out, "");
  EXPECT_EQ(Lines(check.Err), (std::vector<std::string>{
                                  "set/Smilies_serv.txt:1: warning: width 50 is outside 100..500 and becomes 100",
                                  "set/Smilies_serv.txt:5: picture file \"missing.gif\" not found",
                              }));
}

// The warnings of the read-back join the builder's in the order of the lines,
// within the same bound: here 2 of the build and 999 of pictures too wide.
TEST(CheckWarningsTest, AtMostAThousandWarningsWithThoseOfThePicturesCounted) {
  TempDir scratch;
  std::string list = "width=50\nheight=0\n";
  for (int i = 0; i < 999; ++i) list += "wide.gif|(" + std::to_string(i) + ")\n";
  scratch.Write("set/Smilies_serv.txt", list);
  scratch.Write("set/wide.gif", GifOfSize(95));
  const test::TToolResult check = RunSmiliesTool(scratch, {"check", "set"}, InScratch(scratch));
  EXPECT_EQ(check.ExitCode, 0);
  const std::vector<std::string> lines = Lines(check.Err);
  ASSERT_EQ(lines.size(), 1001u);
  EXPECT_EQ(lines[0], "set/Smilies_serv.txt:1: warning: width 50 is outside 100..500 and becomes 100");
  EXPECT_EQ(lines[1], "set/Smilies_serv.txt:2: warning: height 0 is outside 100..300 and becomes 100");
  EXPECT_EQ(lines[999],
            "set/Smilies_serv.txt:1000: warning: picture \"wide.gif\" is 95 pixels wide; a 100-pixel-wide panel shows at "
            "most 94 without a horizontal scroll bar");
  EXPECT_EQ(lines[1000], "set/Smilies_serv.txt:1001: warning: and 1 more warning");
}

// A picture not found where a file differs only in letter case, or where the
// name uses "\\" between folders, is the build's failure with a hint.
TEST(CheckWarningsTest, APictureNotFoundNamesTheFileItMayHaveMeant) {
  TempDir scratch;
  scratch.Write("set/Cool.GIF", kGif1x1);
  scratch.Write("set/pics/sad.gif", kGif1x1);
  const struct {
    std::string line;
    std::string failure;
  } cases[] = {
      {"cool.gif|(c)", "picture file \"cool.gif\" not found; did you mean \"Cool.GIF\"?"},
      {"pics\\sad.gif|(s)", "picture file \"pics\\sad.gif\" not found; did you mean \"pics/sad.gif\"?"},
      {"PICS\\Sad.gif|(s)", "picture file \"PICS\\Sad.gif\" not found; did you mean \"pics/sad.gif\"?"},
      {"missing.gif|(m)", "picture file \"missing.gif\" not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    scratch.Write("set/Smilies_serv.txt", "width=200\nheight=150\n" + c.line + "\n");
    const test::TToolResult check = RunSmiliesTool(scratch, {"check", "set"}, InScratch(scratch));
    EXPECT_EQ(check.ExitCode, 1);
    EXPECT_EQ(check.Err, "set/Smilies_serv.txt:3: " + c.failure + "\n");
  }
}

// Each message names the list by the folder as the command line gave it, so
// that a terminal or an editor can go to the line.
TEST(CheckWarningsTest, TheListIsNamedByTheFolderAsGiven) {
  TempDir scratch;
  const std::string list = "width=50\nheight=150\n";
  scratch.Write("Smilies_serv.txt", list);
  scratch.Write("set/Smilies_serv.txt", list);
  scratch.Write("new\nset/Smilies_serv.txt", list);
  const std::string warning = ":1: warning: width 50 is outside 100..500 and becomes 100\n";
  const struct {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"check"}, "Smilies_serv.txt"},
      {{"check", "."}, "Smilies_serv.txt"},
      {{"check", "set"}, "set/Smilies_serv.txt"},
      {{"check", "set/"}, "set/Smilies_serv.txt"},
      {{"check", "./set"}, "./set/Smilies_serv.txt"},
      {{"check", scratch.File("set")}, scratch.File("set") + "/Smilies_serv.txt"},
      {{"check", "new\nset"}, "new\\x0Aset/Smilies_serv.txt"},
      {{"dump", "set"}, "set/Smilies_serv.txt"},
      {{"sheet", "set", "set.png"}, "set/Smilies_serv.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const test::TToolResult run = RunSmiliesTool(scratch, c.args, InScratch(scratch));
    EXPECT_EQ(run.Err, c.named + warning);
  }
}

TEST(CheckWarningsTest, TheSampleSetsHaveNone) {
  TempDir scratch;
  for (const char* set : {QUORIX_SAMPLES_DIR "/default", QUORIX_SAMPLES_DIR "/minimal"}) {
    SCOPED_TRACE(set);
    const test::TToolResult check = RunSmiliesTool(scratch, {"check", set});
    EXPECT_EQ(check.ExitCode, 0);
    EXPECT_EQ(check.Err, "");
    const test::TToolResult dump = RunSmiliesTool(scratch, {"dump", set});
    EXPECT_EQ(dump.ExitCode, 0);
    EXPECT_EQ(dump.Err, "");
  }
}

}  // namespace
}  // namespace quorix
