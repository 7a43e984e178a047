// Drawing GIF pictures and frames on the raster canvas: where a frame lands,
// transparency, the background of a non-transparent picture, the caches,
// huge frames, re-entrant draws; and a JPEG's first draw.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gif_test_util.h"
#include "jpeg_test_util.h"
#include "pictures/gif_image.h"
#include "pictures/jpeg_image.h"
#include "tests/support/bitmap_helpers.h"
#include "tests/support/fixed_metrics_canvas.h"

namespace quorix {
namespace {

using test::AllPixels;
using test::CountPixels;
using test::InkBounds;
using test::PixelAt;
using test::Frame;
using test::LoadGif;
using test::Picture;

// Index 0 black, 1 red, 2 green, 3 blue.
const TGIFColorTable kColors = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

test::TOddGifImage ColorPicture(int width, int height, std::vector<test::TOddGifFrame> frames) {
  test::TOddGifImage image = Picture(width, height, std::move(frames));
  image.GlobalColorTable = kColors;
  return image;
}

TEST(GifDraw, FrameRectangleIsMappedIntoTheTargetAsPartOfTheScreen) {
  // A 40 x 20 picture whose only frame is (10, 0, 20, 20), drawn into (0, 0, 80, 40).
  const auto gif = LoadGif(WriteGif(ColorPicture(40, 20, {Frame(10, 0, 20, 20, std::vector<std::uint8_t>(400, 1))})));
  TBitmap target(100, 50);
  gif->Draw(target.Canvas(), Rect(0, 0, 80, 40));
  EXPECT_EQ(InkBounds(target, clWhite), Rect(20, 0, 60, 40));
  EXPECT_TRUE(AllPixels(target, clRed, Rect(20, 0, 60, 40)));

  // The frame's own Draw does the same mapping from wherever rect starts.
  TBitmap moved(100, 50);
  gif->GetFrame(0).Draw(moved.Canvas(), Rect(5, 5, 85, 45), false, false);
  EXPECT_EQ(InkBounds(moved, clWhite), Rect(25, 5, 65, 45));
}

// A 4 x 2 frame: index 0 in the left half (the transparent index), 1 and 2 on the right.
test::TOddGifImage TransparentPicture() {
  test::TOddGifFrame frame = Frame(2, 2, 4, 2, {0, 0, 1, 2, 0, 0, 2, 1});
  frame.ControlExtension = true;
  frame.Transparent = true;
  frame.TransparentIndex = 0;
  test::TOddGifImage image = ColorPicture(8, 6, {frame});
  image.BackgroundIndex = 2;
  return image;
}

TEST(GifDraw, TransparentPixelsLeaveTheDestinationUntouched) {
  const auto gif = LoadGif(WriteGif(TransparentPicture()));
  TGIFFrame& frame = gif->GetFrame(0);
  TBitmap target(8, 4);
  target.Fill(clBlue);
  frame.StretchDraw(target.Canvas(), Rect(0, 0, 8, 4), true, false);
  EXPECT_TRUE(AllPixels(target, clBlue, Rect(0, 0, 4, 4)));
  EXPECT_EQ(PixelAt(target, 4, 0), clRed);
  EXPECT_EQ(PixelAt(target, 6, 0), clLime);
  EXPECT_EQ(PixelAt(target, 4, 2), clLime);

  // Not asked to draw transparently: index 0 is drawn in its colour.
  target.Fill(clBlue);
  frame.StretchDraw(target.Canvas(), Rect(0, 0, 8, 4), false, false);
  EXPECT_TRUE(AllPixels(target, clBlack, Rect(0, 0, 4, 4)));

  // The picture draws transparently by default.
  TBitmap whole(8, 6);
  gif->Draw(whole.Canvas(), Rect(0, 0, 8, 6));
  EXPECT_EQ(CountPixels(whole, clWhite), 8 * 6 - 4);
}

TEST(GifDraw, OpaquePictureFillsTheBackgroundBehindATransparentFirstFrame) {
  const auto gif = LoadGif(WriteGif(TransparentPicture()));
  gif->SetTransparent(false);
  TBitmap whole(8, 6);
  gif->Draw(whole.Canvas(), Rect(0, 0, 8, 6));
  // Background index 2 (green) outside the frame; the frame opaque inside it.
  EXPECT_EQ(CountPixels(whole, clLime), 8 * 6 - 8 + 2);
  EXPECT_TRUE(AllPixels(whole, clBlack, Rect(2, 2, 4, 4)));
  EXPECT_EQ(whole.Canvas().Brush.Color, clWhite);  // the canvas's brush is given back
}

TEST(GifDraw, EmptyPictureDrawsNothing) {
  auto gif = LoadGif(WriteGif(TransparentPicture()));
  gif->Assign(nullptr);
  EXPECT_TRUE(gif->GetEmpty());
  TBitmap target(8, 6);
  gif->Draw(target.Canvas(), Rect(0, 0, 8, 6));
  EXPECT_EQ(CountPixels(target, clWhite), 8 * 6);
}

TEST(GifDraw, CachesAreMadeByTheFirstDrawAndReleasedOnRequest) {
  const auto gif = LoadGif(WriteGif(TransparentPicture()));
  TGIFFrame& frame = gif->GetFrame(0);
  EXPECT_FALSE(frame.HasBitmap());
  EXPECT_FALSE(frame.HasMask());
  EXPECT_EQ(frame.GetPalette(), 0u);
  EXPECT_EQ(gif->GetPalette(), 0u);

  TBitmap target(8, 6);
  gif->Draw(target.Canvas(), Rect(0, 0, 8, 6));
  EXPECT_TRUE(frame.HasBitmap());
  EXPECT_TRUE(frame.HasMask());
  EXPECT_NE(frame.GetPalette(), 0u);
  EXPECT_NE(gif->GetPalette(), 0u);
  EXPECT_EQ(frame.Bitmap()->GetWidth(), 4);

  // A copy takes the decoded bitmap along, as its own.
  TGIFImage copy;
  copy.Assign(gif.get());
  ASSERT_TRUE(copy.GetFrame(0).HasBitmap());
  EXPECT_NE(copy.GetFrame(0).Bitmap(), frame.Bitmap());
  EXPECT_FALSE(copy.GetFrame(0).HasMask());

  frame.SetHasBitmap(false);
  frame.FreeMask();
  frame.SetPalette(0);
  gif->SetPalette(0);
  EXPECT_FALSE(frame.HasBitmap());
  EXPECT_FALSE(frame.HasMask());
  EXPECT_EQ(frame.GetPalette(), 0u);
  EXPECT_EQ(gif->GetPalette(), 0u);

  // Rebuilt by the next draw, with the same result.
  TBitmap again(8, 6);
  gif->Draw(again.Canvas(), Rect(0, 0, 8, 6));
  EXPECT_TRUE(frame.HasBitmap());
  EXPECT_EQ(test::CompareBitmaps(again, target), "");
}

// A frame of 8192 x 8192 pixels whose first row is red and whose data ends
// there: the rest was never decoded and leaves the destination untouched.
TEST(GifDraw, HugeFrameIsSampledIntoTheVisiblePartWithoutACache) {
  for (bool transparent : {false, true}) {
    SCOPED_TRACE(transparent);
    test::TOddGifFrame frame = Frame(0, 0, 8192, 8192, std::vector<std::uint8_t>(8192, 1));
    frame.ControlExtension = transparent;
    frame.Transparent = transparent;
    const auto gif = LoadGif(WriteGif(ColorPicture(8192, 8192, {frame})));
    TGIFFrame& f = gif->GetFrame(0);

    TBitmap small(100, 100);
    gif->Draw(small.Canvas(), Rect(0, 0, 100, 100));
    EXPECT_FALSE(f.HasBitmap());
    EXPECT_TRUE(AllPixels(small, clRed, Rect(0, 0, 100, 1)));
    EXPECT_TRUE(AllPixels(small, clWhite, Rect(0, 1, 100, 100)));

    // At its own size on a small canvas: only the canvas's part is sampled.
    TBitmap own(50, 50);
    f.StretchDraw(own.Canvas(), Rect(-10, 0, 8182, 8192), transparent, false);
    EXPECT_TRUE(AllPixels(own, clRed, Rect(0, 0, 50, 1)));
    EXPECT_TRUE(AllPixels(own, clWhite, Rect(0, 1, 50, 50)));
    f.SetHasBitmap(true);
    EXPECT_FALSE(f.HasBitmap());
  }
}

// A 6 x 4 frame whose data ends early, drawn over yellow: each row of the
// expected picture gives a pixel per character, R red, G green, B blue, and
// '.' the yellow that was there. The transparent index, when the frame has
// one, is 0 (black).
TEST(GifDraw, PixelsNeverDecodedLeaveTheDestinationUntouched) {
  // Interlaced rows of a 4-row frame are stored in the order 0, 2, 1, 3.
  const std::vector<std::uint8_t> rowAndAHalf = {1, 1, 1, 1, 1, 1, 2, 2, 2};
  struct Case {
    const char* name;
    bool interlaced;
    bool transparentIndex;
    std::vector<std::uint8_t> stored;  // the indices the data holds, in file order
    std::vector<std::string> expected;
  } cases[] = {
      {"a row and a half", false, false, rowAndAHalf, {"RRRRRR", "GGG...", "......", "......"}},
      {"interlaced: the first row and half the third", true, false, rowAndAHalf,
       {"RRRRRR", "......", "GGG...", "......"}},
      {"with a transparent index among the decoded pixels", false, true, {3, 0, 3, 0, 3, 0, 0, 2},
       {"B.B.B.", ".G....", "......", "......"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TOddGifFrame frame = Frame(0, 0, 6, 4, {});
    frame.Interlaced = c.interlaced;
    frame.MinCodeSize = 2;
    frame.LzwData = EncodeLzw(c.stored, 2);
    frame.ControlExtension = c.transparentIndex;
    frame.Transparent = c.transparentIndex;
    const auto gif = LoadGif(WriteGif(ColorPicture(6, 4, {frame})));
    ASSERT_EQ(gif->GetCount(), 1);
    ASSERT_FALSE(gif->GetFrame(0).GetComplete());

    auto expectPicture = [&](const TBitmap& drawn, int scale) {
      for (int y = 0; y < 4 * scale; ++y)
        for (int x = 0; x < 6 * scale; ++x) {
          const char want = c.expected[static_cast<std::size_t>(y / scale)][static_cast<std::size_t>(x / scale)];
          const TColor color = want == 'R' ? clRed : want == 'G' ? clLime : want == 'B' ? clBlue : clYellow;
          ASSERT_EQ(PixelAt(drawn, x, y), color) << "at " << x << ", " << y;
        }
    };
    for (const bool transparentPicture : {true, false}) {
      SCOPED_TRACE(transparentPicture ? "transparent picture" : "opaque picture");
      gif->SetTransparent(transparentPicture);
      TBitmap target(6, 4);
      target.Fill(clYellow);
      gif->Draw(target.Canvas(), Rect(0, 0, 6, 4));
      if (transparentPicture || !c.transparentIndex) {
        expectPicture(target, 1);
      } else {
        // An opaque picture puts its background colour (index 0) behind a
        // transparent first frame, and the frame asks for no transparency.
        EXPECT_EQ(CountPixels(target, clYellow), 0);
      }
    }
    // Stretched, and whatever the caller says about transparency.
    for (const bool transparent : {true, false}) {
      if (c.transparentIndex && !transparent) continue;
      TBitmap target(12, 8);
      target.Fill(clYellow);
      gif->GetFrame(0).StretchDraw(target.Canvas(), Rect(0, 0, 12, 8), transparent, false);
      expectPicture(target, 2);
      EXPECT_FALSE(gif->GetFrame(0).HasBitmap());
    }
  }
}

// A file cut short inside its frame's data, as a damaged upload leaves it:
// what was decoded shows, and the rest of the frame leaves what was behind.
TEST(GifDraw, AFileCutShortShowsWhatWasDecodedOverWhatIsBehind) {
  std::vector<std::uint8_t> indices = test::NoisyIndices(60, 40, 15, 21);
  for (auto& index : indices) ++index;  // 1..15: no black in the picture
  test::TOddGifImage picture = Picture(60, 40, {Frame(0, 0, 60, 40, indices)});
  const std::size_t whole = WriteGif(picture).size();
  picture.CutAfter = whole - whole / 3;
  const auto gif = LoadGif(WriteGif(picture));
  ASSERT_EQ(gif->GetCount(), 1);
  const TGIFFrame& frame = gif->GetFrame(0);
  const std::size_t decoded = frame.StoredIndices().size();
  ASSERT_GT(decoded, 60u);
  ASSERT_LT(decoded, 2400u - 60u);

  TBitmap target(60, 40);
  target.Fill(clYellow);
  gif->Draw(target.Canvas(), Rect(0, 0, 60, 40));
  EXPECT_EQ(CountPixels(target, clBlack), 0);
  EXPECT_EQ(CountPixels(target, clYellow), static_cast<int>(2400 - decoded));
  const TGIFColorTable& table = frame.ActiveColorTable();
  for (std::size_t i = 0; i < decoded; ++i) {
    const TGIFColor& c = table[indices[i]];
    ASSERT_EQ(PixelAt(target, static_cast<int>(i % 60), static_cast<int>(i / 60)), RGB(c.Red, c.Green, c.Blue)) << i;
  }
}

// A 7 x 5 frame of the first Stored of Indices, interlaced or not, with a
// transparent index (none when negative).
test::TOddGifFrame NoisyFrame(const std::vector<std::uint8_t>& Indices, bool Interlaced, int TransparentIndex,
                           std::size_t Stored) {
  test::TOddGifFrame f = Frame(0, 0, 7, 5, std::vector<std::uint8_t>(Indices.begin(), Indices.begin() + Stored));
  f.Interlaced = Interlaced;
  f.ControlExtension = TransparentIndex >= 0;
  f.Transparent = TransparentIndex >= 0;
  f.TransparentIndex = std::max(TransparentIndex, 0);
  return f;
}

// Where an unscaled frame is drawn: at (x, y) on a canvas whose origin moved
// and which may be clipped.
struct DrawPlace {
  int x, y;
  TPoint origin;
  TRect clip;  // in the canvas's coordinates after the origin moved; empty: none
};

// The bitmap's canvas over a background in which every pixel differs, so that
// any pixel a draw leaves alone shows, with the place's origin and clip.
TCanvas& NoisyCanvas(TBitmap& bitmap, const DrawPlace& p) {
  for (int y = 0; y < bitmap.GetHeight(); ++y)
    for (int x = 0; x < bitmap.GetWidth(); ++x) bitmap.Canvas().SetPixel(x, y, RGB(x * 20, y * 20, 120));
  TCanvas& canvas = bitmap.Canvas();
  canvas.SetOrigin(p.origin.X, p.origin.Y);
  if (!p.clip.IsEmpty()) canvas.IntersectClipRect(p.clip);
  return canvas;
}

// A frame drawn at its own size straight from its indices gives the pixels
// the general stretched draw gives for the same rectangle, over a background
// that shows every pixel left alone, wherever the rectangle falls on a
// clipped canvas with a moved origin; and it makes none of the caches.
TEST(GifDraw, AFrameDrawnUnscaledGivesThePixelsOfTheStretchedDraw) {
  // 7 x 5 indices of 0..5: 4 and 5 lie beyond the 4-entry table (black).
  const std::vector<std::uint8_t> indices = test::NoisyIndices(7, 5, 6, 5);
  auto frame = [&](bool interlaced, int transparentIndex, std::size_t stored) {
    return NoisyFrame(indices, interlaced, transparentIndex, stored);
  };
  test::TOddGifFrame local = frame(false, 1, 35);
  local.LocalColorTable = {{9, 9, 9}, {200, 100, 0}, {0, 100, 200}};
  struct Case {
    const char* name;
    test::TOddGifFrame frame;
  } cases[] = {
      {"opaque", frame(false, -1, 35)},
      {"transparent index 2", frame(false, 2, 35)},
      {"transparent index 0", frame(false, 0, 35)},
      {"interlaced, transparent", frame(true, 3, 35)},
      {"local colour table", local},
      {"cut short in its third row", frame(false, -1, 17)},
      {"cut short, transparent index 0", frame(false, 0, 17)},
      {"interlaced, cut short", frame(true, 2, 12)},
  };
  const DrawPlace places[] = {
      {3, 2, {0, 0}, {}},
      {-3, -2, {0, 0}, {}},
      {8, 6, {0, 0}, {}},
      {1, 1, {2, 1}, Rect(2, 1, 7, 5)},
      {-2, 3, {4, -1}, Rect(0, 2, 3, 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto gif = LoadGif(WriteGif(ColorPicture(7, 5, {c.frame})));
    TGIFFrame& f = gif->GetFrame(0);
    for (const DrawPlace& p : places) {
      SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
      for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "drawn transparently" : "drawn opaque");
        auto canvasFor = [&](TBitmap& bitmap) -> TCanvas& { return NoisyCanvas(bitmap, p); };
        TBitmap unscaled(11, 9);
        f.DrawUnscaled(canvasFor(unscaled), p.x, p.y, transparent);
        EXPECT_FALSE(f.HasBitmap());
        EXPECT_FALSE(f.HasMask());
        EXPECT_EQ(f.GetPalette(), 0u);
        TBitmap stretched(11, 9);
        f.StretchDraw(canvasFor(stretched), Bounds(p.x, p.y, 7, 5), transparent, false);
        EXPECT_EQ(test::CompareBitmaps(unscaled, stretched), "");
        // With the palette the stretched draw left, the same again.
        TBitmap again(11, 9);
        f.DrawUnscaled(canvasFor(again), p.x, p.y, transparent);
        EXPECT_EQ(test::CompareBitmaps(again, stretched), "");
        f.SetHasBitmap(false);
        f.FreeMask();
        f.SetPalette(0);
      }
    }
  }
}

// A frame drawn unscaled over a backdrop gives what filling its rectangle
// with the backdrop and drawing it gives, wherever it falls on a clipped
// canvas with a moved origin: transparent pixels, pixels never decoded and
// the index 0 of indices not stored all show the backdrop where the frame
// leaves them alone.
TEST(GifDraw, AFrameDrawnUnscaledOverABackdropIsTheFillAndTheFrame) {
  const std::vector<std::uint8_t> indices = test::NoisyIndices(7, 5, 6, 5);
  auto frame = [&](bool interlaced, int transparentIndex, std::size_t stored) {
    return NoisyFrame(indices, interlaced, transparentIndex, stored);
  };
  struct Case {
    const char* name;
    test::TOddGifFrame frame;
  } cases[] = {
      {"opaque", frame(false, -1, 35)},
      {"transparent index 2", frame(false, 2, 35)},
      {"cut short, opaque", frame(false, -1, 17)},
      {"cut short, transparent index 0", frame(false, 0, 17)},
      {"interlaced, cut short, transparent", frame(true, 2, 12)},
  };
  const DrawPlace places[] = {
      {3, 2, {0, 0}, {}},
      {-3, -2, {0, 0}, {}},
      {1, 1, {2, 1}, Rect(2, 1, 7, 5)},
  };
  const TColor backdrop = RGB(250, 240, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto gif = LoadGif(WriteGif(ColorPicture(7, 5, {c.frame})));
    TGIFFrame& f = gif->GetFrame(0);
    for (const DrawPlace& p : places) {
      SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
      for (const bool transparent : {true, false}) {
        auto canvasFor = [&](TBitmap& bitmap) -> TCanvas& { return NoisyCanvas(bitmap, p); };
        TBitmap filled(11, 9);
        TCanvas& canvas = canvasFor(filled);
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = backdrop;
        canvas.FillRect(Bounds(p.x, p.y, 7, 5));
        f.DrawUnscaled(canvas, p.x, p.y, transparent);
        TBitmap over(11, 9);
        f.DrawUnscaled(canvasFor(over), p.x, p.y, transparent, backdrop);
        EXPECT_EQ(test::CompareBitmaps(over, filled), "") << (transparent ? "drawn transparently" : "drawn opaque");
      }
    }
  }
}

// A canvas that draws the picture again from inside a bitmap copy.
class ReenteringCanvas : public test::TFixedMetricsCanvas {
 public:
  using TFixedMetricsCanvas::TFixedMetricsCanvas;
  TGraphic* Picture = nullptr;
  int Copies = 0;
  void StretchDrawBitmap(const TRect& dest, const TBitmap& bitmap) override {
    ++Copies;
    if (Picture) Picture->Draw(*this, dest);
    TFixedMetricsCanvas::StretchDrawBitmap(dest, bitmap);
  }
};

TEST(GifDraw, DrawArrivingWhileTheSamePictureDrawsDoesNothing) {
  const auto gif = LoadGif(WriteGif(ColorPicture(4, 4, {Frame(0, 0, 4, 4, std::vector<std::uint8_t>(16, 3))})));
  ReenteringCanvas canvas(4, 4);
  canvas.Picture = gif.get();
  gif->Draw(canvas, Rect(0, 0, 4, 4));
  EXPECT_EQ(canvas.Copies, 1);
  EXPECT_TRUE(AllPixels(canvas.Bitmap(), clBlue, Rect(0, 0, 4, 4)));
  // The guard is down again afterwards.
  gif->Draw(canvas, Rect(0, 0, 4, 4));
  EXPECT_EQ(canvas.Copies, 2);
}

TEST(JpegDraw, FirstDrawDecodesAndStretchesTheImage) {
  test::JpegSpec spec;
  spec.Width = 16;
  spec.Height = 16;
  spec.Color = [](int x, int) { return x < 8 ? 0x00C000u : 0x0000C0u; };
  TJPEGImage jpeg;
  TMemoryStream stream(test::EncodeJpeg(spec));
  jpeg.LoadFromStream(stream);
  EXPECT_FALSE(jpeg.HasBitmap());
  TBitmap target(40, 40);
  jpeg.Draw(target.Canvas(), Rect(4, 4, 36, 36));
  ASSERT_TRUE(jpeg.HasBitmap());
  auto near = [](TColor c, int r, int g, int b) {
    return std::abs(GetRValue(c) - r) < 16 && std::abs(GetGValue(c) - g) < 16 && std::abs(GetBValue(c) - b) < 16;
  };
  EXPECT_TRUE(near(PixelAt(target, 8, 20), 0, 0xC0, 0)) << std::hex << PixelAt(target, 8, 20);
  EXPECT_TRUE(near(PixelAt(target, 31, 20), 0, 0, 0xC0)) << std::hex << PixelAt(target, 31, 20);
  EXPECT_EQ(InkBounds(target, clWhite), Rect(4, 4, 36, 36));
}

}  // namespace
}  // namespace quorix
