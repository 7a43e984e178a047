/*
 * Tests for the text helpers: code-page conversion both ways, UTF-8 decoding and validity, case
 * mapping, integer parsing, stepping back over character clusters, and finding a text's strong
 * direction. Each test runs a table of inputs through the functions and checks the exact results.
 * No test depends on another. The default code page test relies on the environment the runner
 * leaves unset.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace quorix {
namespace {

TEST(CodePageTest, Cp1251RoundTripsCyrillic) {
  const UnicodeString text = u"Привет, мир!";
  const AnsiString ansi = UnicodeToAnsi(text, 1251);
  // Equal sizes show that every character of this text has one byte in the single-byte page 1251,
  // one byte per UTF-16 unit.
  ASSERT_EQ(ansi.size(), text.size());
  EXPECT_EQ(static_cast<unsigned char>(ansi[0]), 0xCF);  // П
  EXPECT_EQ(AnsiToUnicode(ansi, 1251), text);
}

TEST(CodePageTest, UnmappableCharactersBecomeTheDefaultCharacter) {
  // A CJK character and a supplementary character (one surrogate pair) each
  // become one "?".
  EXPECT_EQ(UnicodeToAnsi(u"a\u4E2Db\U0001F600c", 1251), "a?b?c");
  // Page 1252 has no byte for this Cyrillic letter, so it falls back to "?" just as characters
  // outside 1251 do.
  EXPECT_EQ(UnicodeToAnsi(u"\u0416", 1252), "?");
}

TEST(CodePageTest, SystemCodePageDefaultsTo1251) {
  // The test runner does not set QUORIX_CODEPAGE.
  EXPECT_EQ(SystemCodePage(), 1251);
  // With no page given, AnsiToUnicode uses SystemCodePage(), so byte 0xC0 decodes as it does in
  // 1251.
  EXPECT_EQ(AnsiToUnicode("\xC0"), u"\u0410");
}

// An unsupported page gives an empty result, not a string of default characters.
TEST(CodePageTest, UnknownCodePageConvertsNothing) {
  EXPECT_FALSE(IsCodePageSupported(99999));
  EXPECT_EQ(UnicodeToAnsi(u"abc", 99999), "");
  // The supported page is checked next to the unsupported one, so a stub that rejects every page
  // would still fail here.
  EXPECT_TRUE(IsCodePageSupported(1252));
}

TEST(CodePageTest, MultiByteCodePagesGoThroughIconv) {
  const UnicodeString text = u"\u65E5\u672C";
  const AnsiString sjis = UnicodeToAnsi(text, 932);
  // Each of the two characters takes two bytes in page 932, which gives four bytes in all.
  EXPECT_EQ(sjis.size(), 4u);
  EXPECT_EQ(AnsiToUnicode(sjis, 932), text);
}

// Code pages known by names of their own rather than "CP" and the number (the
// ISO 8859 parts, the Mac pages, some without a converter of iconv's), and
// the pages whose converters hold a letter back for the marks that may
// follow it: each byte string decodes, and encodes back, whole.
TEST(CodePageTest, DecodesCodePagesByTheirOwnNames) {
  // Bytes and Text are the two sides of one conversion, and each row is checked in both
  // directions.
  const struct {
    int CodePage;
    std::string_view Bytes;
    std::u16string_view Text;
  } cases[] = {
      {1255, "\xF9\xEC\xE5\xED", u"\u05E9\u05DC\u05D5\u05DD"},
      {1258, "Vi\xEA\xF2t", u"Vi\u00EA\u0323t"},
      {1258, "<p>", u"<p>"},
      {28593, "\xA1\xFD", u"\u0126\u016D"},
      {28606, "\xAA\xBA", u"\u0218\u0219"},
      {10000, "\x8E\x8A", u"\u00E9\u00E4"},
      {10029, "\x88", u"\u0105"},
      {10081, "\xDA\xDB", u"\u011E\u011F"},
      {10006, "\xE1\xE2", u"\u03B1\u03B2"},
      {50220, "\x1B$B$3\x1B(B", u"\u3053"},
  };
  // Among the rows, the 1258 one decodes a letter followed by a combining mark (U+0323), which is
  // the held-back case. The "<p>" row checks that plain ASCII passes through such a converter
  // whole.
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiToUnicode(c.Bytes, c.CodePage), c.Text) << c.CodePage;
    EXPECT_EQ(UnicodeToAnsi(c.Text, c.CodePage), c.Bytes) << c.CodePage;
  }
}

TEST(Utf8Test, RoundTripAndInvalidInput) {
  const UnicodeString text = u"a\u00E9\u0416\u4E2D\U0001F600";
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
  // One invalid byte becomes one U+FFFD, and the bytes around it still decode.
  EXPECT_EQ(Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
  // A sequence cut short yields one replacement per byte left over, here two.
  EXPECT_EQ(Utf8ToUtf16("\xE2\x82"), u"\uFFFD\uFFFD");  // cut short
  // A lone surrogate encodes as the UTF-8 of U+FFFD, so the output is always valid UTF-8.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Utf8Test, ValidityIsThatOfTheDecoder) {
  const struct {
    std::string_view bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"width=200", true},
      {"\xD0\x90\xD0\xBD\xD0\xB8", true},          // "Ани"
      {"\xF0\x9F\x98\x80", true},                    // U+1F600
      {"\xCF\xF0\xE8\xE2\xE5\xF2", false},         // "Привет" in Windows-1251
      {"\xD0", false},                                  // cut short
      {"\x80", false},                                  // a stray continuation byte
      {"\xC0\xAF", false},                             // overlong "/"
      {"\xED\xA0\x80", false},                        // a surrogate
      {"\xF4\x90\x80\x80", false},                   // beyond U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(std::string(c.bytes));
    // Valid exactly when decoding replaces nothing (none of these holds U+FFFD itself).
    EXPECT_EQ(Utf8ToUtf16(c.bytes).find(u'\uFFFD') == UnicodeString::npos, c.valid);
  }
}

TEST(CaseTest, AsciiLatinAndCyrillic) {
  // Both Latin-1 and Cyrillic letters change case. The "=" and ASCII letters show that the mapping
  // is not limited to one range.
  EXPECT_EQ(LowerCase(u"WiDTH=Ж\u00C9"), u"width=ж\u00E9");
  EXPECT_EQ(UpperCase(u"gif\u0451"), u"GIF\u0401");
}

TEST(StrToIntTest, AcceptsOptionalSignAndDigitsOnly) {
  struct Case {
    std::u16string text;
    bool ok;
    int value;
  };
  // The -2147483648 row spells its expected value as -2147483647 - 1 because 2147483648 does not
  // fit in an int. The rows just above and below that limit check for overflow in both directions.
  const Case cases[] = {
      {u"200", true, 200},   {u"-5", true, -5},  {u"+7", true, 7},
      {u"", false, 0},       {u"-", false, 0},   {u"abc", false, 0},
      {u"12a", false, 0},    {u" 1", false, 0},  {u"2147483647", true, 2147483647},
      {u"2147483648", false, 0}, {u"-2147483648", true, -2147483647 - 1},
      {u"99999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    int v = 0;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << Utf16ToUtf8(c.text);
    // The value is checked only on success, so what TryStrToInt leaves in v on failure is not
    // fixed here.
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
}

}  // namespace
}  // namespace quorix

namespace quorix {
namespace {

// CharPrevPos(text, pos) returns the start of the cluster that ends at pos. A pos past the end
// counts as the end, as the "past the end" row shows (9 gives 1). A pos inside a surrogate pair
// steps to the pair's start. The 5000-unit rows check that the boundary is still found far into a
// long text.
TEST(PreviousCharacterTest, NeverSplitsWhatReadsAsOneCharacter) {
  const struct {
    const char* name;
    std::u16string text;
    int pos;
    int expected;
  } cases[] = {
      {"start", u"ab", 0, 0},
      {"plain letter", u"ab", 2, 1},
      {"past the end", u"ab", 9, 1},
      {"base with two marks", u"ae\u0301\u0302", 4, 1},
      {"surrogate pair", u"a\U0001F600", 3, 1},
      {"inside a pair", u"a\U0001F600", 2, 1},
      {"Arabic letter with a mark outside the old table", u"\u0628\u0656", 2, 0},
      {"Arabic letter with shadda and fatha", u"\u0645\u0651\u064E", 3, 0},
      {"Hebrew letter with points", u"\u05E9\u05C1\u05B8", 3, 0},
      {"Devanagari conjunct", u"\u0928\u0915\u094D\u0937", 4, 1},
      {"Devanagari conjunct with a vowel sign", u"\u0915\u094D\u0937\u093F", 4, 0},
      {"two conjoined viramas", u"\u0938\u094D\u0924\u094D\u0930", 5, 0},
      {"zero width joiner sequence", u"x\U0001F469\u200D\U0001F4BB", 6, 1},
      {"Hangul jamo syllable", u"\u1100\u1161\u11A8", 3, 0},
      {"virama before a space", u"\u0915\u094D ", 3, 2},
      {"Devanagari vowel letter after a virama", u"\u0915\u094D\u0905", 3, 0},
      {"Sinhala consonant after al-lakuna", u"\u0D9A\u0DCA\u0DC2", 3, 0},
      {"Thai consonant after phinthu", u"\u0E01\u0E3A\u0E02", 3, 0},
      {"Cyrillic letters", u"\u0436\u0436\u0436", 2, 1},
      {"letter before its mark", u"ae\u0301", 2, 1},
      {"Cyrillic letter before its breve", u"\u0438\u0306x", 1, 0},
      {"carriage return with its line feed", u"a\r\n", 3, 1},
      {"Arabic number sign prepended to a digit", u"\u06001", 2, 0},
      {"digit after a prepended sign, before a letter", u"\u06001a", 2, 0},
      {"conjunct at the end of a long paragraph", std::u16string(5000, u'\uFFFD') + u"\u0928\u0915\u094D\u0937", 5004,
       5001},
      {"marks at the end of a long paragraph", std::u16string(5000, u'\uFFFD') + u"e\u0301\u0302", 5003, 5000},
  };
  // The case name is printed on failure, because many rows share similar texts.
  for (const auto& c : cases) EXPECT_EQ(CharPrevPos(c.text, c.pos), c.expected) << c.name;
}

// The cluster starts of a whole text are those the previous character steps back to.
TEST(PreviousCharacterTest, ClusterStartsAreWhereThePreviousCharacterStepsBackTo) {
  const std::u16string texts[] = {
      u"ae\u0301\u0302 a\U0001F600 \u0645\u0651\u064E \u0928\u0915\u094D\u0937\u093F x\U0001F469\u200D\U0001F4BB a\r\n",
      u"\u0938\u094D\u0924\u094D\u0930 \u1100\u1161\u11A8 \u06001a \u0915\u094D ",
      u"\u0915\u094D\u0905 \u0D9A\u0DCA\u0DC2 \u0E01\u0E3A\u0E02",
  };
  for (const std::u16string& text : texts) {
    std::vector<bool> starts;
    ClusterStarts(text, starts);
    // There are size + 1 slots, one for each position, including the end, which always starts a
    // cluster.
    std::vector<bool> expected(text.size() + 1, false);
    expected.back() = true;
    // Walking back from the end with CharPrevPos marks each cluster start and reaches 0 last, so
    // position 0 is always marked. ClusterStarts must give exactly this vector.
    for (int pos = static_cast<int>(text.size()); pos > 0;) {
      pos = CharPrevPos(text, pos);
      expected[static_cast<std::size_t>(pos)] = true;
    }
    EXPECT_EQ(starts, expected);
  }
}

TEST(Text, StrongDirectionIsThatOfTheFirstLetter) {
  const struct {
    const char16_t* text;
    TTextDirection expected;
  } cases[] = {
      {u"", TTextDirection::Neutral},
      {u" 12, .", TTextDirection::Neutral},
      {u"abc \u05E9", TTextDirection::LeftToRight},
      {u"\u0416", TTextDirection::LeftToRight},
      {u"(12) \u05E9\u05DC abc", TTextDirection::RightToLeft},
      {u"\u0639\u0631\u0628\u064A.", TTextDirection::RightToLeft},
      {u"\U00010900", TTextDirection::RightToLeft},  // Phoenician, beyond the first plane
      {u"\u4E2D", TTextDirection::LeftToRight},
      // What an isolate holds does not count, nested or left open; an
      // embedding or override control is no letter of either direction.
      {u"\u2066Quorix\u2069 \u0647\u0648 \u0639\u0627\u0631\u0636", TTextDirection::RightToLeft},
      {u"\u2067\u2066ab\u2069\u05E9\u2069 x", TTextDirection::LeftToRight},
      {u"\u2068abc", TTextDirection::Neutral},
      {u"\u2069abc", TTextDirection::LeftToRight},
      {u"\u202D\u0647\u0648\u202C", TTextDirection::RightToLeft},
      {u"\u202Eabc\u202C", TTextDirection::LeftToRight},
      {u"\u202B\u202C", TTextDirection::Neutral},
  };
  // Each row's text is printed as UTF-8 on failure.
  for (const auto& c : cases) EXPECT_EQ(StrongDirection(c.text), c.expected) << Utf16ToUtf8(c.text);
}

}  // namespace
}  // namespace quorix
