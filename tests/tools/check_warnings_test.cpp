// The warnings of check and dump: one list made to provoke each, the line it
// names, and an exit status that warnings leave alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/smilies/smilies_test_support.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/tool_run.h"

namespace quorix {
namespace {

using test::kGif1x1;
using test::RunSmiliesTool;
using test::TempDir;

// The one-pixel GIF with a logical screen of this width.
std::string GifOfWidth(int width) {
  std::string gif = kGif1x1;
  gif[6] = static_cast<char>(width & 0xFF);
  gif[7] = static_cast<char>(width >> 8);
  return gif;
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
  for (int i = 1; i <= 11; ++i) manyGroups += "[g" + std::to_string(i) + "]\n";
  manyGroups += "a.gif|(x)\n";  // line 14
  std::string manySmilies = head;
  for (int i = 1; i <= 1001; ++i) manySmilies += "a.gif|(" + std::to_string(i) + ")\n";
  return {
      {"UTF-8 without a byte-order mark",
       head + "// комментарий\n[Анимация]\na.gif|(x)\n",
       {{"a.gif", kGif1x1}},
       // The comment is cut before it can garble anything; the group line is
       // the first line that reads otherwise.
       {"Smilies_serv.txt:4: warning: the list is UTF-8 without a byte-order mark, so it reads as Windows-1251 "
        "(this line as \"[РђРЅРёРјР°С†РёСЏ]\"); save it with a byte-order mark to keep UTF-8"}},
      {"characters the code page cannot hold",
       kBom + head + "[Смайлы☺]\na.gif|(♥)\nb.gif|(ёж)\n",
       {{"a.gif", kGif1x1}, {"b.gif", kGif1x1}},
       {"Smilies_serv.txt:3: warning: group name \"Смайлы☺\" has characters Windows-1251 cannot hold, shown as "
        "\"?\": \"☺\"",
        "Smilies_serv.txt:4: warning: code \"♥\" has characters Windows-1251 cannot hold, shown as \"?\": \"♥\""}},
      {"width and height out of range",
       "Width = 9999\nheight=0\na.gif|(x)\n",
       {{"a.gif", kGif1x1}},
       {"Smilies_serv.txt:1: warning: width 9999 is outside 100..500 and becomes 500",
        "Smilies_serv.txt:2: warning: height 0 is outside 100..300 and becomes 100"}},
      {"groups past the tenth",
       manyGroups,
       {{"a.gif", kGif1x1}},
       {"Smilies_serv.txt:13: warning: group line \"[g11]\" ignored: a list holds at most 10 groups; the smilies "
        "below it join group \"g10\""}},
      {"smilies past the 999th",
       manySmilies,
       {{"a.gif", kGif1x1}},
       {"Smilies_serv.txt:1002: warning: 2 smiley lines ignored, from here to line 1003: a list holds at most 999 "
        "smilies"}},
      {"pictures from outside the set's folder",
       head + absolute + "|(a)\n../outside.gif|(b)\npics/../a.gif|(c)\npics/../../outside.gif|(d)\n",
       {{"a.gif", kGif1x1}, {"pics/b.gif", kGif1x1}},
       {"Smilies_serv.txt:3: warning: picture file \"" + absolute +
            "\" is named by an absolute path, outside the set's folder; it is packed all the same",
        "Smilies_serv.txt:4: warning: picture file \"../outside.gif\" lies outside the set's folder (its path "
        "climbs out with \"..\"); it is packed all the same",
        "Smilies_serv.txt:6: warning: picture file \"pics/../../outside.gif\" lies outside the set's folder (its "
        "path climbs out with \"..\"); it is packed all the same"}},
      {"a code given twice",
       head + "[A]\na.gif|(:-))\n[B]\nb.gif|[:-)]\nb.gif|(:-()\n",
       {{"a.gif", kGif1x1}, {"b.gif", kGif1x1}},
       {"Smilies_serv.txt:6: warning: code \":-)\" is also the code of line 4; only one of the two smilies can be "
        "typed in a chat"}},
      {"a picture wider than the panel's page",
       head + "page.gif|(a)\nwide.gif|(b)\n",
       {{"page.gif", GifOfWidth(196)}, {"wide.gif", GifOfWidth(197)}},
       {"Smilies_serv.txt:4: warning: picture \"wide.gif\" is 197 pixels wide, wider than the panel's page (196 "
        "pixels in a 200-pixel panel); it can never be shown whole"}},
  };
}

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
    const std::string set = scratch.File("set");

    const test::TToolResult check = RunSmiliesTool(scratch, {"check", set});
    EXPECT_EQ(check.ExitCode, 0);
    EXPECT_EQ(check.Out.rfind("ok: ", 0), 0u) << check.Out;
    EXPECT_EQ(Lines(check.Err), c.warnings);

    const test::TToolResult dump = RunSmiliesTool(scratch, {"dump", set});
    EXPECT_EQ(dump.ExitCode, 0);
    EXPECT_EQ(Lines(dump.Err), c.warnings);
  }
}

TEST(CheckWarningsTest, WarningsComeBeforeTheFailureAndDoNotHideIt) {
  TempDir scratch;
  scratch.Write("set/Smilies_serv.txt", "width=50\nheight=150\n[A]\na.gif|(x)\nmissing.gif|(x)\n");
  scratch.Write("set/a.gif", kGif1x1);
  const test::TToolResult check = RunSmiliesTool(scratch, {"check", scratch.File("set")});
  EXPECT_EQ(check.ExitCode, 1);
  EXPECT_EQ(check.Out, "");
  EXPECT_EQ(Lines(check.Err), (std::vector<std::string>{
                                  "Smilies_serv.txt:1: warning: width 50 is outside 100..500 and becomes 100",
                                  "Smilies_serv.txt:5: picture file \"missing.gif\" not found",
                              }));
}

TEST(CheckWarningsTest, TheSampleSetHasNone) {
  TempDir scratch;
  const test::TToolResult check = RunSmiliesTool(scratch, {"check", QUORIX_SAMPLES_DIR "/default"});
  EXPECT_EQ(check.ExitCode, 0);
  EXPECT_EQ(check.Err, "");
  const test::TToolResult dump = RunSmiliesTool(scratch, {"dump", QUORIX_SAMPLES_DIR "/default"});
  EXPECT_EQ(dump.ExitCode, 0);
  EXPECT_EQ(dump.Err, "");
}

}  // namespace
}  // namespace quorix
