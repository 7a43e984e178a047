// TBitmap: storage, copies, drawing as a picture, PNG files and the system
// colours that drawing resolves.

#include <QGuiApplication>
#include <QPalette>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/streams.h"
#include "tests/support/bitmap_helpers.h"
#include "tests/support/scoped_state.h"
#include "tests/support/temp_dir.h"

namespace quorix {
namespace {

using test::AllPixels;
using test::CompareBitmaps;
using test::InkBounds;
using test::PixelAt;

// A default TBitmap starts empty, and SetSize fills it with white. The raw word 0xFFFFFFFF is
// white with full alpha in the top byte. A negative width is clamped to 0, and that alone makes
// the bitmap empty again, even though a height of 5 was asked for.
TEST(BitmapTest, SetSizeMakesWhitePixelsAndClampsNegativeSizes) {
  TBitmap b;
  EXPECT_TRUE(b.GetEmpty());
  b.SetSize(3, 2);
  EXPECT_EQ(b.GetWidth(), 3);
  EXPECT_EQ(b.GetHeight(), 2);
  EXPECT_TRUE(AllPixels(b, clWhite, Rect(0, 0, 3, 2)));
  EXPECT_EQ(b.Pixels()[0], 0xFFFFFFFFu);
  b.SetSize(-4, 5);
  EXPECT_EQ(b.GetWidth(), 0);
  EXPECT_TRUE(b.GetEmpty());
}

// Fill stores system colours already converted through ColorToRGB, so clBtnFace never reaches the
// pixels as a symbolic value. The raw word shows the layout: RGB(1, 2, 3) becomes 0xFF010203,
// which is alpha 0xFF in bits 24-31, then red, green and blue in the lower bytes.
TEST(BitmapTest, FillResolvesSystemColours) {
  TBitmap b(2, 2);
  b.Fill(clBtnFace);
  EXPECT_EQ(b.PixelColor(1, 1), ColorToRGB(clBtnFace));
  b.Fill(RGB(1, 2, 3));
  EXPECT_EQ(b.PixelColor(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(b.Pixels()[0], 0xFF010203u);
}

// CompareBitmaps returns an empty string when it finds no difference. Assign copies another
// TBitmap, clears on nullptr, and throws EInvalidGraphic for any TGraphic of another class.
TEST(BitmapTest, AssignCopiesBitmapsClearsOnNullAndRefusesOtherClasses) {
  TBitmap a(2, 1);
  a.Fill(clRed);
  TBitmap b;
  b.Assign(&a);
  EXPECT_EQ(CompareBitmaps(a, b), "");
  b.Assign(nullptr);
  EXPECT_TRUE(b.GetEmpty());

  // A TGraphic of another class, with stub members that do just enough to construct it, so that
  // Assign has something to refuse.
  class TOther : public TGraphic {
   public:
    int GetWidth() const override { return 1; }
    int GetHeight() const override { return 1; }
    void Draw(TCanvas&, const TRect&) override {}
    void Assign(const TGraphic*) override {}
    void LoadFromStream(TStream&) override {}
    std::unique_ptr<TGraphic> CreateEmpty() const override { return std::make_unique<TOther>(); }
    const char* ClassName() const override { return "TOther"; }
  } other;
  EXPECT_THROW(b.Assign(&other), EInvalidGraphic);
}

// The canvas reference is taken before the bitmap is copy-assigned from a larger one. Drawing at
// (8, 8), outside the old 4 x 4, must still land in the new pixels, and Canvas() must keep its
// address. Together these show that the canvas belongs to the TBitmap object and follows its
// storage, not the storage it had when the reference was taken.
TEST(BitmapTest, CanvasSurvivesAssignAndResize) {
  TBitmap a(4, 4);
  TCanvas& canvas = a.Canvas();
  TBitmap big(10, 10);
  a = big;
  canvas.Brush.Color = clRed;
  canvas.FillRect(Rect(8, 8, 10, 10));
  EXPECT_EQ(InkBounds(a, clWhite), Rect(8, 8, 10, 10));
  EXPECT_EQ(&a.Canvas(), &canvas);
}

// Draw places the 2 x 2 picture at (1, 1), covering (1, 1) to (3, 3), right and bottom exclusive.
// StretchDraw then fills the whole 6 x 4 rectangle, so the ink bounds grow to the union of the
// two: (1, 1) to (10, 8).
TEST(BitmapTest, DrawsItselfAtItsSizeOrStretched) {
  TBitmap picture(2, 2);
  picture.Fill(clBlue);
  TBitmap target(10, 10);
  target.Canvas().Draw(1, 1, picture);
  EXPECT_EQ(InkBounds(target, clWhite), Rect(1, 1, 3, 3));
  target.Canvas().StretchDraw(Rect(4, 4, 10, 8), picture);
  EXPECT_TRUE(AllPixels(target, clBlue, Rect(4, 4, 10, 8)));
  EXPECT_EQ(InkBounds(target, clWhite), Rect(1, 1, 10, 8));
}

// A 3 x 2 picture: red everywhere but a blue bottom-left pixel and a lime
// pixel beside it, drawn over a grey target.
class TransparentBitmapTest : public ::testing::Test {
 protected:
  // With a height of 2, Scanline(1) is the bottom row, so the blue pixel is (0, 1) and the lime
  // one is (1, 1).
  TransparentBitmapTest() : picture(3, 2), target(8, 6) {
    picture.Fill(clRed);
    picture.Scanline(1)[0] = PixelFromColor(clBlue);
    picture.Scanline(1)[1] = PixelFromColor(clLime);
    target.Fill(clGray);
  }
  TBitmap picture;
  TBitmap target;
};

// The default is tmAuto with clDefault, and in that mode the key colour is read from the
// bottom-left pixel. Setting a colour switches the mode to tmFixed, and switching back to tmAuto
// resets the colour to clDefault. Both copy construction and Assign must carry the flag, the mode
// and the colour.
TEST_F(TransparentBitmapTest, SettingsDefaultCoupleAndAreCopied) {
  EXPECT_EQ(picture.GetTransparentMode(), tmAuto);
  EXPECT_EQ(picture.GetTransparentColor(), clDefault);
  EXPECT_EQ(picture.TransparentKeyColor(), clBlue);  // the bottom-left pixel
  picture.SetTransparentColor(clLime);
  EXPECT_EQ(picture.GetTransparentMode(), tmFixed);
  EXPECT_EQ(picture.TransparentKeyColor(), clLime);
  picture.SetTransparent(true);
  TBitmap copied(picture);
  TBitmap assigned;
  assigned.Assign(&picture);
  for (const TBitmap* b : {&copied, &assigned}) {
    EXPECT_TRUE(b->GetTransparent());
    EXPECT_EQ(b->GetTransparentMode(), tmFixed);
    EXPECT_EQ(b->GetTransparentColor(), clLime);
  }
  picture.SetTransparentMode(tmAuto);
  EXPECT_EQ(picture.GetTransparentColor(), clDefault);
}

TEST_F(TransparentBitmapTest, TheKeyColourLeavesTheDestinationAsItWas) {
  struct Case {
    const char* name;
    bool transparent;
    TColor color;  // clDefault: automatic
    TColor at00, at01, at11;  // what the target shows of the picture's (0, 0), (0, 1) and (1, 1)
  };
  const Case cases[] = {
      {"opaque", false, clDefault, clRed, clBlue, clLime},
      {"automatic: the bottom-left pixel's colour", true, clDefault, clRed, clGray, clLime},
      {"fixed colour", true, clLime, clRed, clBlue, clGray},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The target is refilled on each pass, so pixels drawn for one case cannot show through in the
    // next.
    target.Fill(clGray);
    picture.SetTransparent(c.transparent);
    picture.SetTransparentColor(c.color);
    target.Canvas().Draw(1, 1, picture);  // own size: (1, 1) to (4, 3)
    EXPECT_EQ(PixelAt(target, 1, 1), c.at00);
    EXPECT_EQ(PixelAt(target, 1, 2), c.at01);
    EXPECT_EQ(PixelAt(target, 2, 2), c.at11);
    // The picture placed at x 1 covers x 1..3, so (4, 2) lies just past its right edge and must
    // stay grey in every case.
    EXPECT_EQ(PixelAt(target, 4, 2), clGray);
    // Stretched twice as wide and high: the picture's (0, 1) covers (0, 2) to (2, 4).
    target.Fill(clGray);
    // Doubling 3 x 2 to 6 x 4 gives each source pixel a 2 x 2 block: (0, 0) covers target (1, 1),
    // (0, 1) covers (1, 3) and (1, 1) covers (3, 3). The key colour must therefore be tested per
    // source pixel, after scaling.
    target.Canvas().StretchDraw(Rect(0, 0, 6, 4), picture);
    EXPECT_EQ(PixelAt(target, 1, 1), c.at00);
    EXPECT_EQ(PixelAt(target, 1, 3), c.at01);
    EXPECT_EQ(PixelAt(target, 3, 3), c.at11);
  }
}

TEST(BitmapTest, PngRoundTrip) {
  test::TempDir dir;
  TBitmap b(5, 3);
  b.Canvas().Brush.Color = RGB(10, 200, 30);
  b.Canvas().FillRect(Rect(1, 1, 4, 2));
  const std::string path = dir.File("round.png");
  ASSERT_TRUE(b.SaveToPngFile(path));

  TBitmap loaded;
  std::string bytes;
  ASSERT_EQ(ReadWholeFile(path, bytes), ReadFileResult::Ok);
  // A PNG file starts with a signature whose bytes 1 to 3 are the ASCII letters "PNG".
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  ASSERT_TRUE(LoadRasterImage(bytes, loaded));
  EXPECT_EQ(CompareBitmaps(b, loaded), "");
  // The top byte is alpha, so an opaque bitmap must load back as fully opaque.
  EXPECT_EQ(loaded.Pixels()[0] >> 24, 0xFFu);

  // The same bytes, read through a memory stream, must decode exactly as LoadRasterImage decoded
  // them.
  TMemoryStream stream(bytes);
  TBitmap streamed;
  streamed.LoadFromStream(stream);
  EXPECT_EQ(CompareBitmaps(b, streamed), "");
}

// Alpha survives the file where a pixel has some; an opaque bitmap (a
// screenshot) is written as plain RGB, PNG colour type 2 instead of 6.
TEST(BitmapTest, PngKeepsAlphaOnlyWhereThereIsSome) {
  struct Case {
    TPixel Corner;
    char ColourType;
  };
  // One pixel decides the colour type. Alpha 0xFF everywhere gives type 2. A corner with alpha
  // 0x80, or fully transparent black, gives type 6.
  for (const Case c : {Case{0xFF102030u, 2}, Case{0x80102030u, 6}, Case{0x00000000u, 6}}) {
    SCOPED_TRACE(c.Corner);
    test::TempDir dir;
    TBitmap b(4, 3);
    b.Fill(RGB(1, 2, 3));
    // Scanline(2)[3] is the last pixel of a 4 x 3 bitmap, so alpha is found only if the encoder
    // looks at every pixel up to the end.
    b.Scanline(2)[3] = c.Corner;
    const std::string path = dir.File("alpha.png");
    ASSERT_TRUE(b.SaveToPngFile(path));
    std::string bytes;
    ASSERT_EQ(ReadWholeFile(path, bytes), ReadFileResult::Ok);
    // The 8-byte signature is followed by the header chunk's 4-byte length and 4-byte type, then 4
    // bytes of width, 4 of height and 1 of bit depth. That puts the colour type at 8 + 4 + 4 + 4 +
    // 4 + 1 = 25.
    ASSERT_GT(bytes.size(), 25u);
    EXPECT_EQ(bytes[25], c.ColourType);  // in the header chunk, after width, height and bit depth
    TBitmap loaded;
    ASSERT_TRUE(LoadRasterImage(bytes, loaded));
    // The corner must come back bit for bit: 0x80102030 keeps its colour bytes unchanged next to
    // alpha 0x80, and alpha 0 stays zero black.
    EXPECT_EQ(loaded.Scanline(2)[3], c.Corner);
    EXPECT_EQ(loaded.Scanline(0)[0], b.Scanline(0)[0]);
  }
}

// Every pixel comes back from the file as it was: channel order, rows of an
// odd width, the last row and column, straight alpha from 0 to 255, and
// noise that deflates to more than one data chunk.
TEST(BitmapTest, PngKeepsEveryPixelOfANoisyPicture) {
  struct Case {
    int Width;
    int Height;
    bool WithAlpha;
  };
  // A width of 37 gives rows of an odd length. The 700 x 500 case, filled with noise, is large
  // enough to need more than one data chunk.
  for (const Case c : {Case{37, 23, false}, Case{37, 23, true}, Case{700, 500, true}}) {
    SCOPED_TRACE(std::to_string(c.Width) + (c.WithAlpha ? " with alpha" : " opaque"));
    TBitmap b(c.Width, c.Height);
    std::uint32_t seed = 12345;
    for (int y = 0; y < b.GetHeight(); ++y) {
      for (int x = 0; x < b.GetWidth(); ++x) {
        // A fixed seed and multiplier make the sequence the same on every run, so a failure can be
        // repeated.
        seed = seed * 1103515245u + 12345u;
        const TPixel rgb = (seed >> 4) & 0xFFFFFFu;
        // Colour comes from bits 4-27 of the seed. Alpha is either bits 24-31 of the seed or
        // forced to 0xFF.
        b.Scanline(y)[x] = rgb | (c.WithAlpha ? ((seed >> 24) & 0xFFu) << 24 : 0xFF000000u);
      }
    }
    if (c.WithAlpha) b.Scanline(c.Height - 1)[c.Width - 1] = 0x00000000u;  // fully transparent stays black
    test::TempDir dir;
    const std::string path = dir.File("noisy.png");
    ASSERT_TRUE(b.SaveToPngFile(path));
    std::string bytes;
    ASSERT_EQ(ReadWholeFile(path, bytes), ReadFileResult::Ok);
    TBitmap loaded;
    ASSERT_TRUE(LoadRasterImage(bytes, loaded));
    EXPECT_EQ(CompareBitmaps(b, loaded), "");
  }
}

// LoadRasterImage reports bad data by returning false and leaves the bitmap at its 2 x 2.
// LoadFromStream throws EInvalidGraphic instead.
TEST(BitmapTest, BadDataDoesNotLoadAndEmptyOrUnwritableDoesNotSave) {
  TBitmap b(2, 2);
  EXPECT_FALSE(LoadRasterImage("", b));
  EXPECT_FALSE(LoadRasterImage("not a picture at all", b));
  EXPECT_EQ(b.GetWidth(), 2);  // untouched on failure
  TMemoryStream junk(std::string("junk"));
  EXPECT_THROW(b.LoadFromStream(junk), EInvalidGraphic);
  test::TempDir dir;
  std::string why;
  // The overload with a string gives the reason for a refusal in words.
  EXPECT_FALSE(TBitmap().SaveToPngFile(dir.File("empty.png"), why));
  EXPECT_EQ(why, "the picture is empty");
  EXPECT_FALSE(b.SaveToPngFile(dir.File("no/such/dir/b.png"), why));
  EXPECT_EQ(why, "no such file or directory");
  // A screenshot that cannot be written whole (as on a full disk) leaves the
  // one taken before as it was, and no part of itself.
  const std::string shot = dir.Write("shot.png", "the screenshot taken before");
  TBitmap noise(256, 256);
  for (int y = 0; y < 256; ++y) {
    // Multiplying a mix of x and y spreads the colours so that the data barely compresses, and the
    // file must outgrow the 4096-byte limit.
    for (int x = 0; x < 256; ++x) noise.Pixels()[y * 256 + x] = 0xFF000000u | ((x * 7919u + y * 104729u) * 2654435761u >> 8);
  }
  {
    // The limit lives in its own block, so it is lifted before the file is read back.
    test::ScopedFileSizeLimit limit(4096);
    EXPECT_FALSE(noise.SaveToPngFile(shot, why));
  }
  EXPECT_EQ(why, "file too large");
  std::string bytes;
  ASSERT_EQ(ReadWholeFile(shot, bytes), ReadFileResult::Ok);
  EXPECT_EQ(bytes, "the screenshot taken before");
  // The directory holds exactly one entry, shot.png itself, so the failed save left no second
  // file, partial or otherwise.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

TEST(BitmapTest, SystemColoursResolveThroughThePaletteOnceACanvasExists) {
  TBitmap b(1, 1);
  // ColorToRGB answers for system colours only from the palette, and that palette is available
  // once a canvas has been made.
  b.Canvas();  // brings up the application and its palette
  const QPalette palette = QGuiApplication::palette();
  auto rgb = [](const QColor& c) { return RGB(c.red(), c.green(), c.blue()); };
  // Each system colour maps to a role of the active palette: clWindow to Base, clWindowText to
  // Text, clBtnFace to Button, clHighlight to Highlight and clInfoBk to ToolTipBase.
  EXPECT_EQ(ColorToRGB(clWindow), rgb(palette.color(QPalette::Active, QPalette::Base)));
  EXPECT_EQ(ColorToRGB(clWindowText), rgb(palette.color(QPalette::Active, QPalette::Text)));
  EXPECT_EQ(ColorToRGB(clBtnFace), rgb(palette.color(QPalette::Active, QPalette::Button)));
  EXPECT_EQ(ColorToRGB(clHighlight), rgb(palette.color(QPalette::Active, QPalette::Highlight)));
  EXPECT_EQ(ColorToRGB(clInfoBk), rgb(palette.color(QPalette::Active, QPalette::ToolTipBase)));
  // An ordinary colour passes through ColorToRGB unchanged.
  EXPECT_EQ(ColorToRGB(clRed), clRed);
}

}  // namespace
}  // namespace quorix
