// The rules the builder's warnings judge a list by.

#include "smilies/list_risks.h"

#include <gtest/gtest.h>

#include "platform/testing/settings.h"
#include "smilies/package_builder.h"
#include "tests/support/scoped_state.h"
#include "tests/support/temp_dir.h"

namespace quorix {
namespace {

class ListRisksTest : public ::testing::Test {
 protected:
  void SetUp() override { SetSystemCodePage(1251); }
  void TearDown() override { SetSystemCodePage(0); }
};

TEST_F(ListRisksTest, PicturePlaceJudgesTheNameAsWritten) {
  const struct {
    std::u16string_view name;
    TPicturePlace place;
  } cases[] = {
      {u"a.gif", ppInSetFolder},          {u"pics/a.gif", ppInSetFolder},
      {u"pics/../a.gif", ppInSetFolder},  {u"./a.gif", ppInSetFolder},
      {u"/home/me/a.gif", ppAbsolutePath}, {u"../a.gif", ppClimbsOut},
      {u"pics/../../a.gif", ppClimbsOut}, {u"./../a.gif", ppClimbsOut},
      {u"..a.gif", ppInSetFolder},        {u"..\\a.gif", ppInSetFolder},  // one odd name here, not a folder
  };
  for (const auto& c : cases) EXPECT_EQ(PicturePlace(c.name), c.place) << Utf16ToUtf8(c.name);
}

TEST_F(ListRisksTest, CharactersOutsideTheCodePageEachOnceInOrder) {
  EXPECT_EQ(CharactersOutsideCodePage(u"Смайлы ёЁ №"), u"");
  EXPECT_EQ(CharactersOutsideCodePage(u"a☺b♥c☺"), u"☺♥");
  EXPECT_EQ(CharactersOutsideCodePage(u"x\U0001F600y"), u"\U0001F600");  // a pair is one character
  SetSystemCodePage(1252);
  EXPECT_EQ(CharactersOutsideCodePage(u"Жé"), u"Ж");
}

TEST_F(ListRisksTest, Utf8ReadInCodePageNeedsValidUtf8WithNonAsciiAndNoMark) {
  const std::string utf8 = "[\xD0\x90]";  // "[А]"
  EXPECT_TRUE(IsUtf8ReadInCodePage(utf8, TextFileEncoding::Ansi));
  EXPECT_FALSE(IsUtf8ReadInCodePage(utf8, TextFileEncoding::Utf8));
  EXPECT_FALSE(IsUtf8ReadInCodePage("width=200", TextFileEncoding::Ansi));
  EXPECT_FALSE(IsUtf8ReadInCodePage("[\xC0]", TextFileEncoding::Ansi));  // "[А]" in Windows-1251
  // A system code page of UTF-8 reads it as meant.
  SetSystemCodePage(CP_UTF8);
  EXPECT_FALSE(IsUtf8ReadInCodePage(utf8, TextFileEncoding::Ansi));
}

// A code page the platform cannot convert would read every list as empty:
// the build says why instead, before it reads the list at all.
TEST_F(ListRisksTest, AnUnknownCodePageIsSaidSo) {
  EXPECT_EQ(UnknownCodePageReason(), "");
  test::TempDir dir;
  test::ScopedWorkingDirectory inDir(dir.Path());
  dir.Write("Smilies_serv.txt", "width=200\nheight=150\n[A]\n");
  SetSystemCodePage(99999);
  const std::string reason = "QUORIX_CODEPAGE names code page 99999, which is unknown here: no list can be read in it";
  EXPECT_EQ(UnknownCodePageReason(), reason);
  TSmiliesBuildReport report;
  EXPECT_FALSE(BuildSmiliesPackage(&report));
  EXPECT_EQ(report.Failure, TSmiliesBuildFailure::ListUnreadable);
  EXPECT_EQ(report.Reason, reason);
}

// Each line as the file holds it; what the builder reads as its code, and why
// that is not what was written. A mark per change: c comment, s spaces,
// < a control character first, > one last, ( or [ the opening bracket
// missing, ) or ] the closing one, n no delimiters, e empty.
TEST_F(ListRisksTest, CodeChangesSayWhyTheCodeReadIsNotTheCodeWritten) {
  const struct {
    std::u16string_view line;
    std::u16string_view written;
    std::string changes;
  } cases[] = {
      // As meant: any pair of brackets, or one sign on both ends.
      {u"a.gif|(:-))", u"(:-))", ""},
      {u"a.gif|[:-)]", u"[:-)]", ""},
      {u"a.gif|<3>", u"<3>", ""},
      {u"a.gif|*x*", u"*x*", ""},
      {u"a.gif | (x)  // a comment after the code", u"(x)", ""},
      {u"a.gif|(x)//no space before it", u"(x)", ""},
      {u"a.gif|(>:()", u"(>:()", ""},
      // Slips.
      {u"cool.gif|8-)", u"8-)", "("},
      {u"a.gif|:-) // a comment", u":-)", "("},
      {u"a.gif|(abc)def", u"(abc)def", ")"},
      {u"a.gif|[x)", u"[x)", "("},
      {u"a.gif|:-D", u":-D", "n"},
      {u"a.gif|xabcx", u"xabcx", "n"},
      {u"a.gif|x", u"x", "ne"},
      {u"a.gif|", u"", "ne"},
      {u"a.gif|()", u"()", "e"},
      {u"a.gif|(very sad)", u"(very sad)", "s"},
      {u"a.gif|( x )", u"( x )", "s"},
      {u"a.gif|\t(x)", u"\t(x)", "<"},
      {u"a.gif|(x)\t", u"(x)\t", ">"},
      {u"a.gif|\t:-)", u"\t:-)", "<("},
      {u"a.gif|(http://x)", u"(http://x)", "c"},
      {u"a.gif|(http://x) // a link", u"(http://x) // a link", "c"},
      {u"a.gif|//x", u"//x", "ce"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.line));
    const TCodeChanges changes = CodeChanges(c.line);
    std::string marks;
    if (changes.CommentCut) marks += 'c';
    if (changes.SpacesRemoved) marks += 's';
    if (changes.OpeningControl != 0) marks += '<';
    if (changes.ClosingControl != 0) marks += '>';
    if (changes.MissingOpening != 0) marks += static_cast<char>(changes.MissingOpening);
    if (changes.MissingClosing != 0) marks += static_cast<char>(changes.MissingClosing);
    if (changes.NoDelimiters) marks += 'n';
    if (changes.Empty) marks += 'e';
    EXPECT_EQ(marks, c.changes);
    EXPECT_EQ(changes.Any(), !c.changes.empty());
    if (!c.changes.empty()) {
      EXPECT_EQ(changes.Written, c.written);
    }
  }
  EXPECT_FALSE(CodeChanges(u"no bar here").Any());
}

TEST_F(ListRisksTest, SimilarFileNameFindsTheFileANameMissedByCaseOrBackslash) {
  test::TempDir dir;
  dir.Write("Cool.GIF", "x");
  dir.Write("Pics/Sad.gif", "x");
  dir.Write("Pics/Folder.gif/inside", "x");
  const test::ScopedWorkingDirectory inside(dir.Path());
  EXPECT_EQ(SimilarFileName(u"cool.gif"), u"Cool.GIF");
  EXPECT_EQ(SimilarFileName(u"pics\\sad.gif"), u"Pics/Sad.gif");
  EXPECT_EQ(SimilarFileName(u"Pics\\Sad.gif"), u"Pics/Sad.gif");
  EXPECT_EQ(SimilarFileName(u"pics/SAD.GIF"), u"Pics/Sad.gif");
  EXPECT_EQ(SimilarFileName(u"missing.gif"), u"");
  EXPECT_EQ(SimilarFileName(u"pics/folder.gif"), u"");  // a folder is no picture
  EXPECT_EQ(SimilarFileName(u"Cool.GIF"), u"");         // the name as it is: nothing else to mean
}

}  // namespace
}  // namespace quorix
