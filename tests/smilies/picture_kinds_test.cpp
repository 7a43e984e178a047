// The table of picture kinds: which file names pick a kind, what the kinds
// are called, and which bytes start a file of each.
#include "smilies/picture_kinds.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"

namespace quorix {
namespace {

TEST(PictureKindsTest, KindFromTheLastThreeCharactersOfTheName) {
  const struct {
    std::u16string name;
    int kind;
  } cases[] = {
      {u"smile.GIF", PictureKindGIF},
      {u"dir/x.Jpg", PictureKindJPEG},
      {u"gif", PictureKindGIF},
      {u"xgif", PictureKindGIF},  // no dot needed: only three characters count
      {u"x.jpeg", -1},
      {u"x.png", -1},
      {u"if", -1},
      {u"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(PictureKindOf(c.name), c.kind) << Utf16ToUtf8(c.name);
}

TEST(PictureKindsTest, EachNumberNamesOneKind) {
  const struct {
    int number;
    const char* name;
    const char* extension;
  } cases[] = {
      {PictureKindGIF, "GIF", ".gif"},
      {PictureKindJPEG, "JPEG", ".jpg"},
  };
  ASSERT_EQ(PictureKinds().size(), std::size(cases));
  for (const auto& c : cases) {
    const TPictureKind* kind = FindPictureKind(c.number);
    ASSERT_NE(kind, nullptr) << c.number;
    EXPECT_EQ(kind->Number, c.number);
    EXPECT_STREQ(kind->DisplayName, c.name);
    EXPECT_STREQ(kind->Extension, c.extension);
    // A written set's file name picks the kind back.
    EXPECT_EQ(PictureKindOf(Utf8ToUtf16(std::string("a") + c.extension)), c.number);
  }
  EXPECT_EQ(FindPictureKind(2), nullptr);
  EXPECT_EQ(FindPictureKind(-1), nullptr);
}

TEST(PictureKindsTest, KindFromHowTheFileStarts) {
  const struct {
    std::string bytes;
    int kind;
  } cases[] = {
      {"GIF87a...", PictureKindGIF},
      {"GIF89a", PictureKindGIF},
      {"\xFF\xD8\xFF\xE0", PictureKindJPEG},
      {"GIF8", -1},
      {"\x89PNG\r\n", -1},
      {"", -1},
  };
  for (const auto& c : cases) {
    const TPictureKind* kind = PictureKindOfContent(c.bytes);
    EXPECT_EQ(kind ? kind->Number : -1, c.kind) << c.bytes;
  }
}

TEST(PictureKindsTest, MessagesNameEveryKind) {
  EXPECT_EQ(PictureEndingsText(), "\"gif\" or \"jpg\"");
  EXPECT_EQ(PictureKindNamesText(), "GIF and JPEG");
}

}  // namespace
}  // namespace quorix
