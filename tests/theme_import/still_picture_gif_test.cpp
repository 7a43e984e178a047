// Still pictures to GIF: the palette the quantizer chooses and the GIF the
// conversion writes, read back with our decoder and compared with the source
// pixel by pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "tests/tools/theme_pictures.h"
#include "theme_import/color_quantizer.h"
#include "theme_import/still_picture_gif.h"

namespace quorix {
namespace {

using test::Argb;
using test::GifPixels;

struct TErrors {
  int Max = 0;          // the worst channel of the worst opaque pixel
  double Mean = 0;      // the worst channel, averaged over the opaque pixels
  int AlphaWrong = 0;   // pixels whose transparency the GIF does not keep
};

TErrors Compare(const TBitmap& source, const TBitmap& gif) {
  TErrors e;
  long long sum = 0;
  int opaque = 0;
  for (int y = 0; y < source.GetHeight(); ++y) {
    for (int x = 0; x < source.GetWidth(); ++x) {
      const TPixel s = source.Scanline(y)[x];
      const TPixel g = gif.Scanline(y)[x];
      const bool sourceOpaque = (s >> 24) >= 128;
      if (sourceOpaque != ((g >> 24) == 255) || (!sourceOpaque && g != 0)) {
        ++e.AlphaWrong;
        continue;
      }
      if (!sourceOpaque) continue;
      // Soft edges are blended over the page's white.
      const int d = tool::ChannelDistance(test::OverMatte(s) & 0xFFFFFF, g & 0xFFFFFF);
      e.Max = std::max(e.Max, d);
      sum += d;
      ++opaque;
    }
  }
  e.Mean = opaque ? static_cast<double>(sum) / opaque : 0;
  return e;
}

// Smooth shading everywhere and small areas of a distinct colour.
TBitmap GradientWithSpots() {
  TBitmap picture(80, 60);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 80; ++x) {
      TPixel p = Argb(255, x * 3, y * 4, 128 + (x + y) / 2);
      if (x >= 10 && x < 13 && y >= 10 && y < 13) p = Argb(255, 255, 255, 0);  // 9 pixels of yellow
      if (x >= 60 && x < 62 && y >= 40 && y < 42) p = Argb(255, 0, 255, 0);    // 4 of green
      picture.Scanline(y)[x] = p;
    }
  }
  return picture;
}

// A large grainy shading (tens of thousands of colours) with single pixels
// of distinct colours: each is a sliver of any box of pixels it falls in.
TBitmap GrainyShadingWithDots() {
  TBitmap picture(300, 300);
  std::mt19937 random(7);
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 300; ++x) {
      const int grain = static_cast<int>(random() % 21) - 10;
      picture.Scanline(y)[x] = Argb(255, std::clamp(200 + x / 6 + grain, 0, 255), std::clamp(150 + y / 4 + grain, 0, 255),
                                    std::clamp(40 + grain, 0, 255));
    }
  }
  picture.Scanline(100)[100] = Argb(255, 220, 30, 40);
  picture.Scanline(200)[50] = Argb(255, 20, 40, 230);
  picture.Scanline(250)[280] = Argb(255, 250, 250, 250);
  return picture;
}

TBitmap Noise() {
  TBitmap picture(64, 64);
  std::mt19937 random(20240601);
  for (int i = 0; i < 64 * 64; ++i) picture.Pixels()[i] = 0xFF000000u | (random() & 0xFFFFFFu);
  return picture;
}

// More colours than the conversion counts one by one (every pixel its
// own): its palette comes from a sample of the pixels.
TBitmap EveryPixelItsOwnColour() {
  TBitmap picture(512, 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 512; ++x) picture.Scanline(y)[x] = Argb(255, x / 2, y, x % 2 ? 100 : 130);
  }
  return picture;
}

struct TPictureCase {
  const char* Name;
  TBitmap Picture;
  double MeanLimit;  // noise has no colour to keep: only the worst pixel is bounded
};



std::vector<TPictureCase> ManyColourCases() {
  return {
      {"shaded face with a red tongue", test::ShadedFace(64), 8},
      {"larger face", test::ShadedFace(120, 40), 8},
      {"gradient with small spots", GradientWithSpots(), 8},
      {"grainy shading with single dots", GrainyShadingWithDots(), 8},
      {"noise", Noise(), 256},
      {"every pixel its own colour", EveryPixelItsOwnColour(), 12},
  };
}

TEST(StillPictureGifTest, ManyColoursStayCloseAndSmallAreasKeepTheirColour) {
  for (const TPictureCase& c : ManyColourCases()) {
    SCOPED_TRACE(c.Name);
    const std::string gif = tool::StillPictureToGif(c.Picture);
    const TBitmap back = GifPixels(gif);
    ASSERT_EQ(back.GetWidth(), c.Picture.GetWidth());
    ASSERT_EQ(back.GetHeight(), c.Picture.GetHeight());
    const TErrors e = Compare(c.Picture, back);
    EXPECT_EQ(e.AlphaWrong, 0);
    EXPECT_LE(e.Max, tool::MaxChannelError);
    EXPECT_LT(e.Mean, c.MeanLimit);
  }
}

TEST(StillPictureGifTest, TheRedTongueStaysRed) {
  const TBitmap face = test::ShadedFace(64);
  const TBitmap back = GifPixels(tool::StillPictureToGif(face));
  const int c = 31;
  // In the middle of the tongue (rows 43..49, columns 26..37).
  EXPECT_EQ(back.Scanline(46)[c], Argb(255, 220, 30, 40));
  EXPECT_EQ(back.Scanline(20)[22], Argb(255, 30, 20, 10));  // an eye
}

TEST(StillPictureGifTest, FewColoursConvertExactly) {
  for (int n : {1, 2, 200, 254}) {
    SCOPED_TRACE(n);
    const TBitmap picture = test::FewColours(n);
    const TBitmap back = GifPixels(tool::StillPictureToGif(picture));
    const TErrors e = Compare(picture, back);
    EXPECT_EQ(e.AlphaWrong, 0);
    EXPECT_EQ(e.Max, 0);
  }
}

TEST(StillPictureGifTest, ExactlyTheLargestPaletteConvertsExactlyAndOneMoreDoesNot) {
  // 255 opaque colours and a transparent pixel fill all 256 entries.
  TBitmap picture(256, 1);
  for (int x = 0; x < 255; ++x) picture.Scanline(0)[x] = Argb(255, x, 255 - x, x / 2);
  picture.Scanline(0)[255] = Argb(0, 9, 9, 9);
  const tool::TIndexedStillPicture indexed = tool::IndexStillPicture(picture);
  EXPECT_EQ(indexed.Palette.size(), 256u);
  EXPECT_EQ(indexed.TransparentIndex, 255);
  EXPECT_EQ(Compare(picture, GifPixels(tool::StillPictureToGif(picture))).Max, 0);

  picture.Scanline(0)[255] = Argb(255, 1, 2, 3);  // a 256th opaque colour
  const tool::TIndexedStillPicture crowded = tool::IndexStillPicture(picture);
  EXPECT_EQ(crowded.Palette.size(), 255u);
  EXPECT_EQ(crowded.TransparentIndex, -1);
  EXPECT_LE(Compare(picture, GifPixels(tool::StillPictureToGif(picture))).Max, tool::MaxChannelError);
}

TEST(StillPictureGifTest, HalfOpacityIsTheLineBetweenTransparentAndBlendedOverTheMatte) {
  TBitmap picture(5, 1);
  picture.Scanline(0)[0] = Argb(0, 200, 0, 0);
  picture.Scanline(0)[1] = Argb(127, 200, 0, 0);
  picture.Scanline(0)[2] = Argb(128, 0, 200, 0);
  picture.Scanline(0)[3] = Argb(204, 100, 50, 250);
  picture.Scanline(0)[4] = Argb(255, 0, 0, 200);
  struct TCase {
    TColor Matte;
    TPixel Half;      // pixel 2: 128 of 255 green over the matte
    TPixel Most;      // pixel 3: 80% of (100, 50, 250)
  };
  const TCase cases[] = {
      {clWhite, Argb(255, 127, 227, 127), Argb(255, 131, 91, 251)},
      {clBlack, Argb(255, 0, 100, 0), Argb(255, 80, 40, 200)},
      {RGB(0, 0, 255), Argb(255, 0, 100, 127), Argb(255, 80, 40, 251)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Matte);
    const tool::TIndexedStillPicture indexed = tool::IndexStillPicture(picture, c.Matte);
    // Programs that ignore the transparency show the matte there too.
    ASSERT_GE(indexed.TransparentIndex, 0);
    const TGIFColor clear = indexed.Palette[static_cast<std::size_t>(indexed.TransparentIndex)];
    EXPECT_EQ(RGB(clear.Red, clear.Green, clear.Blue), c.Matte);
    const TBitmap back = GifPixels(tool::StillPictureToGif(picture, c.Matte));
    EXPECT_EQ(back.Scanline(0)[0], 0u);
    EXPECT_EQ(back.Scanline(0)[1], 0u);
    EXPECT_EQ(back.Scanline(0)[2], c.Half);
    EXPECT_EQ(back.Scanline(0)[3], c.Most);
    EXPECT_EQ(back.Scanline(0)[4], Argb(255, 0, 0, 200));
  }
  // White unless told otherwise.
  EXPECT_EQ(tool::StillPictureToGif(picture), tool::StillPictureToGif(picture, clWhite));
}

TEST(ColorQuantizerTest, AColourOfAFewPixelsAmongThousandsGetsAnEntry) {
  // Thousands of shades of yellow and four pixels of red: median cut alone
  // merges the red into a yellow box.
  std::vector<tool::TColorCount> histogram;
  for (int r = 200; r < 256; ++r) {
    for (int g = 160; g < 220; g += 2) histogram.push_back({tool::MakeRgb(r, g, 30), 5});
  }
  histogram.push_back({tool::MakeRgb(220, 30, 40), 4});
  const tool::TQuantizedColors q = tool::QuantizeColors(histogram, 255);
  ASSERT_LE(q.Palette.size(), 255u);
  ASSERT_EQ(q.EntryOf.size(), histogram.size());
  EXPECT_EQ(q.Palette[q.EntryOf.back()], tool::MakeRgb(220, 30, 40));
  for (std::size_t i = 0; i < histogram.size(); ++i) {
    ASSERT_LE(tool::ChannelDistance(histogram[i].Color, q.Palette[q.EntryOf[i]]), tool::MaxChannelError);
  }
}

// The lookup finds, for any colour, an entry as near as the nearest of the
// whole palette.
TEST(ColorQuantizerTest, PaletteLookupFindsTheNearestEntry) {
  std::mt19937 random(11);
  for (std::size_t size : {1u, 2u, 17u, 255u, 256u}) {
    SCOPED_TRACE(size);
    std::vector<tool::TRgb> palette;
    for (std::size_t k = 0; k < size; ++k) palette.push_back(random() & 0xFFFFFFu);
    const tool::TPaletteLookup lookup(palette);
    auto distance = [](tool::TRgb a, tool::TRgb b) {
      const int dr = tool::RedOf(a) - tool::RedOf(b), dg = tool::GreenOf(a) - tool::GreenOf(b),
                db = tool::BlueOf(a) - tool::BlueOf(b);
      return dr * dr + dg * dg + db * db;
    };
    for (int i = 0; i < 20000; ++i) {
      const tool::TRgb color = random() & 0xFFFFFFu;
      int nearest = distance(color, palette[0]);
      for (tool::TRgb entry : palette) nearest = std::min(nearest, distance(color, entry));
      const std::uint8_t found = lookup.EntryOf(color);
      ASSERT_LT(found, palette.size());
      ASSERT_EQ(distance(color, palette[found]), nearest) << std::hex << color;
    }
  }
}

}  // namespace
}  // namespace quorix
