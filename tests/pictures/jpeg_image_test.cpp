// The JPEG picture: header facts on load, the empty and damaged cases, the
// decode on demand and copies that share the compressed bytes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "jpeg_test_util.h"
#include "pictures/gif_image.h"
#include "pictures/jpeg_image.h"
#include "pictures/picture_limits.h"

namespace quorix {
namespace {

using test::EncodeJpeg;
using test::JpegSpec;

// Wraps the bytes in a memory stream and loads them into a fresh picture, handed back on the heap
// so a test can keep it while it decodes, copies or reloads it.
std::unique_ptr<TJPEGImage> LoadJpeg(const std::string& bytes) {
  auto jpeg = std::make_unique<TJPEGImage>();
  TMemoryStream stream(bytes);
  jpeg->LoadFromStream(stream);
  return jpeg;
}

// JPEG is lossy, so colours are compared channel by channel within a tolerance: a blue byte of
// 0xE0 that comes back as 0xD5 differs by 11 and still counts as near.
bool Near(TColor a, TColor b, int tolerance = 12) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

TEST(JpegImage, LoadingReadsTheHeaderOnly) {
  struct Case {
    int width, height;
    bool grayscale, progressive;
  };
  // The four cases cover each pairing of grey and progressive once; their widths all differ, so
  // the width alone names the case in the trace.
  for (const Case& c : {Case{16, 8, false, false}, Case{33, 17, true, false}, Case{40, 30, false, true},
                        Case{7, 5, true, true}}) {
    SCOPED_TRACE(c.width);
    JpegSpec spec;
    spec.Width = c.width;
    spec.Height = c.height;
    spec.Grayscale = c.grayscale;
    spec.Progressive = c.progressive;
    const auto jpeg = LoadJpeg(EncodeJpeg(spec));
    EXPECT_EQ(jpeg->GetWidth(), c.width);
    EXPECT_EQ(jpeg->GetHeight(), c.height);
    EXPECT_EQ(jpeg->GetGrayscale(), c.grayscale);
    EXPECT_EQ(jpeg->GetProgressive(), c.progressive);
    EXPECT_FALSE(jpeg->GetEmpty());
    // Only the header was read: the facts above are known, yet no bitmap exists until Decode.
    EXPECT_FALSE(jpeg->HasBitmap());
  }
}

TEST(JpegImage, NoBytesLoadAnEmptyPicture) {
  TJPEGImage jpeg;
  TMemoryStream stream;
  jpeg.LoadFromStream(stream);
  EXPECT_TRUE(jpeg.GetEmpty());
  EXPECT_TRUE(jpeg.SourceBytes().empty());
  // With no bytes there is nothing to decode, so Decode reports failure rather than building a
  // bitmap.
  EXPECT_FALSE(jpeg.Decode());
}

TEST(JpegImage, UnreadableHeaderRaisesAndLeavesThePictureEmpty) {
  const std::string good = EncodeJpeg(JpegSpec{});
  for (const std::string& bytes : {std::string("garbage, not a JPEG"), good.substr(0, 20), std::string("\xFF\xD8", 2)}) {
    // A good picture is loaded first, so the checks below show that a failed load also drops what
    // the picture held before.
    auto jpeg = LoadJpeg(good);
    TMemoryStream stream("ab" + bytes);
    // The two-byte prefix lets the Position check tell a rewind to where the load began (2) from a
    // rewind to 0.
    stream.SetPosition(2);
    EXPECT_THROW(jpeg->LoadFromStream(stream), EInvalidGraphic);
    EXPECT_TRUE(jpeg->GetEmpty());
    EXPECT_TRUE(jpeg->SourceBytes().empty());
    EXPECT_EQ(stream.Position(), 2);
  }
}

TEST(JpegImage, DecodesTheWholeImageOnceOnDemand) {
  JpegSpec spec;
  spec.Width = 24;
  spec.Height = 16;
  // Columns 3 and 20 are sampled, well away from the colour edge at 12, where blocks blend the two
  // halves.
  spec.Color = [](int x, int) { return x < 12 ? 0x2040E0u : 0xF0F020u; };
  const auto jpeg = LoadJpeg(EncodeJpeg(spec));
  ASSERT_TRUE(jpeg->Decode());
  const TBitmap* bitmap = jpeg->Bitmap();
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->GetWidth(), 24);
  EXPECT_EQ(bitmap->GetHeight(), 16);
  EXPECT_TRUE(Near(bitmap->PixelColor(3, 8), RGB(0x20, 0x40, 0xE0)));
  EXPECT_TRUE(Near(bitmap->PixelColor(20, 8), RGB(0xF0, 0xF0, 0x20)));
  // A second Decode returns the same bitmap object, so the image was decoded once.
  EXPECT_TRUE(jpeg->Decode());
  EXPECT_EQ(jpeg->Bitmap(), bitmap);

  JpegSpec gray;
  gray.Grayscale = true;
  // A grey image takes the green byte, 0x80 here, so every channel should come back near 0x80.
  gray.Color = [](int, int) { return 0x008000u; };
  const auto grayJpeg = LoadJpeg(EncodeJpeg(gray));
  ASSERT_TRUE(grayJpeg->Decode());
  EXPECT_TRUE(Near(grayJpeg->Bitmap()->PixelColor(5, 5), RGB(0x80, 0x80, 0x80)));
}

TEST(JpegImage, DamagedDataAfterAGoodHeaderStillDecodes) {
  JpegSpec spec;
  spec.Width = 64;
  spec.Height = 64;
  // Hashed colours hardly compress, so cutting the file at two thirds leaves the header whole and
  // ends it inside the scan data.
  spec.Color = [](int x, int y) { return static_cast<unsigned>((x * 7919 + y * 104729) * 2654435761u) >> 8; };
  std::string bytes = EncodeJpeg(spec);
  bytes.resize(bytes.size() * 2 / 3);  // the scan data ends early
  const auto jpeg = LoadJpeg(bytes);
  EXPECT_EQ(jpeg->GetWidth(), 64);
  // Decode still succeeds on the cut scan data; the width comes from the intact header.
  EXPECT_TRUE(jpeg->Decode());
}

TEST(JpegImage, AssignSharesTheBytesAndCopiesTheBitmap) {
  const auto source = LoadJpeg(EncodeJpeg(JpegSpec{}));
  TJPEGImage before;
  before.Assign(source.get());
  // Before any decode, a copy points at the very same compressed bytes and makes no bitmap of its
  // own.
  EXPECT_EQ(before.SourceBytes().data(), source->SourceBytes().data());
  EXPECT_EQ(before.SourceBytes().size(), source->SourceBytes().size());
  EXPECT_EQ(before.GetWidth(), 16);
  EXPECT_FALSE(before.HasBitmap());

  ASSERT_TRUE(source->Decode());
  TJPEGImage after;
  after.Assign(source.get());
  EXPECT_EQ(after.SourceBytes().data(), source->SourceBytes().data());
  ASSERT_TRUE(after.HasBitmap());
  // After a decode, the copy gets its own bitmap object holding the same pixels.
  EXPECT_NE(after.Bitmap(), source->Bitmap());
  EXPECT_EQ(after.Bitmap()->PixelColor(4, 4), source->Bitmap()->PixelColor(4, 4));

  TGIFImage gif;
  // Assigning a GIF throws; assigning nullptr empties the picture instead.
  EXPECT_THROW(after.Assign(&gif), EInvalidGraphic);
  after.Assign(nullptr);
  EXPECT_TRUE(after.GetEmpty());
  EXPECT_TRUE(after.SourceBytes().empty());
}

// Bytes lent with their keeper are kept as they are, not copied; the picture
// and its copies hold the keeper until they let the bytes go. Without a
// keeper the picture keeps a copy of its own.
TEST(JpegImage, BytesReadWithTheirKeeperAreHeldNotCopied) {
  // The two-byte prefix puts the view inside the shared string, so equal data pointers prove the
  // bytes were held, not copied.
  const auto file = std::make_shared<const std::string>("ab" + EncodeJpeg(JpegSpec{}));
  const std::string_view bytes = std::string_view(*file).substr(2);
  TDecodedPixelBudget budget;
  TJPEGImage jpeg;
  jpeg.LoadFromBytes(bytes, file, budget);
  EXPECT_EQ(jpeg.SourceBytes().data(), bytes.data());
  EXPECT_EQ(jpeg.SourceBytes().size(), bytes.size());
  EXPECT_EQ(jpeg.GetWidth(), 16);
  EXPECT_LT(budget.Left(), TDecodedPixelBudget().Left());
  TJPEGImage copy;
  copy.Assign(&jpeg);
  // Three owners: the test, the picture and its copy.
  EXPECT_EQ(file.use_count(), 3);
  jpeg.Clear();
  copy.Assign(nullptr);
  EXPECT_EQ(file.use_count(), 1);

  TJPEGImage lent;
  // Without a keeper the bytes are copied: another address, the same contents, and no new owner of
  // the file.
  lent.LoadFromBytes(bytes, nullptr, budget);
  EXPECT_NE(lent.SourceBytes().data(), bytes.data());
  EXPECT_EQ(lent.SourceBytes(), bytes);
  EXPECT_EQ(file.use_count(), 1);
  EXPECT_TRUE(lent.Decode());
}

// A header may declare up to 16384 pixels on a side over a few hundred bytes
// (larger ones do not load: picture_limits_test.cpp); such a picture's bitmap
// stays within the decoding bounds.
TEST(JpegImage, LargeDimensionsAreDecodedSmall) {
  // 36 million pixels: decoded at half size.
  const auto jpeg = LoadJpeg(test::WithDeclaredSize(EncodeJpeg(JpegSpec{}), 6000, 6000));
  EXPECT_EQ(jpeg->GetWidth(), 6000);
  ASSERT_TRUE(jpeg->Decode());
  // The header's 6000 x 6000 is reported as declared, but the bitmap is decoded at half that
  // width.
  EXPECT_EQ(jpeg->Bitmap()->GetWidth(), 3000);
  EXPECT_LE(static_cast<std::size_t>(jpeg->Bitmap()->GetWidth()) * jpeg->Bitmap()->GetHeight(), kJPEGMaxDecodedPixels);
}

}  // namespace
}  // namespace quorix
