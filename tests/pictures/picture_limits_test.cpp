// The bounds on the size a picture may declare: GIF and JPEG pictures beyond
// them fail to load, as pictures with an unreadable header do, and say why;
// at the bounds and below they load as before.

#include "pictures/picture_limits.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "gif_test_util.h"
#include "jpeg_test_util.h"
#include "pictures/gif_image.h"
#include "pictures/jpeg_image.h"

namespace quorix {
namespace {

using test::TinyFramesOnALargeScreen;

std::string TooLarge(int width, int height) {
  return "the picture declares " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels, more than 16384 on a side or 67108864 in all";
}

// The picture that asked the viewer for 17 GB on its first paint, byte for
// byte, and as the other tests write it (which differs in the colour
// resolution bits only).
TEST(PictureLimits, TwoTinyFramesOnA65535SquareScreenFailToLoad) {
  const std::string head = std::string("GIF89a\xFF\xFF\xFF\xFF\x80\x00\x00", 13) + std::string("\0\0\0\xFF\0\0", 6) +
                           std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\0\0\0", 19);
  const std::string frame = std::string("\x21\xF9\x04\0\0\0\0\0", 8) + std::string("\x2C\0\0\0\0\x01\0\x01\0", 9) +
                            std::string("\0\x02\x02\x44\x01\0", 6);
  const std::string recipe = head + frame + frame + ";";
  ASSERT_EQ(recipe.size(), 85u);
  for (const std::string& bytes : {recipe, WriteGif(TinyFramesOnALargeScreen(65535, 65535))}) {
    TGIFImage gif;
    TMemoryStream stream(bytes);
    try {
      gif.LoadFromStream(stream);
      ADD_FAILURE() << "loaded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(std::string(e.what()), TooLarge(65535, 65535));
    }
    EXPECT_TRUE(gif.GetEmpty());
    EXPECT_EQ(gif.GetWidth(), 0);
    EXPECT_EQ(stream.Position(), 0);
  }
}

TEST(PictureLimits, DeclaredSizesAroundTheBoundsLoadOrFailAlikeForGifAndJpeg) {
  struct Case {
    int width, height;
    bool loads;
  } cases[] = {
      {16384, 1, true},     {16385, 1, false},    {1, 16384, true},     {1, 16385, false},
      {8192, 8192, true},   {8192, 8193, false},  {8193, 8192, false},  {16384, 4096, true},
      {16384, 4097, false}, {4096, 16385, false}, {4096, 4096, true},   {16384, 16384, false},
      {65500, 65500, false},
  };
  const std::string smallJpeg = test::EncodeJpeg(test::JpegSpec{});
  for (const Case& c : cases) {
    for (const std::string format : {"GIF", "JPEG"}) {
      SCOPED_TRACE(format + " " + std::to_string(c.width) + " x " + std::to_string(c.height));
      std::unique_ptr<TGraphic> picture;
      std::string bytes;
      if (format == "GIF") {
        picture = std::make_unique<TGIFImage>();
        bytes = WriteGif(TinyFramesOnALargeScreen(c.width, c.height));
      } else {
        picture = std::make_unique<TJPEGImage>();
        bytes = test::WithDeclaredSize(smallJpeg, c.width, c.height);
      }
      TMemoryStream stream("xy" + bytes);
      stream.SetPosition(2);
      if (c.loads) {
        ASSERT_NO_THROW(picture->LoadFromStream(stream));
        EXPECT_EQ(picture->GetWidth(), c.width);
        EXPECT_EQ(picture->GetHeight(), c.height);
        continue;
      }
      try {
        picture->LoadFromStream(stream);
        ADD_FAILURE() << "loaded";
      } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(std::string(e.what()), TooLarge(c.width, c.height));
      }
      EXPECT_TRUE(picture->GetEmpty());
      EXPECT_EQ(picture->GetWidth(), 0);
      EXPECT_EQ(stream.Position(), 2);
    }
  }
}

// A GIF holds each size in 16 bits: the writer refuses what does not fit
// instead of writing its low bits, which would make a narrow picture of
// other pixels; 65535 is still written as it is.
TEST(PictureLimits, GifWriterRefusesASizeItCannotHold) {
  const std::string widest = WriteGif(TinyFramesOnALargeScreen(65535, 19));
  EXPECT_EQ(widest.substr(6, 4), std::string("\xFF\xFF\x13\x00", 4));
  for (const auto& [width, height] : {std::pair{65556, 19}, std::pair{1245184, 19}, std::pair{19, 65536}, std::pair{-1, 19}}) {
    EXPECT_THROW(WriteGif(TinyFramesOnALargeScreen(width, height)), std::out_of_range) << width << " x " << height;
  }
}

// A few bytes that declare a frame of 8192 x 8192 pixels (and give one),
// after the small frames given: what decoding such a frame may cost is what
// its rectangle asks for.
std::string HugeFramesGif(int frames, int smallFramesBefore = 0) {
  test::TOddGifImage image = test::Picture(8192, 8192);
  for (int f = 0; f < smallFramesBefore; ++f) image.Frames.push_back(test::Frame(0, 0, 1, 1, {1}));
  for (int f = 0; f < frames; ++f) image.Frames.push_back(test::Frame(0, 0, 8192, 8192, {1}));
  return WriteGif(image);
}

std::string DeclaredJpeg(int width, int height) {
  return test::WithDeclaredSize(test::EncodeJpeg(test::JpegSpec{}), width, height);
}

constexpr std::int64_t kHugeFrame = std::int64_t{8192} * 8192;

// Pictures loaded with a set's budget take each frame's rectangle from it,
// before decoding; one that finds too little left fails as a picture that
// cannot be read, and gives back what its first frames took. The largest
// real set (999 smilies of 80 x 56 pixels with 32 frames) is far inside.
TEST(PictureLimits, PicturesTakeTheirFramesFromTheSetsBudgetAndOneBeyondItFailsToLoad) {
  EXPECT_EQ(kSetMaxDecodedPixels, 8 * kHugeFrame);
  EXPECT_GT(kSetMaxDecodedPixels, 3 * 999 * 80 * 56 * 32);
  TDecodedPixelBudget budget;
  TGIFImage gif;
  for (const std::string& bytes : {HugeFramesGif(3), HugeFramesGif(2), HugeFramesGif(2), HugeFramesGif(0, 1)}) {
    TMemoryStream stream(bytes);
    ASSERT_NO_THROW(gif.LoadFromStream(stream, budget));
  }
  ASSERT_EQ(budget.Left(), kHugeFrame - 1);

  const std::string over =
      "with the pictures before it, the set's pictures decode to more than 536870912 pixels (frames x width x "
      "height), the most a set may hold";
  struct Case {
    const char* name;
    bool gif;
    std::string bytes;
  } cases[] = {
      {"a GIF whose second frame is over", true, HugeFramesGif(1, 1)},
      {"a JPEG", false, DeclaredJpeg(8192, 8192)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream stream("xy" + c.bytes);
    stream.SetPosition(2);
    std::unique_ptr<TGraphic> picture;
    try {
      if (c.gif) {
        auto g = std::make_unique<TGIFImage>();
        g->LoadFromStream(stream, budget);
        picture = std::move(g);
      } else {
        auto j = std::make_unique<TJPEGImage>();
        j->LoadFromStream(stream, budget);
        picture = std::move(j);
      }
      ADD_FAILURE() << "loaded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(std::string(e.what()), over);
    }
    EXPECT_EQ(stream.Position(), 2);
    EXPECT_EQ(budget.Left(), kHugeFrame - 1);
  }
  // What is left still pays for what fits in it.
  TMemoryStream fits(DeclaredJpeg(8191, 8192));
  TJPEGImage jpeg;
  ASSERT_NO_THROW(jpeg.LoadFromStream(fits, budget));
  EXPECT_EQ(budget.Left(), 8191);
  // Without a budget, a picture is judged on its own as before.
  TMemoryStream alone(HugeFramesGif(2));
  EXPECT_NO_THROW(gif.LoadFromStream(alone));
}

}  // namespace
}  // namespace quorix
