// import-theme run as a program on chat-client themes written here: groups,
// conversions, skipped smilies and limits, and the set it writes read back
// with check and dump.

#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "pictures/gif_writer.h"
#include "platform/files.h"
#include "tests/pictures/gif_test_util.h"
#include "tests/pictures/jpeg_test_util.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/theme_pictures.h"
#include "tests/tools/tool_run.h"
#include "theme_import/color_quantizer.h"

namespace quorix {
namespace {

using test::RunSmiliesTool;
using test::TempDir;
using test::TToolResult;

// The result of ReadWholeFile is not checked; the expectations that compare these bytes are what
// catch a failed read.
std::string ReadFile(const std::string& path) {
  std::string bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

// Every call saves to the same scratch name and reads it back, so the returned bytes stand on
// their own and the next call may overwrite the file.
std::string PngOf(const TempDir& scratch, const TBitmap& picture) {
  const std::string path = scratch.File("picture.png");
  EXPECT_TRUE(picture.SaveToPngFile(path));
  return ReadFile(path);
}

// A solid GIF of one colour, given as 0xRRGGBB; different colours give different files.
std::string SolidGif(int rgb, int size = 4) {
  // Splits 0xRRGGBB into its three channels: 0x336699 gives RGB(0x33, 0x66, 0x99).
  return test::SolidGif(size, size, RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
}

// A theme folder: its theme file and pictures.
std::string WriteTheme(const TempDir& root, const std::string& dir, const std::string& themeText,
                       const std::map<std::string, std::string>& pictures) {
  // The theme file is always named "theme" inside dir; picture names may hold subfolders, as
  // "sub/keep.txt" does below. The returned full path is what import-theme takes as a THEME_DIR.
  root.Write(dir + "/theme", themeText);
  for (const auto& [name, bytes] : pictures) root.Write(dir + "/" + name, bytes);
  return root.File(dir);
}

// The warning lines of standard error, each with its line end; what the
// toolkit may say there about its own set-up is left out.
std::string Warnings(const std::string& err) {
  std::string warnings;
  // find returns npos past the last line break; taking the minimum with size makes a last line
  // without one end at the string's end. When err ends with a line break, start reaches size and
  // the loop stops.
  for (std::size_t start = 0, end = 0; start < err.size(); start = end + 1) {
    end = std::min(err.find('\n', start), err.size());
    const std::string line = err.substr(start, end - start);
    // A line counts as a warning by the ": warning: " marker alone, wherever in the line it
    // stands.
    if (line.find(": warning: ") != std::string::npos) warnings += line + "\n";
  }
  return warnings;
}

std::vector<std::string> ListLines(const std::string& listPath) {
  std::vector<std::string> lines;
  // The list is read from its code page with AnsiToUnicode, split into lines and each turned back
  // into UTF-8, so lines compare with the UTF-8 literals of the tests.
  for (const UnicodeString& line : SplitLines(AnsiToUnicode(ReadFile(listPath)))) lines.push_back(Utf16ToUtf8(line));
  return lines;
}

TEST(ImportThemeTest, ThemesBecomeGroupsOfASetThatPassesCheck) {
  TempDir root;
  const TBitmap face = test::ShadedFace(32);  // hundreds of colours, soft alpha edge
  const TBitmap grin = test::FewColours(40);  // few colours, some transparent
  const std::string facePng = PngOf(root, face);
  const std::string grinPng = PngOf(root, grin);
  const std::string coolGif = SolidGif(0x336699, 6);
  // A JPEG encoded with default options; it must reach the set byte for byte as beer.jpg.
  const std::string beerJpg = test::EncodeJpeg({});
  const std::string happy = WriteTheme(root, "happy",
                                       "Name=Happy Faces\n"
                                       "Author=Test\n"
                                       "[MSN]\n"
                                       "smile.png (msn)\n"
                                       "[default]\n"
                                       "# the faces\n"
                                       "smile.png :-) :)\n"
                                       "! grin.png :D\n"
                                       "cool.png 8-)\n"
                                       "star.svg :star:\n"
                                       "missing.png :miss:\n"
                                       "odd.png a//b 123456789012345678901234567890123 \xE2\x98\xBA\n"
                                       "smile.png :again:\n"
                                       "wink.png ;)\n"
                                       "nocode.png\n",
                                       {{"smile.png", facePng},
                                        {"wink.png", facePng},
                                        {"grin.png", grinPng},
                                        {"cool.png", coolGif},
                                        {"odd.png", SolidGif(0x123456)},
                                        {"star.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"}});
  // Both themes name a smile.png with the same bytes, and the list below holds a smile.gif in each
  // of the two groups.
  const std::string objects = WriteTheme(root, "objects", "Name=Objects\n[Misc]\nsmile.png :-P\nbeer.jpg (beer)\n",
                                         {{"smile.png", facePng}, {"beer.jpg", beerJpg}});
  const std::string out = root.File("set");

  // THEME_DIR arguments come first and OUT_DIR last; the groups of the set follow the order of the
  // theme folders given.
  const TToolResult run = RunSmiliesTool(root, {"import-theme", happy, objects, out});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // Three skipped, as many as the lines the warnings below name.
  EXPECT_EQ(run.Out, "imported 5 smilies in 2 groups, skipped 3\n");
  EXPECT_NE(run.Err.find("happy/theme:10: warning: picture \"star.svg\" is an SVG drawing"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("happy/theme:11: warning: picture file \"missing.png\" not found"), std::string::npos);
  // odd.png has three codes, each failing for its own reason, and the one warning gives every
  // reason before the smiley is skipped; 33 characters is one over the limit of 32.
  EXPECT_NE(run.Err.find("happy/theme:12: warning: no code of \"odd.png\" can be written to the list: \"a//b\" has "
                         "\"//\", which starts a comment in the list, \"123456789012345678901234567890123\" has 33 "
                         "characters, more than 32, \"\xE2\x98\xBA\" has characters that code page 1251 does not hold; "
                         "the smiley is skipped"),
            std::string::npos)
      << run.Err;

  // Group names lose their spaces; every code is written as (CODE).
  const std::vector<std::string> lines = ListLines(out + "/Smilies_serv.txt");
  // Nine lines: width, height, two group heads and five smilies.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0].rfind("width=", 0), 0u);
  EXPECT_EQ(lines[1].rfind("height=", 0), 0u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
            (std::vector<std::string>{"[HappyFaces]", "smile.gif|(:-))", "grin.gif|(:D)", "cool.gif|(8-))",
                                      "[Objects]", "smile.gif|(:-P)", "beer.jpg|((beer))"}));

  // GIF and JPEG bytes as they were, whatever the name said; PNGs converted.
  EXPECT_EQ(ReadFile(out + "/cool.gif"), coolGif);
  EXPECT_EQ(ReadFile(out + "/beer.jpg"), beerJpg);
  // Each converted PNG is read back through the GIF reader and compared pixel by pixel with its
  // source.
  for (const auto& [file, source] : {std::pair{"smile.gif", &face}, std::pair{"grin.gif", &grin}}) {
    SCOPED_TRACE(file);
    const TBitmap back = test::GifPixels(ReadFile(out + "/" + file));
    ASSERT_EQ(back.GetWidth(), source->GetWidth());
    ASSERT_EQ(back.GetHeight(), source->GetHeight());
    int worst = 0;
    for (int y = 0; y < back.GetHeight(); ++y) {
      for (int x = 0; x < back.GetWidth(); ++x) {
        const TPixel s = source->Scanline(y)[x];
        const TPixel b = back.Scanline(y)[x];
        // A GIF pixel is either opaque or transparent: a source alpha of 128 or more must come
        // back opaque, any lower one as 0, the value a transparent pixel reads as.
        ASSERT_EQ((s >> 24) >= 128, b != 0) << x << "," << y;
        // Opaque pixels are compared with the source blended over the matte, since a soft edge
        // cannot stay partly transparent; the largest channel distance seen is kept.
        if (b != 0) worst = std::max(worst, tool::ChannelDistance(test::OverMatte(s) & 0xFFFFFF, b & 0xFFFFFF));
      }
    }
    // The face has more colours than a GIF holds; the grin converts exactly.
    EXPECT_LE(worst, file == std::string("grin.gif") ? 0 : tool::MaxChannelError);
  }

  const TToolResult check = RunSmiliesTool(root, {"check", out});
  EXPECT_EQ(check.ExitCode, 0) << check.Err;
  // Check must find the same 5 smilies in 2 groups; the rest of its line is not compared.
  EXPECT_EQ(check.Out.rfind("ok: 5 smilies in 2 groups, ", 0), 0u) << check.Out;

  const TToolResult dump = RunSmiliesTool(root, {"dump", out});
  ASSERT_EQ(dump.ExitCode, 0);
  const nlohmann::json table = nlohmann::json::parse(dump.Out);
  EXPECT_EQ(table["displayState"], "Shown");
  EXPECT_EQ(table["groups"], nlohmann::json({"HappyFaces", "Objects"}));
  std::vector<std::pair<std::string, int>> codes;
  // dump gives each code without the list's enclosing parentheses, so "(beer)" keeps only the
  // parentheses the theme wrote.
  for (const auto& s : table["smilies"]) codes.emplace_back(s["code"], s["group"]);
  EXPECT_EQ(codes, (std::vector<std::pair<std::string, int>>{{":-)", 0}, {":D", 0}, {"8-)", 0}, {":-P", 1}, {"(beer)", 1}}));
  // smile keeps the 32-pixel width of its source; the fifth smiley, the JPEG, reads as kind 1.
  EXPECT_EQ(table["smilies"][0]["width"], 32);
  EXPECT_EQ(table["smilies"][4]["kind"], 1);
}

TEST(ImportThemeTest, ThemesPastTheTenthJoinTheTenthGroup) {
  TempDir root;
  std::vector<std::string> args = {"import-theme"};
  // Twelve themes of one smiley each; t * 0x10203 gives each picture its own colour and so its own
  // bytes.
  for (int t = 0; t < 12; ++t) {
    const std::string n = std::to_string(t);
    args.push_back(WriteTheme(root, "t" + n, "Name=Theme " + n + "\n[default]\na.gif :t" + n + ":\n",
                              {{"a.gif", SolidGif(t * 0x10203)}}));
  }
  args.push_back(root.File("set"));
  const TToolResult run = RunSmiliesTool(root, args);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // Twelve smilies in ten groups: t10 and t11 each get a warning, and their smilies join the tenth
  // group, index 9.
  EXPECT_EQ(run.Out, "imported 12 smilies in 10 groups, skipped 0\n");
  EXPECT_NE(run.Err.find("t10/theme: warning: a set holds at most 10 groups: the smilies of this theme join group "
                         "\"Theme9\""),
            std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find("t11/theme: warning:"), std::string::npos);

  const TToolResult dump = RunSmiliesTool(root, {"dump", root.File("set")});
  const nlohmann::json table = nlohmann::json::parse(dump.Out);
  EXPECT_EQ(table["groups"].size(), 10u);
  // The twelfth smiley, from t11, sits in group 9, the last one.
  EXPECT_EQ(table["smilies"][11]["code"], ":t11:");
  EXPECT_EQ(table["smilies"][11]["group"], 9);
  EXPECT_EQ(RunSmiliesTool(root, {"check", root.File("set")}).ExitCode, 0);
}

TEST(ImportThemeTest, SmiliesPastThe999thAreCut) {
  TempDir root;
  std::string theme = "Name=Many\n[default]\n";
  std::map<std::string, std::string> pictures;
  for (int i = 0; i < 1003; ++i) {
    const std::string name = "p" + std::to_string(i) + ".gif";
    theme += name + " :" + std::to_string(i) + ":\n";
    // i * 16411 keeps every colour distinct within 24 bits: the largest, 1002 * 16411 = 16443822,
    // is below 0xFFFFFF.
    pictures[name] = SolidGif(i * 16411, 2);
  }
  const std::string dir = WriteTheme(root, "many", theme, pictures);
  const TToolResult run = RunSmiliesTool(root, {"import-theme", dir, root.File("set")});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // 1003 - 999 = 4 skipped, the cut line and the 3 after it.
  EXPECT_EQ(run.Out, "imported 999 smilies in 1 group, skipped 4\n");
  EXPECT_NE(run.Err.find("many/theme:1002: warning: a set holds at most 999 smilies: this line and the 3 after it "
                         "are cut"),
            std::string::npos)
      << run.Err;
  const TToolResult check = RunSmiliesTool(root, {"check", root.File("set")});
  EXPECT_EQ(check.ExitCode, 0) << check.Err;
  EXPECT_EQ(check.Out.rfind("ok: 999 smilies in 1 group", 0), 0u);
}

TEST(ImportThemeTest, RefusesWhatItCannotImport) {
  TempDir root;
  // good is reused by several cases; onlySvg has no Name= line and nothing in it can be imported.
  const std::string good = WriteTheme(root, "good", "Name=Good\n[default]\na.gif :a:\n", {{"a.gif", SolidGif(0xFF0000)}});
  const std::string onlySvg = WriteTheme(root, "svg", "[default]\ns.svg :s:\n", {{"s.svg", "<svg/>"}});
  // empty-dir holds a file but no "theme"; taken already holds a list, so an import into it needs
  // --force.
  root.Write("empty-dir/readme.txt", "no theme here");
  root.Write("taken/Smilies_serv.txt", "width=100\nheight=100\n");

  struct TCase {
    const char* Name;
    std::vector<std::string> Args;
    int ExitCode;
    std::string Message;
  };
  // A theme folder that is not one, or nothing left to import, or a list already there ends with
  // 1; a usage error, a missing OUT_DIR or an unknown option, ends with 2. Each message is matched
  // as a piece of standard error.
  const TCase cases[] = {
      {"a folder without a theme file", {good, root.File("empty-dir"), root.File("out1")}, 1,
       "empty-dir\" is no smiley theme: its file \"theme\" not found"},
      {"nothing to import", {onlySvg, root.File("out2")}, 1, "nothing to import"},
      {"a list already there", {good, root.File("taken")}, 1, "Smilies_serv.txt\" already exists; --force"},
      {"no OUT_DIR", {good}, 2, "needs at least one THEME_DIR and the OUT_DIR"},
      {"an unknown option", {"--quick", good, root.File("out3")}, 2, "unknown option \"--quick\""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> args = {"import-theme"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const TToolResult run = RunSmiliesTool(root, args);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    // A refused run prints no summary line.
    EXPECT_EQ(run.Out, "");
  }
  // Nothing was written on the way.
  EXPECT_FALSE(std::filesystem::exists(root.File("out1")));
  EXPECT_FALSE(std::filesystem::exists(root.File("out2")));
  EXPECT_EQ(ReadFile(root.File("taken/Smilies_serv.txt")), "width=100\nheight=100\n");

  // With --force the same theme replaces the list in taken: its third line is now the head of the
  // Good group.
  const TToolResult forced = RunSmiliesTool(root, {"import-theme", "--force", good, root.File("taken")});
  EXPECT_EQ(forced.ExitCode, 0) << forced.Err;
  EXPECT_EQ(ListLines(root.File("taken/Smilies_serv.txt")).at(2), "[Good]");
}

TEST(ImportThemeTest, ThemesThatYieldNothingMakeNoGroup) {
  // Eleven themes, the second of which yields nothing: the ten others make
  // ten groups of their own, and none joins another.
  TempDir root;
  std::vector<std::string> args = {"import-theme"};
  for (int t = 0; t < 11; ++t) {
    const std::string n = std::to_string(t);
    // Theme 1's only code holds "//", so it yields no smiley; the ten others then fill exactly ten
    // groups.
    const std::string code = t == 1 ? "a//b" : ":t" + n + ":";
    args.push_back(WriteTheme(root, "t" + n, "Name=Theme " + n + "\n[default]\na.gif " + code + "\n",
                              {{"a.gif", SolidGif(t * 0x10203 + 1)}}));
  }
  args.push_back(root.File("set"));
  const TToolResult run = RunSmiliesTool(root, args);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "imported 10 smilies in 10 groups, skipped 1\n");
  // With ten themes that yield smilies the group limit is never passed, so no warning about
  // joining a group appears.
  EXPECT_EQ(run.Err.find("groups: the smilies of this theme join"), std::string::npos) << run.Err;

  const nlohmann::json table = nlohmann::json::parse(RunSmiliesTool(root, {"dump", root.File("set")}).Out);
  // Theme1 is missing from the groups and Theme10 takes the tenth place, so its smiley, the tenth
  // in the dump at index 9, is in group 9.
  EXPECT_EQ(table["groups"], nlohmann::json({"Theme0", "Theme2", "Theme3", "Theme4", "Theme5", "Theme6", "Theme7",
                                             "Theme8", "Theme9", "Theme10"}));
  EXPECT_EQ(table["smilies"][9]["code"], ":t10:");
  EXPECT_EQ(table["smilies"][9]["group"], 9);
}

TEST(ImportThemeTest, ACodeTakenByAnotherSmileyGivesWayToTheNextFreeOne) {
  TempDir root;
  // Codes are handed out line by line: a.gif takes ":)", b.gif finds ":)" taken and takes ":-)",
  // c.gif finds both taken. In theme two ":)" is taken, "a//b" cannot be written and ":b:" is
  // still free because b.gif took ":-)", so d.gif gets ":b:".
  const std::string one = WriteTheme(root, "one",
                                     "Name=One\n[default]\n"
                                     "a.gif :) :-)\n"
                                     "b.gif :) :-) :b:\n"
                                     "c.gif :) :-)\n",
                                     {{"a.gif", SolidGif(0xAA0000)}, {"b.gif", SolidGif(0xBB0000)},
                                      {"c.gif", SolidGif(0xCC0000)}});
  const std::string two = WriteTheme(root, "two", "Name=Two\n[default]\nd.gif :) a//b :b: :d:\n",
                                     {{"d.gif", SolidGif(0xDD0000)}});
  const std::string out = root.File("set");
  const TToolResult run = RunSmiliesTool(root, {"import-theme", one, two, out});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "imported 4 smilies in 2 groups, skipped 0\n");
  // Only c.gif has no code of its own left: one warning, and it keeps its first.
  const std::string at = one + "/theme:";
  EXPECT_EQ(Warnings(run.Err), at + "5: warning: every code of \"c.gif\" is taken by another smiley: \":)\" by " + at +
                         "3, \":-)\" by " + at + "4; it keeps \":)\", and only one of the two smilies can be typed in "
                         "a chat\n");
  const std::vector<std::string> lines = ListLines(out + "/Smilies_serv.txt");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
            (std::vector<std::string>{"[One]", "a.gif|(:))", "b.gif|(:-))", "c.gif|(:))", "[Two]", "d.gif|(:b:)"}));
}

// The code a smiley keeps is named in the message as the theme wrote it
// (UTF-8), not in the code page the list holds it in.
TEST(ImportThemeTest, TheCodeKeptIsNamedAsTheThemeWroteIt) {
  TempDir root;
  const std::string privet = "\xD0\xBF\xD1\x80";  // Cyrillic, which code page 1251 holds
  // Both smilies have only this code, so the second gets the warning that every code is taken,
  // which must quote the code in UTF-8 though the list stores it in code page 1251.
  const std::string theme = WriteTheme(root, "one", "Name=One\n[default]\na.gif " + privet + "\nb.gif " + privet + "\n",
                                       {{"a.gif", SolidGif(0xAA0000)}, {"b.gif", SolidGif(0xBB0000)}});
  const TToolResult run = RunSmiliesTool(root, {"import-theme", theme, root.File("set")});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(Warnings(run.Err).find("; it keeps \"" + privet + "\", and only one"), std::string::npos) << run.Err;
}

TEST(ImportThemeTest, GroupNamesLoseWhatIsNoLetterOrDigitAtTheirEnds) {
  struct TCase {
    const char* Name;      // the theme's Name=, UTF-8
    const char* Expected;  // the group name, UTF-8
  };
  // "echo smile :)" loses its spaces and the trailing ":)", giving "echosmile"; "(Happy & Sad 2)!"
  // loses the bracket and "!" at its ends and its spaces, keeping "&" inside; the fourth loses the
  // two marks around it. "abcdefghijklmno.pq" cut to 16 is "abcdefghijklmno.", and the "." is
  // trimmed again.
  const TCase cases[] = {
      {"echo smile :)", "echosmile"},
      {"(Happy & Sad 2)!", "Happy&Sad2"},
      {"-_round_-", "-_round_-"},
      {"\xC2\xAB\xD0\xA1\xD0\xBC\xD0\xB0\xD0\xB9\xD0\xBB\xD1\x8B\xC2\xBB", "\xD0\xA1\xD0\xBC\xD0\xB0\xD0\xB9\xD0\xBB\xD1\x8B"},
      // Cut to 16 characters, the end is trimmed again.
      {"abcdefghijklmno.pq", "abcdefghijklmno"},
      // Nothing left: the folder's name.
      {"!!! :)", "t5"},
  };
  TempDir root;
  std::vector<std::string> args = {"import-theme"};
  // Theme t gets the code :t: and its own colour; groups follow the argument order, so groups[t]
  // belongs to cases[t].
  for (std::size_t t = 0; t < std::size(cases); ++t) {
    const std::string n = std::to_string(t);
    args.push_back(WriteTheme(root, "t" + n, std::string("Name=") + cases[t].Name + "\n[default]\na.gif :t" + n + ":\n",
                              {{"a.gif", SolidGif(static_cast<int>(t) * 0x10203 + 1)}}));
  }
  args.push_back(root.File("set"));
  const TToolResult run = RunSmiliesTool(root, args);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const nlohmann::json table = nlohmann::json::parse(RunSmiliesTool(root, {"dump", root.File("set")}).Out);
  // Every theme yields a group, even the one whose name leaves nothing and falls back to its
  // folder's name.
  ASSERT_EQ(table["groups"].size(), std::size(cases));
  for (std::size_t t = 0; t < std::size(cases); ++t) {
    EXPECT_EQ(table["groups"][t], cases[t].Expected) << cases[t].Name;
  }
}

TEST(ImportThemeTest, ForceNamesTheFilesItLeftInOutDir) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Left;  // files of an earlier import this one does not write
    std::string Warning;            // after "set: warning: "
  };
  // Eight files left: five are named, then the rest counted, 8 - 5 = 3; the names come sorted,
  // "notes.txt" before "old.gif".
  const TCase cases[] = {
      {"a few, each named", {"old.gif", "notes.txt"},
       "2 files this import did not write are left as they were: \"notes.txt\", \"old.gif\""},
      {"many, the first few named",
       {"p1.gif", "p2.gif", "p3.gif", "p4.gif", "p5.gif", "p6.gif", "p7.gif", "p8.gif"},
       "8 files this import did not write are left as they were: \"p1.gif\", \"p2.gif\", \"p3.gif\", "
       "\"p4.gif\", \"p5.gif\" and 3 more"},
      {"none", {}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir root;
    const std::string theme = WriteTheme(root, "theme", "Name=T\n[default]\na.gif :a:\n", {{"a.gif", SolidGif(0xFF)}});
    // The earlier set has an a.gif that the import rewrites, so it does not count as left;
    // sub/inner.gif lies in a folder and is not named either.
    root.Write("set/Smilies_serv.txt", "width=100\nheight=100\n[Old]\na.gif|(:a:)\n");
    root.Write("set/a.gif", SolidGif(0xFF00));
    for (const std::string& file : c.Left) root.Write("set/" + file, "x");
    root.Write("set/sub/inner.gif", "a folder is no file of an import");
    const TToolResult run = RunSmiliesTool(root, {"import-theme", "--force", theme, root.File("set")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // a.gif now holds the new theme's picture, not the earlier one.
    EXPECT_EQ(ReadFile(root.File("set/a.gif")), SolidGif(0xFF));
    EXPECT_EQ(Warnings(run.Err), c.Warning.empty() ? "" : root.File("set") + ": warning: " + c.Warning + "\n");
  }
}

// The PNG with an "iCCP" chunk too short to hold a colour profile after its
// header: the PNG library reads the picture all the same, and warns.
std::string WithShortColourProfile(const std::string& png) {
  // A chunk is a 4-byte big-endian length, the type, the data and a CRC-32 over type and data. The
  // data is the profile name "bad", its terminator and a compression-method byte of 0, then four
  // bytes where a compressed profile should be.
  const std::string type = "iCCP";
  const std::string data = std::string("bad\0\0", 5) + "junk";
  // The data is 9 bytes, so the length fits in the last byte of the big-endian length.
  std::string chunk = {0, 0, 0, static_cast<char>(data.size())};
  chunk += type + data;
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type.data()), static_cast<uInt>(type.size()));
  crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
  // The CRC goes out most significant byte first, as PNG stores every 32-bit number.
  for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>((crc >> shift) & 0xFF);
  // 25 is the IHDR chunk's 4-byte length, 4-byte type, 13 data bytes and 4-byte CRC; the new chunk
  // goes right after it.
  constexpr std::size_t kAfterHeader = 8 + 25;  // the signature, then the IHDR chunk
  return png.substr(0, kAfterHeader) + chunk + png.substr(kAfterHeader);
}

TEST(ImportThemeTest, TheToolkitsOwnMessagesStayOffStandardError) {
  TempDir root;
  TBitmap red;
  red.SetSize(4, 4);
  red.Fill(RGB(255, 0, 0));
  const std::string theme =
      WriteTheme(root, "theme", "Name=T\n[default]\nred.png :r:\n", {{"red.png", WithShortColourProfile(PngOf(root, red))}});
  const TToolResult run = RunSmiliesTool(root, {"import-theme", theme, root.File("set")});
  EXPECT_EQ(run.ExitCode, 0);
  // Standard error must be wholly empty, even of the PNG library's warning about the profile, and
  // the set still passes check.
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(RunSmiliesTool(root, {"check", root.File("set")}).ExitCode, 0);
}

// A line break in a folder's or a file's name is shown escaped, as the list's
// messages show one, so that every message stays one line.
TEST(ImportThemeTest, NamesWithALineBreakStayOnOneLine) {
  TempDir root;
  // The theme's folder name holds a line break; lost.gif has no file, which gives a warning naming
  // the theme file's path.
  const std::string theme = WriteTheme(root, "two\nlines", "Name=T\n[default]\na.gif :a:\nlost.gif :l:\n",
                                       {{"a.gif", SolidGif(0xFF)}});
  root.Write("set\nout/Smilies_serv.txt", "width=100\nheight=100\n");
  // "old\n.gif" is a file this import does not write, so the forced run warns about it with its
  // break escaped.
  root.Write("set\nout/old\n.gif", "x");
  const TToolResult refused = RunSmiliesTool(root, {"import-theme", theme, root.File("set\nout")});
  EXPECT_EQ(refused.ExitCode, 1);
  EXPECT_EQ(refused.Err, "quorix-smilies-tool: \"" + root.File("set\\x0Aout/Smilies_serv.txt") +
                             "\" already exists; --force overwrites it and the pictures of the same names\n");

  const TToolResult run = RunSmiliesTool(root, {"import-theme", "--force", theme, root.File("set\nout")});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(Warnings(run.Err),
            root.File("two\\x0Alines/theme:4: warning: picture file \"lost.gif\" not found; the smiley is skipped\n") +
                root.File("set\\x0Aout") + ": warning: 1 file this import did not write is left as they were: \"old\\x0A.gif\"\n");
  // Exactly two line ends, one per warning, so no escaped name split a message.
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 2);
}

// Every entry under folder, hidden ones included, with a file's bytes.
std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> contents;
  // Keys are relative paths like "sub/inner.gif"; folders get an entry with empty content, so a
  // folder made or removed also changes the map.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    std::string& held = contents[entry.path().lexically_relative(folder).string()];
    if (entry.is_regular_file()) ReadWholeFile(entry.path().string(), held);
  }
  return contents;
}

TEST(ImportThemeTest, ASetIsPutInPlaceWholeOrNotAtAll) {
  TempDir root;
  // The tool runs from scratch, so whatever it leaves in its working folder stays out of root,
  // which is compared whole.
  TempDir scratch;  // the tool's outputs
  // A picture of noise, past the 8 KB a file may grow by below.
  const std::string big = test::NoiseJpeg(96);
  ASSERT_GT(big.size(), 8192u);
  const std::string theme = WriteTheme(root, "theme", "Name=T\n[default]\na.gif :a:\nbig.jpg :big:\nb.gif :b:\n",
                                       {{"a.gif", SolidGif(0xFF)}, {"big.jpg", big}, {"b.gif", SolidGif(0xFF00FF)}});
  // An earlier set, with a file and a folder of the user's.
  root.Write("set/Smilies_serv.txt", "width=100\nheight=100\n[Old]\na.gif|(:a:)\n");
  root.Write("set/a.gif", SolidGif(0xFF00));
  root.Write("set/notes.txt", "the user's notes");
  root.Write("set/sub/inner.gif", "a folder of the user's");
  // A snapshot of all of root, not only set, so a file left beside the set would also show up.
  const auto before = Contents(root.Path());

  // A write that fails (as on a full disk) leaves the earlier set whole, and
  // nothing of the new one.
  const TToolResult failed =
      RunSmiliesTool(scratch, {"import-theme", "--force", theme, root.File("set")}, test::kFileSizeLimit8K);
  // Under the 8 KB limit big.jpg cannot be written, and the message names it, says why and that
  // set is unchanged.
  EXPECT_EQ(failed.ExitCode, 1);
  EXPECT_NE(failed.Err.find("quorix-smilies-tool: cannot write \"" + root.File("set/big.jpg") +
                            "\": file too large; \"" + root.File("set") + "\" is as it was\n"),
            std::string::npos)
      << failed.Err;
  EXPECT_EQ(failed.Out, "");
  // Every entry of root matches the snapshot: the earlier set is as it was and nothing was added
  // beside it.
  EXPECT_EQ(Contents(root.Path()), before);

  // Written whole, the set takes the earlier one's place; the user's file and
  // folder are kept, and a FIFO named like a picture is replaced, not opened
  // (opening it would wait for a reader).
  ASSERT_EQ(mkfifo(root.File("set/b.gif").c_str(), 0600), 0);
  // The same import without the limit, now over a set whose b.gif is a FIFO.
  const TToolResult run = RunSmiliesTool(scratch, {"import-theme", "--force", theme, root.File("set")});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const auto after = Contents(root.File("set"));
  EXPECT_EQ(after.at("a.gif"), SolidGif(0xFF));
  EXPECT_EQ(after.at("big.jpg"), big);
  EXPECT_EQ(after.at("b.gif"), SolidGif(0xFF00FF));
  // notes.txt and sub were never the import's and survive the replacement.
  EXPECT_EQ(after.at("notes.txt"), "the user's notes");
  EXPECT_EQ(after.at("sub/inner.gif"), "a folder of the user's");
  EXPECT_EQ(ListLines(root.File("set/Smilies_serv.txt")).at(2), "[T]");
  // No entry whose name starts with a dot is left in root after the set took its place.
  for (const auto& entry : std::filesystem::directory_iterator(root.Path())) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
  EXPECT_EQ(RunSmiliesTool(scratch, {"check", root.File("set")}).ExitCode, 0);
}

TEST(ImportThemeTest, SoftEdgesAreBlendedOverTheMatte) {
  // Red at 60% opacity: over white (222, 102, 102), over black (120, 0, 0).
  TBitmap edge(3, 1);
  // Alpha 0 must come back transparent, 0; alpha 255 keeps its colour unblended.
  edge.Scanline(0)[0] = test::Argb(0, 200, 0, 0);
  // 153 of 255 is 60% opacity, so the matte contributes 40%.
  edge.Scanline(0)[1] = test::Argb(153, 200, 0, 0);
  edge.Scanline(0)[2] = test::Argb(255, 200, 0, 0);
  struct TCase {
    std::vector<std::string> Options;
    TPixel Blended;
  };
  // #336699 is (51, 102, 153): red 120 + 0.4 * 51 = 140.4, green 0.4 * 102 = 40.8, blue 0.4 * 153
  // = 61.2, giving (140, 41, 61). "#fff" is the short form of white and matches the default.
  const TCase cases[] = {
      {{}, test::Argb(255, 222, 102, 102)},
      {{"--matte", "black"}, test::Argb(255, 120, 0, 0)},
      {{"--matte", "#336699"}, test::Argb(255, 140, 41, 61)},
      {{"--matte", "#fff"}, test::Argb(255, 222, 102, 102)},
  };
  TempDir root;
  const std::string theme = WriteTheme(root, "theme", "Name=T\n[default]\nedge.png :e:\n", {{"edge.png", PngOf(root, edge)}});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Options.empty() ? "default" : c.Options.back());
    std::vector<std::string> args = {"import-theme", "--force", theme, root.File("set")};
    // Options go right after the command name, before the THEME_DIR.
    args.insert(args.begin() + 1, c.Options.begin(), c.Options.end());
    const TToolResult run = RunSmiliesTool(root, args);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const TBitmap back = test::GifPixels(ReadFile(root.File("set/edge.gif")));
    ASSERT_EQ(back.GetWidth(), 3);
    EXPECT_EQ(back.Scanline(0)[0], 0u);
    EXPECT_EQ(back.Scanline(0)[1], c.Blended);
    EXPECT_EQ(back.Scanline(0)[2], test::Argb(255, 200, 0, 0));
  }
  // An unknown colour name, "transparent" and an empty value are each refused as a usage error
  // with exit 2, naming --matte, and no set is created.
  for (const char* bad : {"no-such-colour", "transparent", ""}) {
    SCOPED_TRACE(bad);
    const TToolResult run = RunSmiliesTool(root, {"import-theme", "--matte", bad, theme, root.File("other")});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Err.find("--matte"), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(root.File("other")));
  }
}

// A PNG whose header declares width x height, its pixels those of a 1 x 1
// picture: enough for a reader that judges the header first.
std::string PngDeclaring(const TempDir& scratch, std::uint32_t width, std::uint32_t height) {
  // After the 8-byte signature come IHDR's length and type, so the width is at byte 16 and the
  // height at 20, both big-endian.
  std::string png = PngOf(scratch, TBitmap(1, 1));
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  };
  put32(16, width);
  put32(20, height);
  // The bitwise CRC-32 that PNG uses, over bytes 12 to 28, the type and its 13 data bytes; the
  // complement written at 29 is the chunk's CRC.
  std::uint32_t crc = 0xFFFFFFFFu;  // over "IHDR" and its 13 bytes
  for (std::size_t i = 12; i < 29; ++i) {
    crc ^= static_cast<unsigned char>(png[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  put32(29, ~crc);
  return png;
}

// A picture beyond the size any loaded picture may have is skipped for the
// size it asks, before its pixels are decoded or converted; one a GIF could
// not even hold (more than 65535 wide) is not written cut to its low bits.
TEST(ImportThemeTest, PicturesBeyondTheSizeBoundAreSkippedUnconverted) {
  TempDir root;
  struct TCase {
    const char* File;
    std::string Bytes;
    const char* Declared;
  };
  // wide.png really has 65556 x 19 pixels, more than the 65535 a GIF side holds; the other two
  // only declare their size. 16384 x 8192 = 134217728 is twice 67108864 though no side passes
  // 16384; 100000 passes 16384 on one side.
  const TCase cases[] = {
      {"wide.png", PngOf(root, TBitmap(65556, 19)), "65556 x 19"},
      {"huge.png", PngDeclaring(root, 16384, 8192), "16384 x 8192"},
      {"tall.png", PngDeclaring(root, 1, 100000), "1 x 100000"},
  };
  std::string themeText = "Name=T\n[default]\nok.gif :ok:\n";
  std::map<std::string, std::string> pictures = {{"ok.gif", SolidGif(0xFF)}};
  for (const TCase& c : cases) {
    // Each picture's code is its own file name between colons.
    themeText += std::string(c.File) + " :" + c.File + ":\n";
    pictures[c.File] = c.Bytes;
  }
  const std::string theme = WriteTheme(root, "theme", themeText, pictures);
  const TToolResult run = RunSmiliesTool(root, {"import-theme", theme, root.File("set")});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "imported 1 smiley in 1 group, skipped 3\n");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The theme lines are Name, [default] and ok.gif, so cases[i] is on line i + 4.
    EXPECT_NE(run.Err.find("theme:" + std::to_string(i + 4) + ": warning: picture \"" + cases[i].File +
                           "\" cannot be converted: the picture declares " + cases[i].Declared +
                           " pixels, more than 16384 on a side or 67108864 in all; the smiley is skipped"),
              std::string::npos)
        << run.Err;
  }
  // The wide picture leaves no GIF behind, not even one written with its width cut.
  EXPECT_FALSE(std::filesystem::exists(root.File("set/wide.gif")));
}

// Pictures come only from inside the theme's folder, links resolved: an
// absolute name, a path that climbs out and a link that leads out are
// skipped, named by their lines, and nothing of theirs reaches the set.
TEST(ImportThemeTest, PicturesAreTakenOnlyFromInsideTheTheme) {
  TempDir root;
  const std::string secret = root.Write("private/secret.gif", SolidGif(0xABCDEF));
  const std::string theme = WriteTheme(root, "theme",
                                       "Name=T\n[default]\n" + secret + " :abs:\n"
                                       "../private/secret.gif :up:\n"
                                       "link.gif :link:\n"
                                       "linked/secret.gif :dir:\n"
                                       "sub/../inside.gif :in:\n"
                                       "alias.gif :alias:\n",
                                       {{"inside.gif", SolidGif(0x11)}, {"sub/keep.txt", "x"}});
  // link.gif points at the secret file by absolute path, linked at the private folder, alias.gif
  // at inside.gif by a relative name.
  std::filesystem::create_symlink(secret, root.File("theme/link.gif"));
  std::filesystem::create_directory_symlink(root.File("private"), root.File("theme/linked"));
  std::filesystem::create_symlink("inside.gif", root.File("theme/alias.gif"));  // inside: the same picture
  const TToolResult run = RunSmiliesTool(root, {"import-theme", theme, root.File("set")});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // The four skipped are exactly the four lines warned about below.
  EXPECT_EQ(run.Out, "imported 1 smiley in 1 group, skipped 4\n");
  const std::string where = root.File("theme/theme");
  EXPECT_EQ(Warnings(run.Err),
            where + ":3: warning: picture file \"" + secret +
                "\" is named by an absolute path, outside the theme's folder; the smiley is skipped\n" +
                where + ":4: warning: picture file \"../private/secret.gif\" lies outside the theme's folder (its "
                        "path climbs out with \"..\"); the smiley is skipped\n" +
                where + ":5: warning: picture file \"link.gif\" leads outside the theme's folder through a symbolic "
                        "link; the smiley is skipped\n" +
                where + ":6: warning: picture file \"linked/secret.gif\" leads outside the theme's folder through a "
                        "symbolic link; the smiley is skipped\n");
  // No file of the set has the secret picture's bytes, so none of the four reached it under
  // another name.
  for (const auto& entry : std::filesystem::directory_iterator(root.File("set"))) {
    EXPECT_NE(ReadFile(entry.path().string()), SolidGif(0xABCDEF)) << entry.path();
  }
}

// The theme file is bounded before it is read; a value of any length is
// quoted cut, a line of many codes names the first few, and past 1000
// warnings the rest are counted in one last line.
TEST(ImportThemeTest, TheThemeFileAndItsMessagesAreBounded) {
  TempDir root;
  const std::string big = WriteTheme(root, "big", "Name=Big\n[default]\na.gif :a:\n", {{"a.gif", SolidGif(0xFF)}});
  // (4 << 20) + 1 = 4194305 bytes, one past the 4194304 limit; the import is refused for the size
  // alone.
  std::filesystem::resize_file(root.File("big/theme"), (4u << 20) + 1);
  const TToolResult refused = RunSmiliesTool(root, {"import-theme", big, root.File("set1")});
  EXPECT_EQ(refused.ExitCode, 1);
  EXPECT_NE(refused.Err.find("is no smiley theme: its file \"theme\" has 4194305 bytes, more than the 4194304 a theme "
                             "file may have"),
            std::string::npos)
      << refused.Err;
  EXPECT_FALSE(std::filesystem::exists(root.File("set1")));

  std::string manyCodes;
  for (int i = 0; i < 1000; ++i) manyCodes += " a//b";
  // long.gif's one code is 1 << 20 = 1048576 characters; many.gif has 1000 codes, each "a//b".
  std::string text = "Name=T\n[default]\nlong.gif " + std::string(1u << 20, 'c') + "\nmany.gif" + manyCodes + "\n";
  // 1500 lines naming a missing file, each a warning, for 1502 warnings in all.
  for (int i = 0; i < 1500; ++i) text += "missing.gif :m:\n";
  const std::string theme = WriteTheme(root, "theme", text, {{"long.gif", SolidGif(1)}, {"many.gif", SolidGif(2)}});
  const TToolResult run = RunSmiliesTool(root, {"import-theme", theme, root.File("set2")});
  // Every smiley is skipped, so nothing is imported and the run ends with 1.
  EXPECT_EQ(run.ExitCode, 1);
  const std::string warnings = Warnings(run.Err);
  // 1000 warnings are printed and one more line counts the rest: 1001 line ends.
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1001);
  const std::string where = root.File("theme/theme");
  // The value is quoted as its first 64 characters and an ellipsis, with its full length in
  // brackets.
  EXPECT_NE(warnings.find(where + ":3: warning: no code of \"long.gif\" can be written to the list: \"" +
                          std::string(64, 'c') + "\u2026\" (1048576 characters) has 1048576 characters, more than 32; "
                          "the smiley is skipped\n"),
            std::string::npos);
  EXPECT_NE(warnings.find(where + ":4: warning: no code of \"many.gif\" can be written to the list: \"a//b\" has "
                          "\"//\", which starts a comment in the list, \"a//b\" has"),
            std::string::npos);
  // Of 1000 codes, five are named and 995 counted.
  EXPECT_NE(warnings.find(" and 995 more; the smiley is skipped\n"), std::string::npos);
  EXPECT_TRUE(warnings.ends_with(where + ":1003: warning: and 502 more warnings\n")) << warnings.substr(warnings.size() - 200);
  // No warning line reaches 1000 characters, not even for the megabyte code or the line of a
  // thousand codes.
  for (std::size_t start = 0, end = 0; start < warnings.size(); start = end + 1) {
    end = warnings.find('\n', start);
    EXPECT_LT(end - start, 1000u) << warnings.substr(start, 200);
  }
}

}  // namespace
}  // namespace quorix
