// Pixel drawing of the raster canvas: fills, frames, rectangles, lines,
// copies, clipping, origin and saved states.

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/graphics.h"
#include "tests/support/bitmap_helpers.h"

namespace quorix {
namespace {

using test::AllPixels;
using test::CountPixels;
using test::InkBounds;
using test::PixelAt;
using test::Picture;

// Members are built in the order they are declared, so bitmap exists before canvas binds to its
// Canvas(). The canvas is the bitmap's own, which means every drawing call shows up in the
// bitmap's pixels.
class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : bitmap(20, 12), canvas(bitmap.Canvas()) {}
  TBitmap bitmap;
  TCanvas& canvas;
};

// Rect(2, 3, 6, 5) covers x 2..5 and y 3..4: 4 x 2 = 8 red pixels.
TEST_F(CanvasTest, NewBitmapIsWhiteAndFillRectIsRightAndBottomExclusive) {
  EXPECT_EQ(CountPixels(bitmap, clWhite), 20 * 12);
  canvas.Brush.Color = clRed;
  canvas.FillRect(Rect(2, 3, 6, 5));
  EXPECT_EQ(InkBounds(bitmap, clWhite), Rect(2, 3, 6, 5));
  EXPECT_EQ(CountPixels(bitmap, clRed), 4 * 2);
}

// With bsClear the brush paints nothing, not even the frame drawn by FrameRect. A rectangle of
// zero width, or one whose right edge is left of its left edge, paints nothing at all.
TEST_F(CanvasTest, ClearBrushFillsNothingAndEmptyRectsDrawNothing) {
  canvas.Brush.Color = clRed;
  canvas.Brush.Style = bsClear;
  canvas.FillRect(Rect(0, 0, 10, 10));
  canvas.FrameRect(Rect(0, 0, 10, 10));
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(Rect(5, 5, 5, 9));
  canvas.FillRect(Rect(8, 5, 4, 9));  // right < left: empty, not normalised
  canvas.FrameRect(Rect(5, 5, 5, 9));
  EXPECT_EQ(CountPixels(bitmap, clWhite), 20 * 12);
}

// FrameRect draws in the brush colour, not the pen colour. It follows the inside edge of the
// rectangle: for Rect(1, 1, 6, 5) that is columns 1..5 and rows 1..4.
TEST_F(CanvasTest, FrameRectIsOnePixelInsideInTheBrushColour) {
  canvas.Brush.Color = clBlue;
  canvas.FrameRect(Rect(1, 1, 6, 5));
  EXPECT_EQ(Picture(bitmap, clWhite, Rect(0, 0, 7, 6)),
            ".......\n"
            ".#####.\n"
            ".#...#.\n"
            ".#...#.\n"
            ".#####.\n"
            ".......\n");
  EXPECT_EQ(PixelAt(bitmap, 1, 1), clBlue);
}

// Rectangle draws its outline with the pen and fills the inside with the brush, all within the
// same right-and-bottom-exclusive bounds.
TEST_F(CanvasTest, RectangleFramesInThePenAndFillsInTheBrush) {
  canvas.Pen.Color = clRed;
  canvas.Brush.Color = clBlue;
  canvas.Rectangle(2, 1, 7, 5);
  // Frame around x 2..6, y 1..4; inside 3..5 x 2..3.
  EXPECT_EQ(InkBounds(bitmap, clWhite), Rect(2, 1, 7, 5));
  EXPECT_TRUE(AllPixels(bitmap, clBlue, Rect(3, 2, 6, 4)));
  // The top and bottom rows have 5 pixels each, and the left and right columns add 2 pixels each
  // between them: 10 + 4 = 14 red.
  EXPECT_EQ(CountPixels(bitmap, clRed), 5 * 2 + 2 * 2);
  EXPECT_EQ(PixelAt(bitmap, 6, 4), clRed);
  // (6, 4) is the last frame pixel; x 7 is already outside, because the right edge is exclusive.
  EXPECT_EQ(PixelAt(bitmap, 7, 4), clWhite);
}

// Rectangle swaps reversed corners into order, unlike FillRect, which treats a reversed rectangle
// as empty.
TEST_F(CanvasTest, RectangleWithReversedCornersIsNormalised) {
  canvas.Pen.Color = clRed;
  canvas.Rectangle(7, 5, 2, 1);
  EXPECT_EQ(InkBounds(bitmap, clWhite), Rect(2, 1, 7, 5));
}

// A 5 x 4 frame has 5 + 5 pixels in its top and bottom rows and 2 + 2 in its sides between them,
// and the green inside is left untouched.
TEST_F(CanvasTest, RectangleWithClearBrushKeepsTheInside) {
  bitmap.Fill(clGreen);
  canvas.Pen.Color = clRed;
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(Rect(0, 0, 5, 4));
  EXPECT_TRUE(AllPixels(bitmap, clGreen, Rect(1, 1, 4, 3)));
  EXPECT_EQ(CountPixels(bitmap, clRed), 5 * 2 + 2 * 2);
}

// Without a pen the fill stops one pixel short on the right and at the bottom: (2, 2, 6, 5)
// becomes (2, 2, 5, 4), which is 3 x 2 = 6 pixels.
TEST_F(CanvasTest, RectangleWithClearPenFillsOnePixelLessRightAndBelow) {
  canvas.Pen.Style = psClear;
  canvas.Brush.Color = clBlue;
  canvas.Rectangle(2, 2, 6, 5);
  EXPECT_EQ(InkBounds(bitmap, clWhite), Rect(2, 2, 5, 4));
  EXPECT_EQ(CountPixels(bitmap, clBlue), 3 * 2);
}

TEST_F(CanvasTest, TheTabStripPatternOfTwoNestedRectangles) {
  // Outer frame, then an inner frame one pixel inside it with the same fill.
  const TColor fill = RGB(224, 224, 224), outer = RGB(173, 165, 157), inner = RGB(198, 194, 190);
  canvas.Brush.Color = fill;
  canvas.Pen.Color = outer;
  // The inner rectangle's frame falls exactly on the outer one's inside ring, and its fill
  // repaints that same area. The outer frame survives only because of this.
  canvas.Rectangle(0, 0, 10, 6);
  canvas.Pen.Color = inner;
  canvas.Rectangle(1, 1, 9, 5);
  EXPECT_EQ(PixelAt(bitmap, 0, 0), outer);
  // With the right edge exclusive, (9, 5) is the last pixel of the outer frame and (8, 4) the last
  // of the inner.
  EXPECT_EQ(PixelAt(bitmap, 9, 5), outer);
  EXPECT_EQ(PixelAt(bitmap, 1, 1), inner);
  EXPECT_EQ(PixelAt(bitmap, 8, 4), inner);
  EXPECT_TRUE(AllPixels(bitmap, fill, Rect(2, 2, 8, 4)));
  EXPECT_EQ(PixelAt(bitmap, 10, 0), clWhite);
}

// With psInsideFrame, a 2-pixel pen stays within the bounds (0, 0)-(8, 6). The two-pixel ring
// leaves an inside of 2..5 x 2..3, which is 8 blue pixels.
TEST_F(CanvasTest, WidePenInsideFrameStaysInside) {
  canvas.Pen.Color = clRed;
  canvas.Pen.Width = 2;
  canvas.Pen.Style = psInsideFrame;
  canvas.Brush.Color = clBlue;
  canvas.Rectangle(0, 0, 8, 6);
  EXPECT_EQ(InkBounds(bitmap, clWhite), Rect(0, 0, 8, 6));
  EXPECT_TRUE(AllPixels(bitmap, clBlue, Rect(2, 2, 6, 4)));
  EXPECT_EQ(CountPixels(bitmap, clBlue), 4 * 2);
}

TEST_F(CanvasTest, LineToExcludesTheEndPoint) {
  canvas.Pen.Color = clBlack;
  canvas.MoveTo(1, 2);
  canvas.LineTo(6, 2);
  EXPECT_EQ(InkBounds(bitmap, clWhite), Rect(1, 2, 6, 3));
  // The pen position after the first LineTo is (6, 2). Column 6 gets rows 2..5, and the end point
  // (6, 6) stays white.
  canvas.LineTo(6, 6);  // continues from (6, 2)
  EXPECT_EQ(InkBounds(bitmap, clWhite), Rect(1, 2, 7, 6));
  EXPECT_EQ(PixelAt(bitmap, 6, 6), clWhite);
  bitmap.Fill(clWhite);
  canvas.MoveTo(0, 0);
  canvas.LineTo(4, 4);
  // The diagonal from (0, 0) to (4, 4) sets (0, 0) through (3, 3): four pixels, with the end point
  // left out.
  EXPECT_EQ(CountPixels(bitmap, clBlack), 4);
  EXPECT_EQ(PixelAt(bitmap, 3, 3), clBlack);
}

TEST_F(CanvasTest, DottedPenAndRasterModes) {
  canvas.Pen.Style = psDot;  // three on, three off
  canvas.MoveTo(0, 0);
  canvas.LineTo(12, 0);
  // The line covers x 0..11, giving on 0-2, off 3-5, on 6-8 and off 9-11. Column 12 is the end
  // point, so it is never drawn.
  EXPECT_EQ(Picture(bitmap, clWhite, Rect(0, 0, 13, 1)), "###...###....\n");
  bitmap.Fill(clWhite);
  canvas.Pen.Style = psSolid;
  canvas.Pen.Mode = pmXor;
  canvas.Pen.Color = clRed;
  canvas.Brush.Style = bsClear;
  // With the brush clear only the frame is XORed. Drawing it a second time XORs the same pixels
  // back to white.
  canvas.Rectangle(0, 0, 4, 4);
  EXPECT_EQ(PixelAt(bitmap, 0, 0), RGB(0, 255, 255));  // white ^ red
  canvas.Rectangle(0, 0, 4, 4);                          // twice: gone again
  EXPECT_EQ(CountPixels(bitmap, clWhite), 20 * 12);
  canvas.Pen.Mode = pmNot;
  canvas.MoveTo(0, 5);
  canvas.LineTo(3, 5);
  // pmNot inverts white to black. The end point is excluded, so only x 0..2 change.
  EXPECT_EQ(CountPixels(bitmap, clBlack), 3);
}

TEST_F(CanvasTest, ClearPenDrawsNoLine) {
  canvas.Pen.Style = psClear;
  canvas.MoveTo(0, 0);
  canvas.LineTo(10, 0);
  EXPECT_EQ(CountPixels(bitmap, clWhite), 20 * 12);
}

// x 20 is just past the last column of the 20-wide bitmap.
TEST_F(CanvasTest, PixelsReadAndWriteAndOutsideIsInvalid) {
  canvas.SetPixel(3, 4, clLime);
  EXPECT_EQ(canvas.GetPixel(3, 4), clLime);
  EXPECT_EQ(PixelAt(bitmap, 3, 4), clLime);
  EXPECT_EQ(canvas.GetPixel(-1, 0), CLR_INVALID);
  EXPECT_EQ(canvas.GetPixel(20, 0), CLR_INVALID);
  canvas.SetPixel(25, 25, clLime);  // ignored
}

TEST_F(CanvasTest, SystemColoursResolveWhenDrawing) {
  canvas.Brush.Color = clBtnFace;
  canvas.FillRect(Rect(0, 0, 1, 1));
  EXPECT_EQ(PixelAt(bitmap, 0, 0), ColorToRGB(clBtnFace));
}

TEST_F(CanvasTest, ClippingLimitsDrawingAndIntersects) {
  canvas.IntersectClipRect(Rect(2, 2, 10, 10));
  canvas.IntersectClipRect(Rect(5, 0, 20, 8));
  // Each call intersects with the clip it already has: (2, 2, 10, 10) and (5, 0, 20, 8) give (5,
  // 2, 10, 8).
  EXPECT_EQ(canvas.GetClipRect(), Rect(5, 2, 10, 8));
  canvas.Brush.Color = clRed;
  canvas.FillRect(Rect(0, 0, 20, 12));
  EXPECT_EQ(InkBounds(bitmap, clWhite), Rect(5, 2, 10, 8));
  // (0, 0) lies inside the bitmap but outside the clip, and GetPixel refuses it all the same.
  EXPECT_EQ(canvas.GetPixel(0, 0), CLR_INVALID);
  canvas.ResetClip();
  EXPECT_EQ(canvas.GetClipRect(), Rect(0, 0, 20, 12));
  canvas.IntersectClipRect(Rect(30, 30, 40, 40));
  EXPECT_TRUE(canvas.GetClipRect().IsEmpty());
  canvas.FillRect(Rect(0, 0, 20, 12));
  // A clip with no overlap is empty, so the second fill adds nothing. The 5 x 6 = 30 red pixels
  // are the ones from the first fill.
  EXPECT_EQ(CountPixels(bitmap, clRed), 5 * 6);
}

TEST_F(CanvasTest, OriginMovesDrawingButNotTheClipping) {
  canvas.IntersectClipRect(Rect(0, 0, 10, 10));
  // Device coordinates equal logical coordinates plus the origin.
  canvas.SetOrigin(4, 3);
  EXPECT_EQ(canvas.GetOrigin(), (TPoint{4, 3}));
  // The clipping stays where it was on the device: in the moved coordinates it is shifted.
  EXPECT_EQ(canvas.GetClipRect(), Rect(-4, -3, 6, 7));
  canvas.Brush.Color = clRed;
  canvas.FillRect(Rect(0, 0, 2, 2));
  // Logical (0, 0)-(2, 2) plus the origin (4, 3) lands on device (4, 3)-(6, 5).
  EXPECT_EQ(InkBounds(bitmap, clWhite), Rect(4, 3, 6, 5));
  // Logical (5, 5) is device (9, 8), and the fill is cut off at the device clip (10, 10).
  canvas.FillRect(Rect(5, 5, 20, 20));  // clipped at device (10, 10)
  EXPECT_EQ(InkBounds(bitmap, clWhite), Rect(4, 3, 10, 10));
  // Logical (0, 0) reads device (4, 3), which is red.
  EXPECT_EQ(canvas.GetPixel(0, 0), clRed);
}

TEST_F(CanvasTest, SaveAndRestoreState) {
  canvas.Brush.Color = clRed;
  canvas.Font.Name = u"Arial";
  canvas.SetTextAlign(TA_BASELINE);
  canvas.SetTextCharacterExtra(2);
  // One SaveState captures the brush, font, origin, clip, text alignment and character extra, and
  // RestoreState brings them all back together.
  canvas.SaveState();
  canvas.Brush.Color = clBlue;
  canvas.Font.Name = u"Courier New";
  canvas.SetOrigin(5, 5);
  canvas.IntersectClipRect(Rect(0, 0, 2, 2));
  canvas.SetTextAlign(TA_RIGHT);
  canvas.SetTextCharacterExtra(0);
  canvas.RestoreState();
  EXPECT_EQ(canvas.Brush.Color, clRed);
  EXPECT_EQ(canvas.Font.Name, u"Arial");
  EXPECT_EQ(canvas.GetOrigin(), (TPoint{0, 0}));
  EXPECT_EQ(canvas.GetClipRect(), Rect(0, 0, 20, 12));
  EXPECT_EQ(canvas.GetTextAlign(), static_cast<unsigned>(TA_BASELINE));
  EXPECT_EQ(canvas.GetTextCharacterExtra(), 2);
  canvas.RestoreState();  // nothing saved: harmless
  EXPECT_EQ(canvas.Brush.Color, clRed);
}

// --- copies ---

TBitmap Checker2x2() {
  TBitmap b(2, 2);
  b.Scanline(0)[0] = PixelFromColor(clRed);
  b.Scanline(0)[1] = PixelFromColor(clLime);
  b.Scanline(1)[0] = PixelFromColor(clBlue);
  b.Scanline(1)[1] = PixelFromColor(clBlack);
  return b;
}

// DrawBitmap copies pixel for pixel at the source's own size.
TEST_F(CanvasTest, DrawBitmapCopiesAtItsOwnSizeAndClips) {
  const TBitmap src = Checker2x2();
  canvas.DrawBitmap(3, 4, src);
  EXPECT_EQ(PixelAt(bitmap, 3, 4), clRed);
  EXPECT_EQ(PixelAt(bitmap, 4, 4), clLime);
  EXPECT_EQ(PixelAt(bitmap, 3, 5), clBlue);
  EXPECT_EQ(PixelAt(bitmap, 4, 5), clBlack);
  // At (19, -1) the source's top row falls above the bitmap and its right column past x 19. That
  // leaves only source (0, 1) on the bitmap, so 4 + 1 = 5 pixels are no longer white.
  canvas.DrawBitmap(19, -1, src);  // only (19, 0) lands: the source's blue
  EXPECT_EQ(PixelAt(bitmap, 19, 0), clBlue);
  EXPECT_EQ(CountPixels(bitmap, clWhite), 20 * 12 - 5);
}

// Each destination pixel takes source pixel destination * 2 / 4, so every source pixel fills a 2 x
// 2 block.
TEST_F(CanvasTest, StretchDrawTwiceTheSizeMapsEachPixelToATwoByTwoBlock) {
  const TBitmap src = Checker2x2();
  canvas.StretchDrawBitmap(Rect(2, 2, 6, 6), src);
  const struct {
    int x, y;
    TColor c;
  } expected[] = {{2, 2, clRed},  {3, 3, clRed},  {4, 2, clLime},  {5, 3, clLime},
                  {2, 4, clBlue}, {3, 5, clBlue}, {4, 4, clBlack}, {5, 5, clBlack}};
  for (const auto& e : expected) EXPECT_EQ(PixelAt(bitmap, e.x, e.y), e.c) << e.x << "," << e.y;
  EXPECT_EQ(InkBounds(bitmap, clWhite), Rect(2, 2, 6, 6));
}

TEST_F(CanvasTest, StretchDrawUnevenScalesUseTheIntegerMapping) {
  // A 3-pixel row into 5 pixels: destination i shows source i * 3 / 5.
  TBitmap src(3, 1);
  src.Scanline(0)[0] = PixelFromColor(clRed);
  src.Scanline(0)[1] = PixelFromColor(clLime);
  src.Scanline(0)[2] = PixelFromColor(clBlue);
  canvas.StretchDrawBitmap(Rect(0, 0, 5, 1), src);
  // i * 3 / 5 for i = 0..4 gives 0, 0, 1, 1, 2.
  const TColor expected[] = {clRed, clRed, clLime, clLime, clBlue};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PixelAt(bitmap, i, 0), expected[i]) << i;
  // Shrinking to 2 pixels keeps source columns 0 and 1.
  canvas.StretchDrawBitmap(Rect(0, 1, 2, 2), src);
  // Destination 1 maps to source 1 * 3 / 2 = 1, so the blue at source column 2 is never shown.
  EXPECT_EQ(PixelAt(bitmap, 0, 1), clRed);
  EXPECT_EQ(PixelAt(bitmap, 1, 1), clLime);
}

// The origin (1, 0) moves the logical rectangle (0, 0, 4, 4) to device (1, 0, 5, 4), and the clip
// cuts it at device x 4.
TEST_F(CanvasTest, StretchDrawHonoursClipAndOrigin) {
  const TBitmap src = Checker2x2();
  canvas.SetOrigin(1, 0);
  canvas.IntersectClipRect(Rect(0, 0, 3, 20));  // device x 1..3
  canvas.StretchDrawBitmap(Rect(0, 0, 4, 4), src);
  EXPECT_EQ(InkBounds(bitmap, clWhite), Rect(1, 0, 4, 4));
  EXPECT_EQ(PixelAt(bitmap, 2, 0), clRed);
  // Device x 2 is destination x 1, which shows source column 1 * 2 / 4 = 0 (red). Device x 3 is
  // destination x 2, which shows column 1 (lime).
  EXPECT_EQ(PixelAt(bitmap, 3, 0), clLime);
}

TEST_F(CanvasTest, MaskedStretchLeavesTheDestinationUnderMaskedPixels) {
  bitmap.Fill(clYellow);
  const TBitmap src = Checker2x2();
  // Mask entries run row by row, and a nonzero entry marks a transparent pixel: index 1 is (1, 0)
  // and index 2 is (0, 1).
  TMask mask{2, 2, {0, 1, 1, 0}};  // lime and blue are transparent
  canvas.StretchDrawMasked(Rect(0, 0, 4, 4), src, mask);
  EXPECT_TRUE(AllPixels(bitmap, clRed, Rect(0, 0, 2, 2)));
  EXPECT_TRUE(AllPixels(bitmap, clYellow, Rect(2, 0, 4, 2)));
  EXPECT_TRUE(AllPixels(bitmap, clYellow, Rect(0, 2, 2, 4)));
  EXPECT_TRUE(AllPixels(bitmap, clBlack, Rect(2, 2, 4, 4)));
  // Only the red and black blocks, 4 pixels each, cover the yellow: 8 pixels in all.
  EXPECT_EQ(CountPixels(bitmap, clYellow), 20 * 12 - 8);
}

TEST_F(CanvasTest, MaskedDrawAtItsOwnSizeKeepsTheMaskedPixelsWhereverItLands) {
  // A 5 x 4 picture of distinct colours, every third pixel masked, drawn
  // at its own size inside, across every edge, under a clip and an origin.
  TBitmap src(5, 4);
  TMask mask{5, 4, std::vector<std::uint8_t>(20)};
  for (int i = 0; i < 20; ++i) {
    src.Pixels()[i] = PixelFromColor(RGB(10 * i, 255 - 10 * i, 7 * i));
    // Indices 0, 3, 6 and so on are masked, so masked and drawn pixels alternate through every
    // row.
    mask.Transparent[static_cast<std::size_t>(i)] = i % 3 == 0 ? 1 : 0;
  }
  // The cases are: fully inside, crossing the top-left corner, crossing the bottom-right corner
  // (17 + 5 > 20 and 10 + 4 > 12), under a small clip, and with an origin together with a clip.
  const struct {
    TPoint at;
    TPoint origin;
    TRect clip;  // in device pixels
  } cases[] = {
      {{3, 2}, {0, 0}, Rect(0, 0, 20, 12)},   {{-2, -1}, {0, 0}, Rect(0, 0, 20, 12)},
      {{17, 10}, {0, 0}, Rect(0, 0, 20, 12)}, {{3, 2}, {0, 0}, Rect(5, 3, 7, 5)},
      {{1, 1}, {4, 2}, Rect(6, 0, 20, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.at.X << "," << c.at.Y << " origin " << c.origin.X);
    bitmap.Fill(clYellow);
    canvas.ResetClip();
    canvas.SetOrigin(c.origin.X, c.origin.Y);
    // IntersectClipRect takes logical coordinates, so the device clip is shifted back by the
    // origin before it is set.
    canvas.IntersectClipRect(Rect(c.clip.Left - c.origin.X, c.clip.Top - c.origin.Y, c.clip.Right - c.origin.X,
                                  c.clip.Bottom - c.origin.Y));
    canvas.StretchDrawMasked(Bounds(c.at.X, c.at.Y, 5, 4), src, mask);
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 20; ++x) {
        // Subtracting the origin turns a device pixel into a logical one. Subtracting the
        // placement then gives the source pixel it should show.
        const int sx = x - c.origin.X - c.at.X;
        const int sy = y - c.origin.Y - c.at.Y;
        const bool drawn = c.clip.Contains(TPoint{x, y}) && sx >= 0 && sx < 5 && sy >= 0 && sy < 4 &&
                           !mask.IsTransparent(sx, sy);
        const TColor expected = drawn ? src.PixelColor(sx, sy) : clYellow;
        // ASSERT stops at the first wrong pixel instead of reporting up to 240 of them.
        ASSERT_EQ(PixelAt(bitmap, x, y), expected) << x << "," << y;
      }
    }
  }
  canvas.ResetClip();
  canvas.SetOrigin(0, 0);
}

TEST_F(CanvasTest, CopyRectBetweenCanvasesPlainAndStretched) {
  TBitmap other(4, 4);
  other.Canvas().Brush.Color = clRed;
  other.Canvas().FillRect(Rect(1, 1, 3, 3));
  canvas.CopyRect(Rect(10, 2, 14, 6), other.Canvas(), Rect(0, 0, 4, 4));
  // The source and destination are the same size, so the red (1, 1)-(3, 3) arrives at (11, 3)-(13,
  // 5).
  EXPECT_EQ(InkBounds(bitmap, clWhite), Rect(11, 3, 13, 5));
  canvas.CopyRect(Rect(0, 0, 4, 4), other.Canvas(), Rect(1, 1, 3, 3));  // 2x2 red to 4x4
  EXPECT_TRUE(AllPixels(bitmap, clRed, Rect(0, 0, 4, 4)));
}

TEST_F(CanvasTest, CopyRectReadsTheSourceThroughItsOrigin) {
  TBitmap other(4, 4);
  other.Scanline(2)[3] = PixelFromColor(clBlue);
  other.Canvas().SetOrigin(2, 2);
  // The source rectangle is read through the source canvas's origin. Device pixel (3, 2) is
  // logical (1, 0), so it arrives at destination (1, 0).
  canvas.CopyRect(Rect(0, 0, 2, 2), other.Canvas(), Rect(0, 0, 2, 2));  // device (2, 2)-(4, 4)
  EXPECT_EQ(PixelAt(bitmap, 1, 0), clBlue);
}

TEST_F(CanvasTest, CopyWithinTheSameBitmapReadsTheOriginalPixels) {
  canvas.Brush.Color = clRed;
  canvas.FillRect(Rect(0, 0, 4, 1));
  // The copy reads the pixels as they were before it began. A copy that read its own output from
  // left to right would carry red on to x 9.
  canvas.CopyRect(Rect(2, 0, 10, 1), canvas, Rect(0, 0, 8, 1));  // overlapping move right
  EXPECT_TRUE(AllPixels(bitmap, clRed, Rect(0, 0, 6, 1)));
  EXPECT_TRUE(AllPixels(bitmap, clWhite, Rect(6, 0, 20, 1)));
}

TEST_F(CanvasTest, CanvasFollowsTheBitmapWhenItIsResized) {
  bitmap.SetSize(40, 30);
  canvas.Brush.Color = clRed;
  canvas.FillRect(Rect(30, 20, 40, 30));
  // After SetSize the clip widens to the new 40 x 30, and drawing reaches the new area.
  EXPECT_EQ(canvas.GetClipRect(), Rect(0, 0, 40, 30));
  EXPECT_EQ(InkBounds(bitmap, clWhite), Rect(30, 20, 40, 30));
  canvas.Font.Height = -20;
  canvas.Font.Color = clBlack;
  canvas.Brush.Style = bsClear;
  canvas.TextOut(0, 0, u"Hi");
  // Text must mark some pixels in the area but not all of them.
  EXPECT_GT(CountPixels(bitmap, clWhite, Rect(0, 0, 30, 20)), 0);
  EXPECT_LT(CountPixels(bitmap, clWhite, Rect(0, 0, 30, 20)), 30 * 20);
  bitmap.SetSize(0, 0);
  canvas.FillRect(Rect(0, 0, 10, 10));  // nothing to draw on: harmless
  canvas.TextOut(0, 0, u"Hi");
  // At zero size the clip is empty, so drawing and text calls do nothing.
  EXPECT_TRUE(canvas.GetClipRect().IsEmpty());
}

}  // namespace
}  // namespace quorix
