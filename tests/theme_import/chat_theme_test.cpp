// Reading a chat client's smiley theme file.

#include <gtest/gtest.h>

#include <string>

#include "theme_import/chat_theme.h"

namespace quorix {
namespace {

using tool::ParseChatTheme;
using tool::TChatTheme;

// Lists the smilies' file names in parse order, as UTF-8, so that one comparison covers which
// lines were taken.
std::vector<std::string> Files(const TChatTheme& theme) {
  std::vector<std::string> files;
  for (const auto& s : theme.Smilies) files.push_back(Utf16ToUtf8(s.File));
  return files;
}

// The [MSN] section comes first and [Yahoo] comes last, yet only [default] is read. Header keys
// and the line before [MSN] are not smilies, a comment line and a blank line are skipped, and a
// file with no code is dropped.
TEST(ChatThemeTest, ReadsTheDefaultSectionWhereverItStands) {
  const TChatTheme theme = ParseChatTheme(
      "Name=Round Faces\r\nDescription=Some\r\nIcon=smile.png\r\nAuthor=Me\r\n"
      "header.png :not-a-smiley:\r\n"
      "[MSN]\r\nsmile.png (msn)\r\n"
      "[default]\r\n"
      "# a comment\r\n"
      "\r\n"
      "  smile.png\t:-)   :)\r\n"
      "! secret.png :secret:\r\n"
      "!wink.png ;-)\r\n"
      "nocode.png\r\n"
      "[Yahoo]\r\nyahoo.png :y:\r\n");
  EXPECT_EQ(Utf16ToUtf8(theme.Name), "Round Faces");
  ASSERT_EQ(Files(theme), (std::vector<std::string>{"smile.png", "secret.png", "wink.png"}));
  EXPECT_EQ(theme.Smilies[0].Codes, (std::vector<UnicodeString>{u":-)", u":)"}));
  // The count is one-based over every line of the input, header lines included: "  smile.png" is
  // the eleventh.
  EXPECT_EQ(theme.Smilies[0].LineNo, 11);
  EXPECT_FALSE(theme.Smilies[0].Hidden);
  // A leading "!" hides a smiley whether or not a space follows it.
  EXPECT_TRUE(theme.Smilies[1].Hidden);
  EXPECT_EQ(theme.Smilies[1].Codes, (std::vector<UnicodeString>{u":secret:"}));
  EXPECT_TRUE(theme.Smilies[2].Hidden);
  EXPECT_EQ(theme.Smilies[2].Codes, (std::vector<UnicodeString>{u";-)"}));
}

// With no [default] section only [ICQ], the first one, is read.
TEST(ChatThemeTest, WithoutADefaultSectionTheFirstIsRead) {
  const TChatTheme theme = ParseChatTheme("Name=X\n[ICQ]\na.png :a:\n[MSN]\nb.png :b:\n");
  EXPECT_EQ(Files(theme), (std::vector<std::string>{"a.png"}));
}

TEST(ChatThemeTest, NothingBeforeTheFirstSectionIsASmiley) {
  EXPECT_TRUE(ParseChatTheme("Name=X\nsmile.png :-)\n").Smilies.empty());
  // Empty input yields no smilies rather than failing.
  EXPECT_TRUE(ParseChatTheme("").Smilies.empty());
}

TEST(ChatThemeTest, TextThatIsNotUtf8IsLatin1) {
  // "Café" in UTF-8 with a byte-order mark, and in Latin-1.
  EXPECT_EQ(ParseChatTheme("\xEF\xBB\xBFName=Caf\xC3\xA9\n[default]\n").Name, u"Caf\u00E9");
  // "\xE9" alone is invalid UTF-8, so the whole text falls back to Latin-1, and the smiley codes
  // are decoded the same way.
  EXPECT_EQ(ParseChatTheme("Name=Caf\xE9\n[default]\ns.png \xE9t\xE9\n").Name, u"Caf\u00E9");
  EXPECT_EQ(ParseChatTheme("Name=Caf\xE9\n[default]\ns.png \xE9t\xE9\n").Smilies.at(0).Codes.at(0), u"\u00E9t\u00E9");
  // An overlong form is no UTF-8.
  EXPECT_EQ(tool::DecodeThemeText("\xC0\xAF"), u"\u00C0\u00AF");
}

}  // namespace
}  // namespace quorix
