/*
 * Tests the package codec's writers and readers. The writers produce little-endian integers, and
 * byte or UTF-16 text preceded by a count byte and cut at 255 units. Each Take reader removes its
 * value from the front of a string it gets by reference. When there are too few bytes, a reader
 * returns 0 or empty and leaves the string as it was. A final round trip reads the writers' output
 * back in order until nothing remains.
 */
#include "smilies/package_codec.h"

#include <gtest/gtest.h>

#include "tests/smilies/smilies_test_support.h"

namespace quorix {
namespace {

using test::Bytes;

// EncodeByte turns any value outside 0..255 into 0, while EncodeWord keeps the low 16 bits: 70000
// is 0x11170, so it gives 70 11.
TEST(PackageCodecTest, IntegerWriters) {
  struct Case {
    RawByteString encoded;
    RawByteString expected;
  };
  const Case cases[] = {
      {EncodeByte(0), Bytes({0x00})},
      {EncodeByte(255), Bytes({0xFF})},
      {EncodeByte(256), Bytes({0x00})},  // out of range becomes 0, not the low byte
      {EncodeByte(-1), Bytes({0x00})},
      {EncodeByte(300), Bytes({0x00})},
      {EncodeWord(200), Bytes({0xC8, 0x00})},
      {EncodeWord(65535), Bytes({0xFF, 0xFF})},
      {EncodeWord(70000), Bytes({0x70, 0x11})},  // low 16 bits, no range check
      {EncodeWord(-1), Bytes({0xFF, 0xFF})},
      {EncodeInt32(500000), Bytes({0x20, 0xA1, 0x07, 0x00})},
      {EncodeInt32(-1), Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
      {EncodeInt32(INT32_MIN), Bytes({0x00, 0x00, 0x00, 0x80})},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].encoded, cases[i].expected) << "case " << i;
}

// A 300-byte input keeps its first 255 bytes after a count byte of 0xFF, so it encodes the same as
// those 255 bytes alone.
TEST(PackageCodecTest, ShortBytesCutsAt255) {
  EXPECT_EQ(EncodeShortBytes(""), Bytes({0x00}));
  EXPECT_EQ(EncodeShortBytes(std::string("\0\x01", 2)), Bytes({0x02, 0x00, 0x01}));
  RawByteString input;
  for (int i = 0; i < 300; ++i) input += static_cast<char>(i);
  const RawByteString encoded = EncodeShortBytes(input);
  ASSERT_EQ(encoded.size(), 256u);
  EXPECT_EQ(encoded[0], '\xFF');
  EXPECT_EQ(encoded.substr(1), input.substr(0, 255));
  EXPECT_EQ(EncodeShortBytes(input.substr(0, 255)), encoded);
}

// The count is in UTF-16 code units, each written as two little-endian bytes; the emoji is two
// units (3D D8, 00 DE), so the count is 3.
TEST(PackageCodecTest, ShortTextStoresRawCodeUnits) {
  EXPECT_EQ(EncodeShortText(u"0"), Bytes({0x01, 0x30, 0x00}));
  EXPECT_EQ(EncodeShortText(u""), Bytes({0x00}));
  EXPECT_EQ(EncodeShortText(u"\u0416\U0001F600"), Bytes({0x03, 0x16, 0x04, 0x3D, 0xD8, 0x00, 0xDE}));
  const RawByteString long300 = EncodeShortText(UnicodeString(300, u'a'));
  // 300 units are cut to 255, giving 1 + 255 × 2 = 511 bytes.
  ASSERT_EQ(long300.size(), 511u);
  EXPECT_EQ(long300[0], '\xFF');
  // The cut counts code units: a pair straddling unit 255 loses its low half.
  UnicodeString straddling(254, u'a');
  straddling += u"\U0001F600";
  const RawByteString cut = EncodeShortText(straddling);
  ASSERT_EQ(cut.size(), 511u);
  // 254 units of 'a' end at byte 508, so bytes 509 and 510 hold unit 255, the high surrogate D83D.
  EXPECT_EQ(cut.substr(509), Bytes({0x3D, 0xD8}));
}

// Each reader runs on a copy, and the test checks both the value returned and the bytes left; an
// empty input to TakeByte also gives 0.
TEST(PackageCodecTest, IntegerReadersTakeFromTheFront) {
  struct Case {
    RawByteString input;
    int (*take)(RawByteString&);
    int expected;
    RawByteString rest;
  };
  // Wrapped so TakeInt32 fits the table's int-returning function pointer.
  auto takeInt32 = [](RawByteString& s) { return static_cast<int>(TakeInt32(s)); };
  const Case cases[] = {
      {Bytes({}), TakeByte, 0, Bytes({})},
      {Bytes({0xFE, 0x01}), TakeByte, 254, Bytes({0x01})},
      {Bytes({0x07}), TakeWord, 0, Bytes({0x07})},  // too short: nothing removed
      {Bytes({0xFF, 0xFF, 0x09}), TakeWord, 65535, Bytes({0x09})},
      {Bytes({0x01, 0x02, 0x03}), takeInt32, 0, Bytes({0x01, 0x02, 0x03})},
      {Bytes({0xFF, 0xFF, 0xFF, 0xFF}), takeInt32, -1, Bytes({})},
      {Bytes({0x20, 0xA1, 0x07, 0x00, 0x55}), takeInt32, 500000, Bytes({0x55})},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    RawByteString s = cases[i].input;
    EXPECT_EQ(cases[i].take(s), cases[i].expected) << "case " << i;
    EXPECT_EQ(s, cases[i].rest) << "case " << i;
  }
}

// A text of count n needs 1 + 2n bytes; when fewer are there, nothing is removed and an empty text
// is returned.
TEST(PackageCodecTest, TakeShortText) {
  struct Case {
    RawByteString input;
    UnicodeString expected;
    RawByteString rest;
  };
  const Case cases[] = {
      {Bytes({}), u"", Bytes({})},
      {Bytes({0x03, 0x41, 0x00, 0x42, 0x00}), u"", Bytes({0x03, 0x41, 0x00, 0x42, 0x00})},  // 7 needed
      {Bytes({0x00, 0x7F}), u"", Bytes({0x7F})},  // an empty text still takes its count byte
      {Bytes({0x02, 0x41, 0x00, 0x16, 0x04, 0x99}), u"A\u0416", Bytes({0x99})},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    RawByteString s = cases[i].input;
    EXPECT_EQ(TakeShortText(s), cases[i].expected) << "case " << i;
    EXPECT_EQ(s, cases[i].rest) << "case " << i;
  }
}

// A lone byte is too short for the length word and is left. Otherwise the word is removed and up
// to that many following bytes are taken, fewer when the string ends first.
TEST(PackageCodecTest, TakeBlock) {
  struct Case {
    RawByteString input;
    RawByteString expected;
    RawByteString rest;
  };
  const Case cases[] = {
      {Bytes({0x05}), Bytes({}), Bytes({0x05})},
      {Bytes({0x05, 0x00, 0xAA, 0xBB}), Bytes({0xAA, 0xBB}), Bytes({})},  // short: what there is
      {Bytes({0x00, 0x00, 0x7F}), Bytes({}), Bytes({0x7F})},
      {Bytes({0x02, 0x00, 0xAA, 0xBB}), Bytes({0xAA, 0xBB}), Bytes({})},  // L = n + 2
      {Bytes({0x01, 0x00, 0xAA, 0xBB}), Bytes({0xAA}), Bytes({0xBB})},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    RawByteString s = cases[i].input;
    EXPECT_EQ(TakeBlock(s), cases[i].expected) << "case " << i;
    EXPECT_EQ(s, cases[i].rest) << "case " << i;
  }
}

// Each reader takes exactly the bytes its writer produced, so reading in writing order empties the
// string.
TEST(PackageCodecTest, WritersAndReadersAgree) {
  RawByteString s = EncodeWord(12345) + EncodeShortText(u"код") + EncodeInt32(-7) + EncodeByte(9);
  EXPECT_EQ(TakeWord(s), 12345);
  EXPECT_EQ(TakeShortText(s), u"код");
  EXPECT_EQ(TakeInt32(s), -7);
  EXPECT_EQ(TakeByte(s), 9);
  EXPECT_TRUE(s.empty());
}

}  // namespace
}  // namespace quorix
