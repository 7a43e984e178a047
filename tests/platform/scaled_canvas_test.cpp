// The raster canvas at a pixel density above 1, as a control's surface on a
// 2x screen has it: what is drawn in logical pixels lands on blocks of
// device pixels, exactly as the 1x drawing enlarged, except text, which is
// drawn at the device resolution.

#include <gtest/gtest.h>

#include <functional>

#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/qt/bitmap_canvas.h"

namespace quorix {
namespace {

constexpr int kScale = 2;
constexpr int kWidth = 24;
constexpr int kHeight = 16;

// The same drawing on a 1x bitmap and on a 2x one.
struct Pair {
  TBitmap plain{kWidth, kHeight};
  TBitmap dense{kWidth * kScale, kHeight * kScale};
  std::unique_ptr<qt::TScaledBitmapCanvas> one = qt::CreateScaledBitmapCanvas(plain, 1);
  std::unique_ptr<qt::TScaledBitmapCanvas> two = qt::CreateScaledBitmapCanvas(dense, kScale);
  void Draw(const std::function<void(TCanvas&)>& drawing) {
    drawing(*one);
    drawing(*two);
  }
  // Device pixels of the dense bitmap that differ from the plain pixel they enlarge.
  int Differences() const {
    int n = 0;
    for (int y = 0; y < dense.GetHeight(); ++y)
      for (int x = 0; x < dense.GetWidth(); ++x)
        if (dense.Scanline(y)[x] != plain.Scanline(y / kScale)[x / kScale]) ++n;
    return n;
  }
};

TEST(ScaledCanvasTest, PixelDrawingIsTheOneTimesDrawingEnlarged) {
  const std::pair<const char*, std::function<void(TCanvas&)>> cases[] = {
      {"fill", [](TCanvas& c) { c.Brush.Color = clRed; c.FillRect(Rect(2, 3, 9, 7)); }},
      {"frame", [](TCanvas& c) { c.Brush.Color = clBlue; c.FrameRect(Rect(1, 1, 12, 10)); }},
      {"rectangle", [](TCanvas& c) { c.Pen.Color = clGreen; c.Brush.Color = clYellow; c.Rectangle(3, 2, 15, 11); }},
      {"clear pen", [](TCanvas& c) { c.Pen.Style = psClear; c.Brush.Color = clAqua; c.Rectangle(3, 2, 15, 11); }},
      {"dotted", [](TCanvas& c) { c.Pen.Style = psDot; c.Brush.Style = bsClear; c.Rectangle(0, 0, 20, 14); }},
      {"line", [](TCanvas& c) { c.MoveTo(1, 14); c.LineTo(22, 2); }},
      {"xor", [](TCanvas& c) { c.Pen.Mode = pmXor; c.Pen.Color = clWhite; c.MoveTo(0, 5); c.LineTo(24, 5); }},
      {"pixel", [](TCanvas& c) { c.SetPixel(7, 8, clFuchsia); }},
      {"focus", [](TCanvas& c) { c.DrawFocusRect(Rect(2, 2, 12, 9)); }},
      {"origin and clip",
       [](TCanvas& c) {
         c.SetOrigin(3, 2);
         c.IntersectClipRect(Rect(0, 0, 9, 5));
         c.Brush.Color = clMaroon;
         c.FillRect(Rect(-5, -5, 30, 30));
       }},
      {"bitmap",
       [](TCanvas& c) {
         TBitmap picture(3, 2);
         picture.Scanline(0)[1] = PixelFromColor(clNavy);
         picture.Scanline(1)[2] = PixelFromColor(clOlive);
         c.DrawBitmap(5, 4, picture);
         c.StretchDrawBitmap(Rect(10, 4, 16, 8), picture);
       }},
  };
  for (const auto& [name, drawing] : cases) {
    SCOPED_TRACE(name);
    Pair pair;
    pair.Draw(drawing);
    EXPECT_EQ(pair.Differences(), 0);
  }
}

TEST(ScaledCanvasTest, AnswersInLogicalPixels) {
  Pair pair;
  TCanvas& two = *pair.two;
  EXPECT_EQ(two.GetClipRect(), Rect(0, 0, kWidth, kHeight));
  two.SetOrigin(2, 1);
  two.IntersectClipRect(Rect(1, 1, 5, 4));
  EXPECT_EQ(two.GetClipRect(), Rect(1, 1, 5, 4));
  two.SetPixel(2, 2, clRed);
  EXPECT_EQ(two.GetPixel(2, 2), clRed);
  EXPECT_EQ(two.GetPixel(9, 9), CLR_INVALID);
  // Its pixels are not the canvas's: no caller may write them directly.
  EXPECT_EQ(two.GetBitmap(), nullptr);
  EXPECT_EQ(pair.one->GetBitmap(), &pair.plain);
  // Copies read a scaled source at its own density.
  pair.one->CopyRect(Rect(0, 0, kWidth, kHeight), two, Rect(-2, -1, kWidth - 2, kHeight - 1));
  EXPECT_EQ(pair.plain.PixelColor(4, 3), clRed);
}

TEST(ScaledCanvasTest, TextMeasuresAsAtOneTimesAndIsDrawnAtTheDeviceResolution) {
  Pair pair;
  pair.Draw([](TCanvas& c) {
    c.Font.Name = u"Arial";
    c.Font.Height = -11;
    c.Brush.Style = bsClear;
    c.TextOut(1, 1, u"Sharp");
  });
  EXPECT_EQ(pair.two->TextExtent(u"Sharp"), pair.one->TextExtent(u"Sharp"));
  // Not the 1x glyphs enlarged: edges fall inside the blocks.
  EXPECT_GT(pair.Differences(), 20);
  int ink = 0;
  for (int y = 0; y < pair.dense.GetHeight(); ++y)
    for (int x = 0; x < pair.dense.GetWidth(); ++x) ink += ColorFromPixel(pair.dense.Scanline(y)[x]) != clWhite;
  EXPECT_GT(ink, 40);
}

// The lowest row and leftmost column with ink (not white), in device pixels.
TPoint LowestLeftInk(const TBitmap& b) {
  TPoint ink{b.GetWidth(), -1};
  for (int y = 0; y < b.GetHeight(); ++y)
    for (int x = 0; x < b.GetWidth(); ++x)
      if (ColorFromPixel(b.Scanline(y)[x]) != clWhite) ink = TPoint{std::min(ink.X, x), std::max(ink.Y, y)};
  return ink;
}

TEST(ScaledCanvasTest, UnderlinesStayUnderTheirText) {
  Pair pair;
  pair.Draw([](TCanvas& c) {
    c.Font.Name = u"Arial";
    c.Font.Height = -11;
    c.Font.Style = {fsUnderline};
    c.Brush.Style = bsClear;
    c.TextOut(2, 1, u"link");
  });
  const TPoint one = LowestLeftInk(pair.plain);
  const TPoint two = LowestLeftInk(pair.dense);
  ASSERT_GE(one.Y, 0);
  // The underline's block at 1x, give or take the line's own thickness.
  EXPECT_NEAR(two.Y, one.Y * kScale + 1, 2);
  EXPECT_NEAR(two.X, one.X * kScale, 2);
}

}  // namespace
}  // namespace quorix
