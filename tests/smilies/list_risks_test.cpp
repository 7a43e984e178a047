// The rules the builder's warnings judge a list by.

#include "smilies/list_risks.h"

#include <gtest/gtest.h>

#include "platform/testing/settings.h"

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

}  // namespace
}  // namespace quorix
