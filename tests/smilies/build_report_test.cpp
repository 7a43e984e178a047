// What a build tells on the side: counts, the failing line and its reason, and
// the lines it ignored.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "smilies/package_builder.h"
#include "tests/smilies/smilies_test_support.h"
#include "tests/support/read_counter.h"

namespace quorix {
namespace {

using test::TTempWorkDir;

TEST(BuildReportTest, SuccessCountsSmiliesGroupsAndBytes) {
  TTempWorkDir dir;
  dir.WriteList("width=600\nheight=150\na.gif|(x)\n[Two]\na.gif|(y)\na.gif|(z)\n");
  dir.WritePicture("a.gif", 10);
  TSmiliesBuildReport report;
  report.Reason = "stale";
  ASSERT_TRUE(BuildSmiliesPackage(&report));
  EXPECT_EQ(report.Failure, TSmiliesBuildFailure::None);
  EXPECT_EQ(report.LineNo, 0);
  EXPECT_EQ(report.Reason, "");
  EXPECT_EQ(report.PanelWidth, 500);
  EXPECT_EQ(report.PanelHeight, 150);
  EXPECT_EQ(report.GroupCount, 2);
  EXPECT_EQ(report.SmileyCount, 3);
  EXPECT_EQ(report.PackageBytes, SmiliesPackage.size());
  EXPECT_EQ(report.PackageBytes, 2u + 7 + 3 + 7 + 3 * (10 + 10));
  ASSERT_EQ(report.Warnings.size(), 1u);
  EXPECT_EQ(report.Warnings[0].LineNo, 1);
  EXPECT_EQ(report.Warnings[0].Text, "width 600 is outside 100..500 and becomes 500");
}

TEST(BuildReportTest, IgnoredLinesAreWarnedAtTheirLineNumbers) {
  TTempWorkDir dir;
  std::string list = "width=200\n\nheight=150\n";                          // lines 1-3
  for (int i = 1; i <= 10; ++i) list += "[g" + std::to_string(i) + "]\n";  // lines 4-13
  list += "// the next group is one too many\n[Extra]\n";                  // lines 14-15
  for (int i = 0; i < 999; ++i) list += "a.gif|(" + std::to_string(i) + ")\n";  // lines 16-1014
  list += "b.gif|(y)\n[Late]\n\nc.gif|(z)\n";                              // lines 1015-1018
  dir.WriteList(list);
  dir.WritePicture("a.gif", 1);
  TSmiliesBuildReport report;
  ASSERT_TRUE(BuildSmiliesPackage(&report));
  EXPECT_EQ(report.SmileyCount, 999);
  EXPECT_EQ(report.GroupCount, 10);
  // The first nine groups hold nothing, and say so as the next one opens.
  ASSERT_EQ(report.Warnings.size(), 9u + 3u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(report.Warnings[i].LineNo, 4 + i);
    EXPECT_EQ(report.Warnings[i].Text, "group \"g" + std::to_string(i + 1) + "\" holds no smilies; its page is empty");
  }
  EXPECT_EQ(report.Warnings[9].LineNo, 15);
  EXPECT_EQ(report.Warnings[9].Text,
            "group line \"[Extra]\" ignored: a list holds at most 10 groups; the smilies below it join group \"g10\"");
  EXPECT_EQ(report.Warnings[10].LineNo, 1015);
  EXPECT_EQ(report.Warnings[10].Text,
            "2 smiley lines ignored, from here to line 1018: a list holds at most 999 smilies");
  EXPECT_EQ(report.Warnings[11].LineNo, 1016);
  // Past the 999th smiley, nothing below an ignored group line joins any group.
  EXPECT_EQ(report.Warnings[11].Text,
            "group line \"[Late]\" ignored: a list holds at most 10 groups; the smilies below it are dropped, as the "
            "list already holds 999 smilies");
}

TEST(BuildReportTest, EachPackedPictureKeepsItsLineAndItsPlaceInThePackage) {
  TTempWorkDir dir;
  dir.WriteList("width=200\nheight=150\n[A]\nbig smile.gif|(x)\n// c\n\n[B]\nb.jpg|(y)\nbig smile.gif|(z)\n");
  dir.Write("bigsmile.gif", "GIF-ish bytes");
  dir.Write("b.jpg", "JPEG-ish");
  TSmiliesBuildReport report;
  ASSERT_TRUE(BuildSmiliesPackage(&report));
  ASSERT_EQ(report.Pictures.size(), 3u);
  const struct {
    int line;
    const char* name;
    int kind;
    const char* bytes;
  } expected[] = {{4, "\"big smile.gif\"", 0, "GIF-ish bytes"},
                  {8, "\"b.jpg\"", 1, "JPEG-ish"},
                  {9, "\"big smile.gif\"", 0, "GIF-ish bytes"}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TSmiliesPackedPicture& p = report.Pictures[i];
    EXPECT_EQ(p.LineNo, expected[i].line);
    EXPECT_EQ(p.Name, expected[i].name);
    EXPECT_EQ(p.Kind, expected[i].kind);
    ASSERT_LE(p.Offset + p.Size, SmiliesPackage.size());
    EXPECT_EQ(SmiliesPackage.substr(p.Offset, p.Size), expected[i].bytes);
  }
  // The last picture ends the package.
  EXPECT_EQ(report.Pictures.back().Offset + report.Pictures.back().Size, SmiliesPackage.size());
}

TEST(BuildReportTest, ReasonsQuoteWhatTheUserWrote) {
  struct Case {
    std::string line;  // the third line of the list
    std::string reason;
  };
  const Case cases[] = {
      {"big smile.gif | (x)  // note", "picture file \"big smile.gif\" (read as \"bigsmile.gif\") not found"},
      {"\tsmile.gif|(x)", "picture file \"\\tsmile.gif\" not found"},
      {"smile.gif (x)", "smiley line \"smile.gif (x)\" has no \"|\" between picture file name and code"},
      {"[Очень длинное имя группы]",
       "group name \"Очень длинное имя группы\" has 21 characters without its spaces, at most 16 are allowed"},
  };
  for (const Case& c : cases) {
    TTempWorkDir dir;
    dir.WriteList("\xEF\xBB\xBFwidth=200\nheight=150\n" + c.line + "\n");
    TSmiliesBuildReport report;
    EXPECT_FALSE(BuildSmiliesPackage(&report));
    EXPECT_EQ(report.LineNo, 3);
    EXPECT_EQ(report.Reason, c.reason);
  }
}

// A list larger than the bound is refused by its size and never read; one of
// exactly the bound is read and built.
TEST(BuildReportTest, AListOverTheSizeBoundIsRefusedUnread) {
  struct Case {
    std::uintmax_t size;  // the list's head, then a comment of zero bytes as a sparse file
    std::string reason;   // empty: the list builds
  };
  const Case cases[] = {
      {MaxListFileSize, ""},
      {MaxListFileSize + 1, "the list file is larger than 16777216 bytes (16777217 bytes)"},
      {2ull << 30, "the list file is larger than 16777216 bytes (2147483648 bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    TTempWorkDir dir;
    const std::filesystem::path list = dir.Path() / "Smilies_serv.txt";
    std::ofstream(list) << "width=200\nheight=150\n//";
    std::filesystem::resize_file(list, c.size);
    test::TReadCounter reads(list);
    ASSERT_TRUE(reads.Watching());
    TSmiliesBuildReport report;
    EXPECT_EQ(BuildSmiliesPackage(&report), c.reason.empty());
    EXPECT_EQ(report.Reason, c.reason);
    if (c.reason.empty()) continue;
    EXPECT_EQ(report.Failure, TSmiliesBuildFailure::ListUnreadable);
    EXPECT_EQ(report.LineNo, 0);
    EXPECT_EQ(reads.Reads(), 0) << "the list was read";
  }
}

// A picture whose name already fails the build (neither GIF nor JPEG) is
// refused by its name and never read, wherever it lies; a GIF named from
// outside the set's folder is still read and packed, with a warning.
TEST(BuildReportTest, APictureRefusedByItsNameIsNeverRead) {
  TTempWorkDir dir;
  std::filesystem::create_directory(dir.Path() / "sub");
  dir.Write("secret.txt", std::string(1000, 's'));
  const std::string absolute = (dir.Path() / "secret.txt").string();
  for (const std::string& name : {std::string("secret.txt"), absolute, std::string("sub/../secret.txt")}) {
    SCOPED_TRACE(name);
    dir.WriteList("width=200\nheight=150\n" + name + "|(s)\n");
    test::TReadCounter reads(dir.Path() / "secret.txt");
    ASSERT_TRUE(reads.Watching());
    TSmiliesBuildReport report;
    EXPECT_FALSE(BuildSmiliesPackage(&report));
    EXPECT_EQ(report.Failure, TSmiliesBuildFailure::PictureKindUnknown);
    EXPECT_EQ(report.Reason, "picture file \"" + name + "\" does not end in \"gif\" or \"jpg\"");
    EXPECT_EQ(reads.Reads(), 0) << "the picture was read";
  }
  dir.WritePicture("a.gif", 10);
  dir.WriteList("width=200\nheight=150\n" + (dir.Path() / "a.gif").string() + "|(a)\n");
  TSmiliesBuildReport report;
  EXPECT_TRUE(BuildSmiliesPackage(&report));
  ASSERT_EQ(report.Warnings.size(), 1u);
  EXPECT_NE(report.Warnings[0].Text.find("it is packed all the same"), std::string::npos);
}

// A value longer than a message quotes whole is cut after 64 characters (a
// character outside the BMP counts once and is never split), then "…" and
// its length; values up to 64 characters are quoted whole, as before.
TEST(BuildReportTest, MessagesQuoteLongValuesCut) {
  const std::string a64(64, 'a');
  const std::string grin = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair once read
  std::string tenGroups;  // each with a smiley, so that none is empty
  for (int i = 1; i <= 10; ++i) tenGroups += "[" + std::to_string(i) + "]\na.gif|(" + std::to_string(i) + ")\n";
  struct Case {
    const char* name;
    std::string lines;    // after the BOM, the width and the height lines
    std::string message;  // the reason, or the only warning when the list builds
  };
  const Case cases[] = {
      {"64 characters stay whole", a64 + "\n",
       "smiley line \"" + a64 + "\" has no \"|\" between picture file name and code"},
      {"a 5 MB value", "[" + std::string(5 << 20, 'g') + "]\n",
       "group name \"" + std::string(64, 'g') +
           "\u2026\" (5242880 characters) has 5242880 characters, at most 16 are allowed"},
      {"a character outside the BMP counts once", "x" + std::string(62, 'a') + grin + "|(x)\n",
       "picture file \"x" + std::string(62, 'a') + grin + "\" does not end in \"gif\" or \"jpg\""},
      {"cut after a pair, never inside it", std::string(63, 'a') + grin + "b.gif|(x)\n",
       "picture file \"" + std::string(63, 'a') + grin + "\u2026\" (69 characters) not found"},
      {"escapes count as one character", std::string(70, '\x01') + "b.gif(x)\n",
       "smiley line \"" +
           [] {
             std::string escaped;
             for (int i = 0; i < 64; ++i) escaped += "\\x01";
             return escaped;
           }() +
           "\u2026\" (78 characters) has no \"|\" between picture file name and code"},
      {"a warning quotes its value cut", tenGroups + "[" + std::string(99, 'h') + "]\n",
       "group line \"[" + std::string(63, 'h') +
           "\u2026\" (101 characters) ignored: a list holds at most 10 groups; the smilies below it join group \"10\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTempWorkDir dir;
    dir.WriteList("\xEF\xBB\xBFwidth=200\nheight=150\n" + c.lines);
    dir.WritePicture("a.gif", 1);
    TSmiliesBuildReport report;
    if (BuildSmiliesPackage(&report)) {
      ASSERT_EQ(report.Warnings.size(), 1u);
      EXPECT_EQ(report.Warnings[0].Text, c.message);
    } else {
      EXPECT_EQ(report.Reason, c.message);
    }
  }
}

// File and folder names as the system gives them, bytes that may be no
// UTF-8: quoted whole, a control character or a byte that is no part of a
// character shown by its value, so that the message stays one line and the
// name can be found.
TEST(BuildReportTest, PathsAreQuotedWholeOnOneLine) {
  const std::string long100(100, 'p');
  const struct {
    std::string path;
    std::string quoted;
  } cases[] = {
      {"set/a.gif", "\"set/a.gif\""},
      {"two\nlines/\tx", "\"two\\x0Alines/\\tx\""},
      {"\xD1\xEC/\xD0\x90", "\"\\xD1\\xEC/\xD0\x90\""},  // Windows-1251 bytes, then a UTF-8 letter
      {"cut\xE2\x98", "\"cut\\xE2\\x98\""},                   // a character cut short
      {long100, "\"" + long100 + "\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuotePathForMessage(c.path), c.quoted);
    EXPECT_EQ(EscapePathForMessage(c.path), c.quoted.substr(1, c.quoted.size() - 2));
  }
}

// Past MaxBuildWarnings the rest are counted in one closing warning at the
// first of them; the warnings kept keep their order and line numbers.
TEST(BuildReportTest, WarningsPastTheBoundAreCountedInOne) {
  struct Case {
    int ignoredGroups;    // group lines after the tenth, lines 23 on
    int smileyLines;      // then smiley lines, one past 999 ignored
    std::size_t kept;     // the warnings before the closing one
    std::string closing;  // empty: none
    int closingLine = 0;
  };
  const Case cases[] = {
      {1000, 0, 1000, ""},
      {1001, 0, 1000, "and 1 more warning", 23 + 1000},
      {100000, 0, 1000, "and 99000 more warnings, from here to line 100022", 23 + 1000},
      // The summary of the ignored smiley lines is the one warning too many.
      {1000, 990, 1000, "and 1 more warning", 23 + 1000 + 989},
  };
  // A case that fails stops at its first fault, the next cases still run.
  auto check = [](const Case& c) {
    TTempWorkDir dir;
    std::string list = "width=200\nheight=150\n";  // lines 1-2
    // Ten groups of a smiley each, lines 3-22, so that none is empty; then
    // the group lines past them.
    for (int i = 1; i <= 10; ++i) list += "[g" + std::to_string(i) + "]\na.gif|(g" + std::to_string(i) + ")\n";
    for (int i = 11; i <= 10 + c.ignoredGroups; ++i) list += "[g" + std::to_string(i) + "]\n";
    for (int i = 0; i < c.smileyLines; ++i) list += "a.gif|(" + std::to_string(i) + ")\n";
    dir.WriteList(list);
    dir.WritePicture("a.gif", 1);
    TSmiliesBuildReport report;
    ASSERT_TRUE(BuildSmiliesPackage(&report));
    ASSERT_EQ(report.Warnings.size(), c.kept + (c.closing.empty() ? 0 : 1));
    for (std::size_t i = 0; i < c.kept; ++i) {
      ASSERT_EQ(report.Warnings[i].LineNo, 23 + static_cast<int>(i)) << i;
    }
    EXPECT_EQ(report.Warnings[c.kept - 1].Text,
              "group line \"[g" + std::to_string(10 + c.kept) +
                  "]\" ignored: a list holds at most 10 groups; the smilies below it join group \"g10\"");
    if (c.closing.empty()) return;
    EXPECT_EQ(report.Warnings.back().LineNo, c.closingLine);
    EXPECT_EQ(report.Warnings.back().Text, c.closing);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ignoredGroups) + " ignored group lines, " + std::to_string(c.smileyLines) +
                 " smiley lines");
    check(c);
  }
}

}  // namespace
}  // namespace quorix
