/*
 * Tests the per-line helpers of the list reader: cleaning a line of its comment and spaces,
 * keeping the user's line numbers while dropping lines that clean to nothing, telling group lines
 * from other lines, and splitting a smiley line at its bar into a picture name and a code.
 */
#include "smilies/list_file.h"

#include <gtest/gtest.h>

namespace quorix {
namespace {

TEST(ListFileTest, CleaningCutsCommentsAndRemovesSpaces) {
  struct Case {
    UnicodeString line;
    UnicodeString cleaned;
  };
  // Tabs and other control characters stay in a line that has no comment and are trimmed only once
  // a "//" is cut, as the pairs of cases show.
  const Case cases[] = {
      {u"width = 200 // panel size", u"width=200"},
      {u"  big smile.gif | (x)  ", u"bigsmile.gif|(x)"},
      {u"\ta.gif|(x)\t", u"\ta.gif|(x)\t"},  // tabs survive without a comment
      {u"\ta.gif|(x)\t//c", u"a.gif|(x)"},   // the comment trim takes them
      {u"a.gif|(x)\x01 //", u"a.gif|(x)"},   // and every other control character
      {u"a.gif|(x y)", u"a.gif|(xy)"},
      {u"// only a comment", u""},
      {u"\t", u"\t"},
      {u"a//b//c", u"a"},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanListLine(c.line), c.cleaned) << Utf16ToUtf8(c.line);
}

TEST(ListFileTest, CleanedLinesKeepTheirLineNumbers) {
  const std::vector<UnicodeString> raw = {u"width=200", u"", u"// c", u"height=150", u"  ", u"a b.gif|(x) // c"};
  // A line that cleans to nothing is dropped, whether it is blank, only spaces or only a comment,
  // so three of the six lines remain.
  const auto lines = CleanListLines(raw);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].LineNo, 1);
  EXPECT_EQ(lines[1].LineNo, 4);
  EXPECT_EQ(lines[2].LineNo, 6);
  EXPECT_EQ(lines[2].Text, u"ab.gif|(x)");
  // Written keeps the spaces the user typed and loses only the comment, for messages that quote
  // the line as written.
  EXPECT_EQ(lines[2].Written, u"a b.gif|(x)");
}

TEST(ListFileTest, GroupLines) {
  EXPECT_TRUE(IsGroupLine(u"[]"));
  EXPECT_EQ(GroupLineName(u"[]"), u"");
  EXPECT_TRUE(IsGroupLine(u"[a]"));
  EXPECT_EQ(GroupLineName(u"[Смайлы]"), u"Смайлы");
  EXPECT_FALSE(IsGroupLine(u"["));
  EXPECT_FALSE(IsGroupLine(u"]"));
  EXPECT_FALSE(IsGroupLine(u"[a"));
  EXPECT_FALSE(IsGroupLine(u"a]"));
}

TEST(ListFileTest, SmileyLineParts) {
  struct Case {
    UnicodeString line;
    bool hasBar;
    UnicodeString fileName;
    UnicodeString code;
  };
  // The code is whatever follows the first bar with its first and last character dropped, so
  // "(abc)def" gives "abc)de", "x|y|" gives "|y", and a single "(" gives an empty code.
  const Case cases[] = {
      {u"a.gif|(x)", true, u"a.gif", u"x"},
      {u"smile.gif|(abc)def", true, u"smile.gif", u"abc)de"},
      {u"a.gif|(:-))", true, u"a.gif", u":-)"},
      {u"a.gif|x|y|", true, u"a.gif", u"|y"},
      {u"a.gif|()", true, u"a.gif", u""},
      {u"a.gif|(", true, u"a.gif", u""},
      {u"a.gif|", true, u"a.gif", u""},
      {u"|(x)", true, u"", u"x"},
      {u"a.gif", false, u"", u""},
  };
  for (const auto& c : cases) {
    const TSmileyLineParts parts = SplitSmileyLine(c.line);
    EXPECT_EQ(parts.HasBar, c.hasBar) << Utf16ToUtf8(c.line);
    EXPECT_EQ(parts.FileName, c.fileName) << Utf16ToUtf8(c.line);
    EXPECT_EQ(parts.Code, c.code) << Utf16ToUtf8(c.line);
  }
}

}  // namespace
}  // namespace quorix
