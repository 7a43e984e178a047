/*
 * Tests the paragraph style TParaInfo and its parts: borders, background rectangles and tab stop
 * lists. Border and background drawing run on a 40 x 40 white TFixedMetricsCanvas and are checked
 * pixel by pixel, so each expected count follows from rectangle arithmetic. The tab tests hold
 * TRVTabInfos to one rule: stops stay sorted by position with one stop per position, through
 * adding, moving, copying and the set operations.
 */
#include <gtest/gtest.h>

#include "richview/styles/para_info.h"
#include "richview/styles/rv_style.h"
#include "tests/support/bitmap_helpers.h"
#include "tests/support/fixed_metrics_canvas.h"

namespace quorix {
namespace {

using test::AllPixels;
using test::CountPixels;
using test::TFixedMetricsCanvas;

TEST(ParaInfo, NewStyleHasTheDefaults) {
  TParaInfo p;
  EXPECT_EQ(p.Alignment, rvaLeft);
  EXPECT_EQ(p.FirstIndent, 0);
  EXPECT_EQ(p.LeftIndent, 0);
  EXPECT_EQ(p.RightIndent, 0);
  EXPECT_EQ(p.SpaceBefore, 0);
  EXPECT_EQ(p.SpaceAfter, 0);
  EXPECT_EQ(p.LineSpacingType, rvlsPercent);
  EXPECT_EQ(p.LineSpacing, 100);
  EXPECT_EQ(p.Border.Style, rvbNone);
  EXPECT_EQ(p.Border.Width, 1);
  EXPECT_EQ(p.Border.InternalWidth, 1);
  EXPECT_EQ(p.Border.Color, clWindowText);
  EXPECT_TRUE(p.Border.VisibleBorders.IsAllEqual(true));
  EXPECT_EQ(p.Border.BorderOffsets, TRVRect{});
  EXPECT_EQ(p.Background.Color, clNone);
  EXPECT_EQ(p.Tabs.Count(), 0);
  EXPECT_EQ(p.NextParaNo, -1);
  EXPECT_EQ(p.DefStyleNo, -1);
  EXPECT_EQ(p.StyleName, u"Paragraph Style");
  EXPECT_FALSE(p.ExtraLineSpacing());
}

// Of these cases, ExtraLineSpacing is false only for 100 percent, zero space between lines, and an
// exact height of -1. A percent of 150 or 0, a space of 3 and an at-least height all count as
// extra.
TEST(ParaInfo, ExtraLineSpacing) {
  struct Case {
    TRVLineSpacingType type;
    int value;
    bool extra;
  };
  for (const Case& c : {Case{rvlsPercent, 100, false}, Case{rvlsPercent, 150, true}, Case{rvlsPercent, 0, true},
                        Case{rvlsSpaceBetween, 0, false}, Case{rvlsSpaceBetween, 3, true},
                        Case{rvlsLineHeightAtLeast, 100, true}, Case{rvlsLineHeightExact, -1, false}}) {
    TParaInfo p;
    p.LineSpacingType = c.type;
    p.LineSpacing = c.value;
    EXPECT_EQ(p.ExtraLineSpacing(), c.extra) << c.type << " " << c.value;
  }
}

// An out-of-range index returns the same object that index 2 returns. It holds style 0's values,
// with 1-pixel spacing and indents and a 2-pixel red single border offset by 1 on each side.
TEST(ParaInfo, OutOfRangeIndexGivesTheRedFramedStyle) {
  TRVStyle sheet;
  sheet.ParaStyles[0].FirstIndent = 7;
  const TParaInfo& invalid = sheet.ParaStyles[-1];
  EXPECT_EQ(&invalid, &sheet.ParaStyles[2]);
  EXPECT_EQ(invalid.FirstIndent, 7);  // otherwise style 0
  EXPECT_EQ(invalid.SpaceBefore, 1);
  EXPECT_EQ(invalid.SpaceAfter, 1);
  EXPECT_EQ(invalid.LeftIndent, 1);
  EXPECT_EQ(invalid.RightIndent, 1);
  EXPECT_EQ(invalid.Border.Style, rvbSingle);
  EXPECT_EQ(invalid.Border.Color, clRed);
  EXPECT_EQ(invalid.Border.Width, 2);
  TRVRect ones;
  ones.SetAll(1);
  EXPECT_EQ(invalid.Border.BorderOffsets, ones);
}

// Assign copies the nested border, background and tabs, so the two styles compare equal. Moving
// b's tab to 41 leaves a's at 40, which shows the tab list is copied rather than shared. With
// rvpiTabs given, IsEqual ignores the tabs and matches again.
TEST(ParaInfo, AssignCopiesBorderBackgroundAndTabs) {
  TParaInfo a;
  a.Alignment = rvaJustify;
  a.Border.Style = rvbDouble;
  a.Background.Color = clAqua;
  a.Tabs.Add(40, rvtaRight, u".");
  a.DefStyleNo = 3;
  TParaInfo b;
  b.Assign(a);
  EXPECT_TRUE(b.IsEqual(a, {}));
  ASSERT_EQ(b.Tabs.Count(), 1);
  EXPECT_EQ(b.Tabs.Items(0).GetPosition(), 40);
  EXPECT_EQ(b.Tabs.Items(0).Leader, u".");
  b.Tabs.Items(0).SetPosition(41);
  EXPECT_FALSE(b.IsEqual(a, {}));
  EXPECT_TRUE(b.IsEqual(a, TRVParaInfoProperties{rvpiTabs}));
}

// With line width w = 2 and gap g = 3: single is w = 2, double is 2w + g = 7, triple is 3w + 2g =
// 12, each thick style is 3w + g = 9, and none is 0 whatever the widths.
TEST(Border, TotalWidth) {
  struct Case {
    TRVBorderStyle style;
    int width, internal, total;
  };
  for (const Case& c : {Case{rvbNone, 2, 3, 0}, Case{rvbSingle, 2, 3, 2}, Case{rvbDouble, 2, 3, 7},
                        Case{rvbTriple, 2, 3, 12}, Case{rvbThickInside, 2, 3, 9}, Case{rvbThickOutside, 2, 3, 9}}) {
    TRVBorder b;
    b.Style = c.style;
    b.Width = c.width;
    b.InternalWidth = c.internal;
    EXPECT_EQ(b.GetTotalWidth(), c.total) << c.style;
  }
}

class BorderDrawTest : public ::testing::Test {
 protected:
  BorderDrawTest() : canvas(40, 40) { canvas.Bitmap().Fill(clWhite); }
  TFixedMetricsCanvas canvas;
  TRVBorder border;
};

TEST_F(BorderDrawTest, NoneDrawsNothing) {
  border.Draw(Rect(10, 10, 30, 30), canvas);
  EXPECT_EQ(CountPixels(canvas.Bitmap(), clWhite), 40 * 40);
}

// The offsets of 1 widen 20 x 20 to 22 x 22. The 2-pixel line leaves 18 x 18 white inside, hence
// 484 - 324 = 160 red pixels.
TEST_F(BorderDrawTest, SingleLineLiesInsideTheWidenedRectangle) {
  border.Style = rvbSingle;
  border.Width = 2;
  border.Color = clRed;
  border.BorderOffsets.SetAll(1);
  canvas.Brush.Color = clYellow;
  border.Draw(Rect(10, 10, 30, 30), canvas);
  // The rectangle widened to (9, 9, 31, 31), a two-pixel line inside it.
  EXPECT_TRUE(AllPixels(canvas.Bitmap(), clRed, Rect(9, 9, 31, 11)));
  EXPECT_TRUE(AllPixels(canvas.Bitmap(), clRed, Rect(9, 29, 31, 31)));
  EXPECT_TRUE(AllPixels(canvas.Bitmap(), clRed, Rect(9, 9, 11, 31)));
  EXPECT_TRUE(AllPixels(canvas.Bitmap(), clWhite, Rect(11, 11, 29, 29)));
  EXPECT_EQ(CountPixels(canvas.Bitmap(), clRed), 22 * 22 - 18 * 18);
  EXPECT_EQ(canvas.Brush.Color, clYellow);  // the canvas is left as it was
}

TEST_F(BorderDrawTest, TripleLinesKeepTheirGaps) {
  border.Style = rvbTriple;
  border.Width = 2;
  border.InternalWidth = 3;
  border.Color = clBlue;
  // The innermost line starts at the rectangle's own edge and the others go outward. The whole
  // border spans x 4 to 16, the 12 pixels that GetTotalWidth reports.
  border.Draw(Rect(14, 14, 26, 26), canvas);
  // Columns on one row, from the inside out: line, gap, line, gap, line.
  const int y = 20;
  for (int x = 14; x < 16; ++x) EXPECT_EQ(test::PixelAt(canvas.Bitmap(), x, y), clBlue) << x;
  for (int x = 11; x < 14; ++x) EXPECT_EQ(test::PixelAt(canvas.Bitmap(), x, y), clWhite) << x;
  for (int x = 9; x < 11; ++x) EXPECT_EQ(test::PixelAt(canvas.Bitmap(), x, y), clBlue) << x;
  for (int x = 6; x < 9; ++x) EXPECT_EQ(test::PixelAt(canvas.Bitmap(), x, y), clWhite) << x;
  for (int x = 4; x < 6; ++x) EXPECT_EQ(test::PixelAt(canvas.Bitmap(), x, y), clBlue) << x;
  EXPECT_EQ(test::PixelAt(canvas.Bitmap(), 3, y), clWhite);
  EXPECT_EQ(16 - 4, border.GetTotalWidth());
}

TEST_F(BorderDrawTest, OnlyVisibleSidesAreDrawn) {
  border.Style = rvbSingle;
  border.Color = clRed;
  // Only the second value is true, and the only side drawn is the top: 20 pixels in row 10.
  border.VisibleBorders.SetValues(false, true, false, false);
  border.Draw(Rect(10, 10, 30, 30), canvas);
  EXPECT_EQ(CountPixels(canvas.Bitmap(), clRed), 20);
  EXPECT_TRUE(AllPixels(canvas.Bitmap(), clRed, Rect(10, 10, 30, 11)));
}

// Black and white mode draws the red border in black. A 1-pixel outline of 20 x 20 is 400 - 324 =
// 76 pixels.
TEST_F(BorderDrawTest, BlackAndWhiteModesDrawBlack) {
  border.Style = rvbSingle;
  border.Color = clRed;
  border.Draw(Rect(10, 10, 30, 30), canvas, rvcmBlackAndWhite);
  EXPECT_EQ(CountPixels(canvas.Bitmap(), clBlack), 20 * 20 - 18 * 18);
}

// A clNone background paints nothing, so all 1600 pixels stay white. With left offset 2 and bottom
// offset 3, the 10 x 10 rectangle grows to x 8..20 and y 10..23, which is 12 x 13 pixels.
TEST(Background, FillsTheWidenedRectangleUnlessClNone) {
  TFixedMetricsCanvas canvas(40, 40);
  canvas.Bitmap().Fill(clWhite);
  TRVBackgroundRect back;
  back.Draw(Rect(10, 10, 20, 20), canvas, false, rvcmColor);
  EXPECT_EQ(CountPixels(canvas.Bitmap(), clWhite), 1600);
  back.Color = clLime;
  back.BorderOffsets.Left = 2;
  back.BorderOffsets.Bottom = 3;
  back.Draw(Rect(10, 10, 20, 20), canvas, false, rvcmColor);
  EXPECT_TRUE(AllPixels(canvas.Bitmap(), clLime, Rect(8, 10, 20, 23)));
  EXPECT_EQ(CountPixels(canvas.Bitmap(), clLime), 12 * 13);
}

// Add keeps the stops sorted, and SetPosition re-sorts when a stop moves. The reference third
// stays valid and is then at index 0. Find returns the index of an exact position, or -1.
TEST(TabInfos, StayInAscendingOrder) {
  TRVTabInfos tabs;
  tabs.Add(50);
  tabs.Add(10);
  TRVTabInfo& third = tabs.Add(30);
  auto positions = [&] {
    std::vector<int> p;
    for (int i = 0; i < tabs.Count(); ++i) p.push_back(tabs.Items(i).GetPosition());
    return p;
  };
  EXPECT_EQ(positions(), (std::vector<int>{10, 30, 50}));
  third.SetPosition(5);  // below every other
  EXPECT_EQ(positions(), (std::vector<int>{5, 10, 50}));
  EXPECT_EQ(tabs.IndexOf(&third), 0);
  tabs.Add();  // a new stop sits at 0
  EXPECT_EQ(positions(), (std::vector<int>{0, 5, 10, 50}));
  EXPECT_EQ(tabs.Find(10), 2);
  EXPECT_EQ(tabs.Find(11), -1);
}

// Adding at a position already taken replaces that stop instead of adding a second one, and the
// last alignment given wins. Assign then gives a list that IsEqual matches.
TEST(TabInfos, StopsAddedInAnyOrderComeOutSortedOnePerPosition) {
  struct Stop {
    int Position;
    TRVTabAlign Align;
    bool operator==(const Stop&) const = default;
  };
  const struct {
    const char* Name;
    std::vector<Stop> Added;
    std::vector<Stop> Kept;
  } cases[] = {
      {"ascending", {{10, rvtaLeft}, {20, rvtaRight}, {30, rvtaCenter}},
       {{10, rvtaLeft}, {20, rvtaRight}, {30, rvtaCenter}}},
      {"descending", {{30, rvtaCenter}, {20, rvtaRight}, {10, rvtaLeft}},
       {{10, rvtaLeft}, {20, rvtaRight}, {30, rvtaCenter}}},
      {"the last of one position wins", {{20, rvtaLeft}, {10, rvtaLeft}, {20, rvtaRight}, {10, rvtaCenter}},
       {{10, rvtaCenter}, {20, rvtaRight}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TRVTabInfos tabs;
    for (const Stop& stop : c.Added) tabs.Add(stop.Position, stop.Align);
    std::vector<Stop> kept;
    for (int i = 0; i < tabs.Count(); ++i) kept.push_back({tabs.Items(i).GetPosition(), tabs.Items(i).Align});
    EXPECT_EQ(kept, c.Kept);
    TRVTabInfos copy;
    copy.Assign(tabs);
    EXPECT_TRUE(copy.IsEqual(tabs));
  }
}

// Intersect keeps only stops at the same position with the same alignment. Stop 30 is left in a
// and center in b, so it goes and 20 remains. AddFrom adds only b's new positions, so a gains 40
// and keeps its own left stop at 30. DeleteList skips 99, which has no stop, and removes two of
// the four.
TEST(TabInfos, IntersectAddFromDeleteList) {
  TRVTabInfos a, b;
  a.Add(10);
  a.Add(20, rvtaRight);
  a.Add(30);
  b.Add(20, rvtaRight);
  b.Add(30, rvtaCenter);
  b.Add(40);
  TRVTabInfos i;
  i.Assign(a);
  i.Intersect(b);
  ASSERT_EQ(i.Count(), 1);
  EXPECT_EQ(i.Items(0).GetPosition(), 20);
  a.AddFrom(b);
  EXPECT_EQ(a.Count(), 4);
  EXPECT_EQ(a.Items(2).Align, rvtaLeft);  // its own stop at 30 stays
  a.DeleteList({10, 40, 99});
  EXPECT_EQ(a.Count(), 2);
}

}  // namespace
}  // namespace quorix
