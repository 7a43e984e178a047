// Lines of pictures: the viewer's group page and the rules that shape it.

#include <gtest/gtest.h>

#include "richview/document/break_item.h"
#include "tests/richview/layout/layout_test_document.h"

namespace quorix {
namespace {

using test::TLayoutTestDocument;

class PictureLayoutTest : public ::testing::Test {
 protected:
  TLayoutTestDocument doc;  // paragraph style 1 is "Centered"
};

// Each 31-pixel picture lays out as a 33-pixel box, and the default area is 296 wide, so 8 boxes
// (264) fit on a line, leaving 32 free and a centring shift of 16. A last line of 1 box is shifted
// (296 - 33) / 2 = 131.
TEST_F(PictureLayoutTest, GroupPageOf31PixelPictures) {
  struct Case {
    int count;
    std::vector<int> lines;
    int lastLineShift;
  };
  const Case cases[] = {
      {1, {1}, (296 - 33) / 2},
      {8, {8}, 16},
      {9, {8, 1}, (296 - 33) / 2},
      {20, {8, 8, 4}, (296 - 4 * 33) / 2},
      {24, {8, 8, 8}, 16},
  };
  for (const Case& c : cases) {
    // The fixture's document is shared by every case of the loop, so it is emptied before each
    // one.
    doc.Clear();
    doc.AddPictures(c.count, 31, 31);
    doc.Format(true);
    EXPECT_EQ(doc.LineLengths(), c.lines) << c.count;
    const int lines = static_cast<int>(c.lines.size());
    EXPECT_EQ(doc.DocumentHeight, lines * 33) << c.count;
    EXPECT_EQ(doc.DocumentWidth, 296);
    EXPECT_EQ(doc.TextWidth, 296);
    // Full lines: 8 boxes of 33 centred with a shift of 16, boxes side by side.
    for (int i = 0; i < c.count; ++i) {
      const TRVDrawLineInfo* d = doc.DrawItems[i];
      const int line = i / 8;
      // Only the last line can hold fewer than 8 boxes. Every earlier line is full and keeps the
      // shift of 16.
      const int shift = line == lines - 1 ? c.lastLineShift : 16;
      EXPECT_EQ(d->Left, shift + (i % 8) * 33) << c.count << " item " << i;
      EXPECT_EQ(d->Top, line * 33) << c.count << " item " << i;
      EXPECT_EQ(d->Width, 33);
      EXPECT_EQ(d->Height, 33);
      EXPECT_EQ(d->FromNewLine != 0, i % 8 == 0);
      EXPECT_EQ(doc.GetItem(i)->FirstDrawItemNo, i);
    }
    ASSERT_FALSE(doc.AreaSizes.empty());
    EXPECT_EQ(doc.AreaSizes.back().Width, 296);
    EXPECT_EQ(doc.AreaSizes.back().Height, lines * 33);
  }
}

TEST_F(PictureLayoutTest, MiddleAlignedPicturesOfTwoHeights) {
  for (bool shortFirst : {true, false}) {
    doc.Clear();
    // The first picture opens a paragraph of style 1, which is centred. The second picture, given
    // no paragraph number, stays on that line.
    doc.AddPicture(shortFirst ? 20 : 31, shortFirst ? 20 : 31, 1);
    doc.AddPicture(shortFirst ? 31 : 20, shortFirst ? 31 : 20);
    doc.AddPicture(31, 31, 0);  // the next paragraph's line
    doc.Format(true);
    const int shortNo = shortFirst ? 0 : 1;
    const int tallNo = 1 - shortNo;
    // Uppers 11 and 16, lowers 11 and 17: one line 33 high.
    EXPECT_EQ(doc.DrawItems[tallNo]->Top, 0);
    // The short box's 11 above the middle sits under the tall box's 16, so it starts 5 lower.
    EXPECT_EQ(doc.DrawItems[shortNo]->Top, 5);
    EXPECT_EQ(doc.DrawItems[2]->Top, 33);
    EXPECT_EQ(doc.DocumentHeight, 66);
    // The free width of the centred line is 296 - 55.
    EXPECT_EQ(doc.DrawItems[0]->Left, (296 - 55) / 2);
  }
}

// Boxes are 33 wide. 66 holds exactly two and 99 exactly three, while one pixel less pushes the
// last box to a new line.
TEST_F(PictureLayoutTest, ExactFillStaysOneMorePixelWraps) {
  struct Case {
    int width;
    std::vector<int> lines;
  };
  for (const Case& c : {Case{66, {2}}, Case{65, {1, 1}}, Case{99, {3}}, Case{98, {2, 1}}}) {
    doc.Clear();
    doc.ClientWidth = c.width;
    // No case has more than two lines, so the picture count is the sum of the first two line
    // lengths.
    doc.AddPictures(static_cast<int>(c.lines.size() == 1 ? c.lines[0] : c.lines[0] + c.lines[1]), 31, 31);
    doc.Format(true);
    EXPECT_EQ(doc.LineLengths(), c.lines) << c.width;
  }
}

// A picture of boxWidth - 2 gives a box of boxWidth. The free width is 296 - boxWidth: 289 leaves
// 7, centred at 7 / 2 = 3 or right-aligned at 7. A box of 301 overflows by 5.
TEST_F(PictureLayoutTest, ShiftsOfCentredAndRightAlignedLines) {
  struct Case {
    const char* name;
    TRVAlignment align;
    int boxWidth;
    bool clientTextWidth;
    int left;
  };
  const Case cases[] = {
      {"centred, free width 7", rvaCenter, 289, false, 3},
      {"centred, free width 8", rvaCenter, 288, false, 4},
      {"right, free width 7", rvaRight, 289, false, 7},
      {"left", rvaLeft, 289, false, 0},
      {"right-aligned overflow of 5", rvaRight, 301, true, -5},
      {"centred overflow stays at the left edge", rvaCenter, 301, true, 0},
  };
  for (const Case& c : cases) {
    doc.Clear();
    doc.AddPara(c.align);
    // The client text width keeps the text width at 296 even when a box is wider. This is what
    // lets the overflow cases go negative or clamp to 0.
    doc.Options = c.clientTextWidth ? TRVOptions{rvoClientTextWidth} : TRVOptions{};
    doc.AddPicture(c.boxWidth - 2, 31, doc.LastParaNo());
    doc.Format(true);
    EXPECT_EQ(doc.DrawItems[0]->Left, c.left) << c.name;
  }
}

TEST_F(PictureLayoutTest, PictureWiderThanTheArea) {
  // The document widens to the widest box; lines wrap at that width.
  doc.AddPicture(398, 31, 1);
  doc.AddPicture(31, 31);
  doc.Format(true);
  EXPECT_EQ(doc.DocumentWidth, 400);
  EXPECT_EQ(doc.TextWidth, 400);
  EXPECT_EQ(doc.LineLengths(), (std::vector<int>{1, 1}));
  EXPECT_EQ(doc.AreaSizes.back().Width, 400);
  // With the client text width the first picture still starts its paragraph's
  // line, overflowing it, and the next one wraps.
  doc.Options = {rvoClientTextWidth};
  doc.Format(true);
  EXPECT_EQ(doc.TextWidth, 296);
  EXPECT_EQ(doc.LineLengths(), (std::vector<int>{1, 1}));
  EXPECT_EQ(doc.DrawItems[0]->Left, 0);
  // The second picture's centred line is still measured in 296, not in the overflowing 400.
  EXPECT_EQ(doc.DrawItems[1]->Left, (296 - 33) / 2);
}

TEST_F(PictureLayoutTest, TextWidthLimits) {
  doc.ClientWidth = 500;
  // The text is limited to 200 while the document stays 500 wide. 200 holds 6 boxes of 33 (198),
  // so 10 pictures make lines of 6 and 4.
  doc.MaxTextWidth = 200;
  doc.AddPictures(10, 31, 31);
  doc.Format(true);
  EXPECT_EQ(doc.DocumentWidth, 500);
  EXPECT_EQ(doc.TextWidth, 200);
  EXPECT_EQ(doc.LineLengths(), (std::vector<int>{6, 4}));
  doc.MaxTextWidth = 0;
  doc.ClientWidth = 50;
  // The minimum raises both widths to 100, which holds 3 boxes (99), giving lines of 3, 3, 3 and
  // 1.
  doc.MinTextWidth = 100;
  doc.Format(true);
  EXPECT_EQ(doc.DocumentWidth, 100);
  EXPECT_EQ(doc.LineLengths(), (std::vector<int>{3, 3, 3, 1}));
}

TEST_F(PictureLayoutTest, MarginsAndIndents) {
  doc.LeftMargin = 5;
  doc.RightMargin = 5;
  doc.TopMargin = 7;
  doc.BottomMargin = 3;
  TParaInfo& para = doc.AddPara(rvaLeft);
  para.LeftIndent = 10;
  para.FirstIndent = 20;
  para.RightIndent = 4;
  para.SpaceBefore = 2;
  para.SpaceAfter = 6;
  // Later lines have 123 - 5 - 10 - 4 - 5 = 99 free, room for three boxes. The first line loses
  // another 20 to its first indent, leaving 79 and room for two.
  doc.ClientWidth = 5 + 10 + 4 + 5 + 3 * 33;  // three boxes on the later lines
  doc.AddPictures(5, 31, 31, doc.LastParaNo());
  doc.Format(true);
  // The first line has 20 pixels less: two boxes, then three.
  EXPECT_EQ(doc.LineLengths(), (std::vector<int>{2, 3}));
  EXPECT_EQ(doc.DrawItems[0]->Left, 5 + 10 + 20);
  EXPECT_EQ(doc.DrawItems[2]->Left, 5 + 10);
  EXPECT_EQ(doc.DrawItems[0]->Top, 7 + 2);
  EXPECT_EQ(doc.DrawItems[2]->Top, 7 + 2 + 33);
  // Top margin, space before, two lines of 33, space after and bottom margin give 84.
  EXPECT_EQ(doc.DocumentHeight, 7 + 2 + 66 + 6 + 3);
  EXPECT_EQ(doc.AreaSizes.back().Width, doc.ClientWidth);
}

// A first line that hangs back past its left indent reaches into the left
// margin, but never starts left of the document's edge.
TEST_F(PictureLayoutTest, AHangingFirstLineStopsAtTheLeftEdge) {
  doc.LeftMargin = 5;
  TParaInfo& para = doc.AddPara(rvaLeft);
  para.LeftIndent = 10;
  doc.ClientWidth = 400;
  doc.AddPictures(1, 31, 31, doc.LastParaNo());
  struct Case {
    int FirstIndent;
    int Left;
  };
  // The left is 5 + 10 + FirstIndent, clamped at 0. For example -12 gives 3, while -15 and -40
  // both give 0.
  for (const Case& c : {Case{-4, 5 + 10 - 4}, Case{-10, 5}, Case{-12, 3}, Case{-15, 0}, Case{-40, 0}}) {
    SCOPED_TRACE(c.FirstIndent);
    para.FirstIndent = c.FirstIndent;
    doc.Format(true);
    EXPECT_EQ(doc.DrawItems[0]->Left, c.Left);
  }
}

TEST_F(PictureLayoutTest, LineSpacingOnPictureLines) {
  struct Case {
    const char* name;
    TRVLineSpacingType type;
    int spacing;
    int secondTop;
    int firstTop;
    int extraAbove;
  };
  // With ClientWidth 33, each picture takes its own line. secondTop - firstTop is therefore the
  // line pitch: 33 by default, 38 with 5 between, 40 exact and 50 for at least 50.
  const Case cases[] = {
      {"percent 150 without text adds nothing", rvlsPercent, 150, 33, 0, 0},
      {"5 pixels between lines", rvlsSpaceBetween, 5, 38, 0, 0},
      {"exactly 40: 32 above the baseline, 8 below", rvlsLineHeightExact, 40, 56, 16, 16},
      {"at least 20 is less than the pictures need", rvlsLineHeightAtLeast, 20, 33, 0, 0},
      {"at least 50: 40 above, 10 below", rvlsLineHeightAtLeast, 50, 24 + 50, 24, 24},
  };
  for (const Case& c : cases) {
    doc.Clear();
    TParaInfo& para = doc.AddPara(rvaLeft);
    para.LineSpacingType = c.type;
    para.LineSpacing = c.spacing;
    doc.ClientWidth = 33;
    doc.AddPictures(2, 31, 31, doc.LastParaNo());
    doc.Format(true);
    EXPECT_EQ(doc.DrawItems[0]->Top, c.firstTop) << c.name;
    EXPECT_EQ(doc.DrawItems[1]->Top, c.secondTop) << c.name;
    EXPECT_EQ(doc.DrawItems[0]->GetExtraSpaceAbove(), c.extraAbove) << c.name;
    // The space above a picture in a taller line is hit as the picture.
    EXPECT_EQ(doc.FindDrawItemAtPos(5, c.firstTop - c.extraAbove), 0) << c.name;
  }
}

TEST_F(PictureLayoutTest, AbsoluteVerticalAlignment) {
  struct Case {
    TRVVAlign align;
    int top;
  };
  // The small picture's box is 12 high in a 33-high line. Bottom gives 33 - 12 = 21, and middle
  // gives 21 / 2 = 10.
  for (const Case& c : {Case{rvvaAbsTop, 0}, Case{rvvaAbsBottom, 21}, Case{rvvaAbsMiddle, 10}}) {
    doc.Clear();
    doc.AddPicture(31, 31, 0);
    doc.AddPicture(10, 10, -1, c.align);
    doc.Format(true);
    EXPECT_EQ(doc.DrawItems[0]->Top, 0);
    EXPECT_EQ(doc.DrawItems[1]->Top, c.top) << c.align;
    EXPECT_EQ(doc.DocumentHeight, 33);
  }
  // An absolutely aligned picture taller than the rest of its line.
  doc.Clear();
  doc.AddPicture(10, 10, 0);
  // Here the absolutely aligned box sets the line's height of 33. The 12-high box before it is
  // pushed down to 21, and the third picture, opening a new paragraph, starts at 33.
  doc.AddPicture(31, 31, -1, rvvaAbsBottom);
  doc.AddPicture(10, 10, 0);
  doc.Format(true);
  EXPECT_EQ(doc.DrawItems[1]->Top, 0);
  EXPECT_EQ(doc.DrawItems[0]->Top, 21);
  EXPECT_EQ(doc.DrawItems[2]->Top, 33);
}

TEST_F(PictureLayoutTest, HorizontalLine) {
  doc.AddPicture(31, 31, 0);
  // A break item, given no text, lies between two paragraphs of one picture each.
  doc.AddItemR("", std::make_unique<TRVBreakItemInfo>(&doc));
  doc.AddPicture(31, 31, 0);
  doc.Format(true);
  ASSERT_EQ(doc.DrawItems.Count(), 3);
  // The break takes the full width of 296 and a height of 11. The next line therefore starts at 33
  // + 11 = 44.
  EXPECT_EQ(doc.Boxes()[1], Bounds(0, 33, 296, 11));
  EXPECT_EQ(doc.DrawItems[2]->Top, 33 + 5 + 1 + 5);
  EXPECT_EQ(doc.DocumentHeight, 33 + 11 + 33);
}

TEST_F(PictureLayoutTest, JumpsOfHotPictures) {
  doc.AddPictures(10, 31, 31);
  // The last argument false makes a picture without a jump. Only the 10 hot pictures yield jumps,
  // numbered in order from 0.
  doc.AddPicture(20, 20, -1, rvvaMiddle, false);  // a plain picture has no jump
  doc.Format(true);
  ASSERT_EQ(doc.Jumps.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const TRVJumpInfo& j = *doc.Jumps[static_cast<std::size_t>(i)];
    const TRVDrawLineInfo* d = doc.DrawItems[i];
    EXPECT_EQ(j.Id, i);
    EXPECT_EQ(j.DrawItemNo, i);
    EXPECT_EQ(Bounds(j.Left, j.Top, j.Width, j.Height), Bounds(d->Left, d->Top, d->Width, d->Height));
    EXPECT_EQ(j.Cursor, doc.Style.JumpCursor);
    EXPECT_EQ(j.RVData, &doc);
    EXPECT_EQ(doc.GetItem(i)->JumpIndex, i);
  }
  EXPECT_EQ(doc.NextJumpIndex, 10);
  // Jumps follow their document's origin.
  doc.Origin = {3, 10};
  doc.ExtraVOffs = 4;
  // Jumps shift by the origin, and ExtraVOffs is subtracted vertically. Left grows by 3 and Top by
  // 10 - 4 = 6.
  doc.AdjustJumpsCoords();
  EXPECT_EQ(doc.Jumps[0]->Left, doc.DrawItems[0]->Left + 3);
  EXPECT_EQ(doc.Jumps[0]->Top, doc.DrawItems[0]->Top + 6);
  // Without rvflUseJumps there are none.
  doc.Flags.Exclude(rvflUseJumps);
  // Formatting again with rvflUseJumps excluded rebuilds the jump list as empty, even though the
  // pictures are still hot.
  doc.Format(true);
  EXPECT_TRUE(doc.Jumps.empty());
}

}  // namespace
}  // namespace quorix
