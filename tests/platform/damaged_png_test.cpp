// Damaged PNG files are refused with a reason of our own, and the toolkit's
// PNG decoder never gets to print its errors ("libpng error: ...") on
// standard error.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/graphics.h"
#include "platform/qt/png_crc.h"

namespace quorix {
namespace {

// Packs v into four bytes, most significant first, which is the byte order PNG uses for chunk
// lengths, sizes and CRCs.
std::string BigEndian(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// Builds a PNG chunk: the length counts only the data, and the CRC covers the type and data but
// not the length.
std::string Chunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  const std::uint32_t crc = qt::PngCrc(body.data(), body.data() + body.size());
  return BigEndian(static_cast<std::uint32_t>(data.size())) + body + BigEndian(crc);
}

// A zlib stream of one stored (uncompressed) block, so that each test shows
// the very rows it hands the decoder.
std::string StoredZlib(const std::string& raw) {
  // Adler-32 of the raw bytes, with 65521 as the modulus that zlib's checksum uses; a and b start
  // at 1 and 0.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block records its length in 16 bits, so raw must stay within 65535 bytes; kRows gives
  // n = 8.
  const auto n = static_cast<std::uint16_t>(raw.size());
  // 78 01 is the zlib header, and 01 opens a final stored block; LEN follows low byte first, then
  // its complement NLEN.
  std::string out = "\x78\x01\x01";
  out += {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8), static_cast<char>(~n & 0xFF),
          static_cast<char>((~n >> 8) & 0xFF)};
  // zlib ends with the Adler-32 in big-endian order, b in the high half. For kRows this gives a
  // 19-byte stream: 7 bytes of header and block head, 8 rows, 4 checksum.
  return out + raw + BigEndian(b << 16 | a);
}

// Grey (or another colour type), 8 bits, no interlace.
std::string Header(std::uint32_t width, std::uint32_t height, char colourType = 0) {
  // The IHDR data is 13 bytes, so the chunk is 25 bytes long, which kImageDataAt relies on.
  return Chunk("IHDR", BigEndian(width) + BigEndian(height) + std::string{'\x08', colourType, 0, 0, 0});
}

const std::string kSignature("\x89PNG\r\n\x1A\n", 8);
// Three by two: each row its filter byte (0, none) and three samples.
const std::string kRows = std::string("\0\x10\x20\x30\0\x40\x50\x60", 8);
const std::string kImageData = Chunk("IDAT", StoredZlib(kRows));
const std::string kEnd = Chunk("IEND", "");
const std::string kWhole = kSignature + Header(3, 2) + kImageData + kEnd;
// The 8-byte signature plus the 25-byte IHDR chunk puts the first IDAT at byte 33, the offset the
// expected reasons quote.
constexpr std::size_t kImageDataAt = 8 + 25;

std::string Flipped(std::string bytes, std::size_t at) {
  // XOR with a nonzero value always changes the byte, so the chunk's stored CRC no longer matches
  // its contents.
  bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
  return bytes;
}

TEST(DamagedPng, IsRefusedWithAReasonAndNothingOnStandardError) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Why;
  } cases[] = {
      {"a bad CRC in the image data", Flipped(kWhole, kImageDataAt + 12),
       "the IDAT chunk at byte 33 fails its CRC check"},
      {"a bad CRC in the header", Flipped(kWhole, 8 + 10), "the IHDR chunk at byte 8 fails its CRC check"},
      {"cut inside the image data", kWhole.substr(0, kImageDataAt + 14),
       "the IDAT chunk at byte 33 runs past the end of the file"},
      {"a chunk length past the end",
       kSignature + Header(3, 2) + BigEndian(0x7FFFFF00u) + kImageData.substr(4) + kEnd,
       "the IDAT chunk at byte 33 runs past the end of the file"},
      {"cut before IEND", kWhole.substr(0, kWhole.size() - 12),
       "the file ends at byte " + std::to_string(kWhole.size() - 12) + ", before its IEND chunk"},
      {"no header first", kSignature + kImageData + Header(3, 2) + kEnd, "the file does not begin with its IHDR chunk"},
      {"a header of no pixels", kSignature + Header(0, 2) + kImageData + kEnd,
       "its header declares 0 x 2 pixels"},
      {"image data that does not inflate", kSignature + Header(3, 2) + Chunk("IDAT", "\x78\x01\x07junk") + kEnd,
       "the IDAT chunk at byte 33: its image data is not a valid deflate stream"},
      {"fewer rows than the header declares", kSignature + Header(3, 3) + kImageData + kEnd,
       "its image data ends before its last row"},
      {"a deflate stream cut after the last row",
       kSignature + Header(3, 2) + Chunk("IDAT", StoredZlib(kRows).substr(0, StoredZlib(kRows).size() - 4)) + kEnd,
       "its image data ends before its deflate stream does"},
      {"image data split by another chunk",
       kSignature + Header(3, 2) + Chunk("IDAT", StoredZlib(kRows).substr(0, 9)) + Chunk("tEXt", "a") +
           Chunk("IDAT", StoredZlib(kRows).substr(9)) + kEnd,
       "the IDAT chunk at byte 67 comes after other chunks that follow the image data"},
      {"a second palette",
       kSignature + Header(3, 2, 3) + Chunk("PLTE", std::string(3, 'p')) + Chunk("PLTE", std::string(3, 'q')) +
           kImageData + kEnd,
       "the PLTE chunk at byte 48 is a second palette"},
      {"a row with an unknown filter",
       kSignature + Header(3, 2) + Chunk("IDAT", StoredZlib(std::string("\0\1\2\3\7\4\5\6", 8))) + kEnd,
       "the IDAT chunk at byte 33: a row of its image data names filter 7, which PNG does not have"},
  };
  {
    // Loads the undamaged file first, so the failures below are shown to come from the damage
    // alone.
    TBitmap whole;
    std::string why;
    ASSERT_TRUE(LoadRasterImage(kWhole, whole, why)) << why;
    EXPECT_EQ(whole.GetWidth(), 3);
    // Pixel 3 is the first sample of the second row (0x40), spread to grey; only the low 24 bits
    // are compared.
    EXPECT_EQ(whole.Pixels()[3] & 0xFFFFFFu, 0x404040u);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Capture starts before both calls, so anything either reader prints ends up in printed.
    testing::internal::CaptureStderr();
    // A 1 x 1 bitmap lets the test see that a refused load leaves its output untouched.
    TBitmap bitmap(1, 1);
    std::string why;
    const bool loaded = LoadRasterImage(c.Bytes, bitmap, why);
    int width = 0, height = 0;
    // Its result is not checked; it runs so that the size reader is also held to printing nothing
    // on damaged input.
    ReadRasterImageSize(c.Bytes, width, height);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(why, c.Why);
    EXPECT_EQ(bitmap.GetWidth(), 1);
    EXPECT_EQ(printed, "");
  }
}

}  // namespace
}  // namespace quorix
