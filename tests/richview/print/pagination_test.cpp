// Pagination on fixed metrics: every character 8 pixels wide, every line 13
// pixels tall (ascent 10, descent 3), at the screen's resolution so that the
// page's pixels are the layout's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "richview/print/print_layout.h"
#include "tests/richview/layout/layout_test_document.h"
#include "tests/support/fixed_metrics_canvas.h"

namespace quorix::test {
namespace {

// Page bodies are sized as whole multiples of this, so N × kLine holds exactly N lines.
constexpr int kLine = 13;

// A custom paper whose text area is Width x Height pixels at 96 ppi, inside
// margins of Margin pixels.
TRVPageSetup PageOfPixels(int Width, int Height, int Margin = 0) {
  // The paper is custom, so its size is used as given and not matched to a named paper.
  TRVPageSetup setup;
  setup.Paper = rvpkCustom;
  // Millimetres per pixel at 96 ppi. For example, Width 96 with Margin 20 gives (96 + 40) × 0.2646
  // ≈ 36 mm of paper and 20 pixels of margin on each side.
  const double mm = 25.4 / 96;
  setup.CustomWidthMM = (Width + 2 * Margin) * mm;
  setup.CustomHeightMM = (Height + 2 * Margin) * mm;
  setup.SetAllMarginsMM(Margin * mm);
  return setup;
}

// Each page as the texts its lines begin with.
std::vector<std::vector<std::string>> PageLines(const TRVPrintData& data) {
  std::vector<std::vector<std::string>> pages;
  for (int p = 1; p <= data.PageCount(); ++p) {
    const TRVPrintData::TRVPageInfo& page = data.Page(p);
    pages.emplace_back();
    // Each page covers a range of drawing items; only those that start a line are recorded.
    for (int d = page.FirstDrawItem; d <= page.LastDrawItem; ++d) {
      const TRVDrawLineInfo* di = data.DrawItems[d];
      if (d == page.FirstDrawItem) {
        EXPECT_NE(di->FromNewLine, 0) << "page " << p << " begins inside a line";
      }
      if (di->FromNewLine == 0) continue;
      // A negative item style marks a non-text item, recorded as "[picture]".
      if (data.GetItemStyle(di->ItemNo) < 0) {
        pages.back().push_back("[picture]");
        continue;
      }
      const UnicodeString text = data.GetItemTextW(di->ItemNo);
      // Offs is 1-based, hence the −1. Length leaves out the space dropped at the line end, so
      // "aaaa bbbb " is recorded as "aaaa bbbb".
      pages.back().push_back(Utf16ToUtf8(text.substr(static_cast<std::size_t>(di->Offs - 1),
                                                     static_cast<std::size_t>(di->Length))));
    }
  }
  return pages;
}

using Pages = std::vector<std::vector<std::string>>;

struct Case {
  const char* Name;
  // Builds the document into doc; the text area is 12 characters wide and 5 lines tall.
  void (*Build)(TLayoutTestDocument& doc);
  Pages Expected;
};

void Lines(TLayoutTestDocument& doc, int From, int To, int ParaNo = 0) {
  // A paragraph number, rather than −1, makes each "L<i>" a paragraph of its own.
  for (int i = From; i <= To; ++i) doc.AddText(U("L" + std::to_string(i)), ParaNo);
}

// Appends a paragraph style with the option set and returns its number, for use in AddText.
int ParaWith(TLayoutTestDocument& doc, TRVParaOption Option) {
  doc.AddPara().Options.Include(Option);
  return doc.LastParaNo();
}

TEST(PaginationTest, CutsBetweenLinesByTheRules) {
  // The area is 96 pixels (12 characters) wide and 5 lines tall, so the first case's twelve lines
  // split 5, 5, 2.
  const Case cases[] = {
      {"pages full to their last line",
       [](TLayoutTestDocument& doc) { Lines(doc, 1, 12); },
       {{"L1", "L2", "L3", "L4", "L5"}, {"L6", "L7", "L8", "L9", "L10"}, {"L11", "L12"}}},
      {"a wrapped paragraph's lines are never split, only parted between",
       [](TLayoutTestDocument& doc) {
         Lines(doc, 1, 3);
         doc.AddText(u"aaaa bbbb cccc dddd eeee ffff", 0);
       },
       {{"L1", "L2", "L3", "aaaa bbbb", "cccc dddd"}, {"eeee ffff"}}},
      {"a heading keeps with the paragraph after it",
       [](TLayoutTestDocument& doc) {
         const int heading = ParaWith(doc, rvpaoKeepWithNext);
         Lines(doc, 1, 4);
         // "Head" would fit as the fifth line, but L5 would not follow it, so the heading moves
         // on.
         doc.AddText(u"Head", heading);
         Lines(doc, 5, 6);
       },
       {{"L1", "L2", "L3", "L4"}, {"Head", "L5", "L6"}}},
      {"headings in a row keep with one another",
       [](TLayoutTestDocument& doc) {
         const int heading = ParaWith(doc, rvpaoKeepWithNext);
         Lines(doc, 1, 3);
         doc.AddText(u"H1", heading);
         doc.AddText(u"H2", heading);
         Lines(doc, 4, 5);
       },
       {{"L1", "L2", "L3"}, {"H1", "H2", "L4", "L5"}}},
      {"a paragraph that keeps its lines together moves whole",
       [](TLayoutTestDocument& doc) {
         const int together = ParaWith(doc, rvpaoKeepLinesTogether);
         Lines(doc, 1, 3);
         // Two of its three lines would fit, yet it moves whole.
         doc.AddText(u"aaaa bbbb cccc dddd eeee ffff", together);
       },
       {{"L1", "L2", "L3"}, {"aaaa bbbb", "cccc dddd", "eeee ffff"}}},
      {"a paragraph kept together but taller than a page is split after all",
       [](TLayoutTestDocument& doc) {
         const int together = ParaWith(doc, rvpaoKeepLinesTogether);
         // "w01 w02 w03 " is 12 characters, giving six lines; that is more than a page, so it
         // splits after five.
         doc.AddText(u"w01 w02 w03 w04 w05 w06 w07 w08 w09 w10 w11 w12 w13 w14 w15 w16", together);
       },
       {{"w01 w02 w03", "w04 w05 w06", "w07 w08 w09", "w10 w11 w12", "w13 w14 w15"}, {"w16"}}},
      {"with widow and orphan control, a paragraph's first line alone moves on",
       [](TLayoutTestDocument& doc) {
         const int controlled = ParaWith(doc, rvpaoWidowOrphanControl);
         Lines(doc, 1, 4);
         doc.AddText(u"aaaa bbbb cccc dddd eeee ffff", controlled);
       },
       {{"L1", "L2", "L3", "L4"}, {"aaaa bbbb", "cccc dddd", "eeee ffff"}}},
      {"with widow and orphan control, a last line alone takes one along",
       [](TLayoutTestDocument& doc) {
         const int controlled = ParaWith(doc, rvpaoWidowOrphanControl);
         Lines(doc, 1, 1);
         // Four lines would fit after L1, leaving the fifth alone, so one more goes with it: three
         // and two.
         doc.AddText(u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj", controlled);
       },
       {{"L1", "aaaa bbbb", "cccc dddd", "eeee ffff"}, {"gggg hhhh", "iiii jjjj"}}},
      {"with widow and orphan control, three lines split two and one move whole",
       [](TLayoutTestDocument& doc) {
         const int controlled = ParaWith(doc, rvpaoWidowOrphanControl);
         Lines(doc, 1, 3);
         // Two here would leave one there, and one here would leave an orphan, so the paragraph
         // moves whole.
         doc.AddText(u"aaaa bbbb cccc dddd eeee ffff", controlled);
       },
       {{"L1", "L2", "L3"}, {"aaaa bbbb", "cccc dddd", "eeee ffff"}}},
      {"with widow and orphan control, a paragraph from the page's top leaves two",
       [](TLayoutTestDocument& doc) {
         const int controlled = ParaWith(doc, rvpaoWidowOrphanControl);
         // Six lines, five fitting, would strand the last one, so the page takes four.
         doc.AddText(u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll", controlled);
       },
       {{"aaaa bbbb", "cccc dddd", "eeee ffff", "gggg hhhh"}, {"iiii jjjj", "kkkk llll"}}},
      {"an item forces a page break before its paragraph",
       [](TLayoutTestDocument& doc) {
         Lines(doc, 1, 2);
         // The break comes even though L3 would fit on page 1.
         doc.AddText(u"L3", 0).SetPageBreakBefore(true);
         Lines(doc, 4, 4);
       },
       {{"L1", "L2"}, {"L3", "L4"}}},
      {"a forced break on the first item makes no empty page",
       [](TLayoutTestDocument& doc) {
         doc.AddText(u"L1", 0).SetPageBreakBefore(true);
         Lines(doc, 2, 2);
       },
       {{"L1", "L2"}}},
      {"a picture taller than the page gets a page, scaled",
       [](TLayoutTestDocument& doc) {
         Lines(doc, 1, 2);
         // At 300 pixels it is far taller than the 65-pixel body.
         doc.AddPicture(40, 300, 0);
         Lines(doc, 3, 3);
       },
       {{"L1", "L2"}, {"[picture]"}, {"L3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TLayoutTestDocument doc;
    c.Build(doc);
    TRVPrintData data(doc);
    // Pagination builds its own layout over the document's items, here on a 96 × 65 body.
    data.Paginate(PageOfPixels(96, 5 * kLine), doc.Canvas);
    EXPECT_EQ(PageLines(data), c.Expected);
  }
}

TEST(PaginationTest, ScalesATallPictureToThePageKeepingItsShape) {
  TLayoutTestDocument doc;
  // Scaled to 150 high by half, the 40 × 300 picture becomes 20 wide.
  doc.AddPicture(38, 298, 0);  // 40 x 300 with its spacing
  TRVPrintData data(doc);
  data.Paginate(PageOfPixels(96, 150), doc.Canvas);
  ASSERT_EQ(data.DrawItems.Count(), 1);
  EXPECT_EQ(data.DrawItems[0]->Height, 150);
  EXPECT_EQ(data.DrawItems[0]->Width, 20);
}

TEST(PaginationTest, LeavesTheScreenLayoutAndRecordsSoftPageBreaks) {
  TLayoutTestDocument doc;
  Lines(doc, 1, 7);
  doc.Format(false);
  // Saved to show that pagination leaves the screen drawing items as they were.
  const int screenFirst = doc.GetItem(6)->FirstDrawItemNo;
  {
    TRVPrintData data(doc);
    data.Paginate(PageOfPixels(96, 3 * kLine), doc.Canvas);
    EXPECT_EQ(data.PageCount(), 3);
  }
  EXPECT_EQ(doc.GetItem(6)->FirstDrawItemNo, screenFirst);
  ASSERT_EQ(doc.SoftPageBreaks.size(), 2u);
  // Three lines a page break before L4 and L7, the items at indices 3 and 6.
  EXPECT_EQ(doc.SoftPageBreaks[0].ItemNo, 3);
  EXPECT_EQ(doc.SoftPageBreaks[1].ItemNo, 6);
  EXPECT_EQ(doc.GetItemCount(), 7);  // the items are the document's still
  doc.Clear();
  // Clearing the document drops its recorded soft page breaks.
  EXPECT_TRUE(doc.SoftPageBreaks.empty());
}

TEST(PaginationTest, FormatsAtTheDeviceResolution) {
  // At twice the screen's resolution indents and pictures are twice as
  // large in device pixels; the text area is measured in the same pixels.
  TLayoutTestDocument doc;
  doc.Canvas.Dpi = 192;
  doc.AddPara().LeftIndent = 10;
  doc.AddPicture(8, 8, doc.LastParaNo());
  TRVPrintData data(doc);
  // 96 pixels at 96 ppi is one inch, which is 192 device pixels at 192 dpi.
  data.Paginate(PageOfPixels(96, 96), doc.Canvas);
  EXPECT_EQ(data.Geometry().Body.Width(), 192);
  ASSERT_EQ(data.DrawItems.Count(), 1);
  // The 10-pixel indent doubles to 20. The 8-pixel picture is 10 with its spacing, which also
  // doubles to 20.
  EXPECT_EQ(data.DrawItems[0]->Left, 20);
  EXPECT_EQ(data.DrawItems[0]->Width, 20);
}

// The Body rect holds left, top, right and bottom, so for A4 794 − 76 gives a right edge of 718.
// Landscape swaps width and height, and names are matched without regard to case.
TEST(PageSetupTest, GeometryOfPaperOrientationAndMargins) {
  struct GeometryCase {
    const char* Paper;
    bool Landscape;
    double MarginMM;
    int Width, Height;
    TRect Body;
  };
  // At 96 ppi: A4 is 794 x 1123 pixels, Letter 816 x 1056, 20 mm 76 pixels.
  const GeometryCase cases[] = {
      {"A4", false, 20, 794, 1123, TRect{76, 76, 718, 1047}},
      {"a4", true, 20, 1123, 794, TRect{76, 76, 1047, 718}},
      {"Letter", false, 0, 816, 1056, TRect{0, 0, 816, 1056}},
      {"Legal", false, 10, 816, 1344, TRect{38, 38, 778, 1306}},
      {"A5", true, 10, 794, 559, TRect{38, 38, 756, 521}},
      {"100x150mm", false, 10, 378, 567, TRect{38, 38, 340, 529}},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.Paper);
    TRVPageSetup setup;
    ASSERT_TRUE(RV_ParsePaper(c.Paper, setup));
    setup.Landscape = c.Landscape;
    setup.SetAllMarginsMM(c.MarginMM);
    const TRVPageGeometry g = TRVPageGeometry::Of(setup, 96);
    EXPECT_EQ(g.PageWidth, c.Width);
    EXPECT_EQ(g.PageHeight, c.Height);
    EXPECT_EQ(g.Body, c.Body);
  }
  TRVPageSetup setup;
  // Empty, unknown, incomplete, unitless, too small and wrongly unit-marked strings are all
  // refused.
  for (const char* bad : {"", "B5", "100x", "x100mm", "100x150", "5x5mm", "100x150cm"})
    EXPECT_FALSE(RV_ParsePaper(bad, setup)) << bad;
}

TEST(PageSetupTest, FieldsOfHeaderAndFooter) {
  EXPECT_EQ(RV_ExpandPageFields(u"{title}: page {page} of {pages}", 2, 7, u"Report"), u"Report: page 2 of 7");
  // An unknown field and an unclosed brace are left as written.
  EXPECT_EQ(RV_ExpandPageFields(u"{unknown} {page", 1, 1, u"T"), u"{unknown} {page");
}

TEST(PaginationTest, DrawsHeaderFooterAndLinesInsideTheMargins) {
  TLayoutTestDocument doc;
  Lines(doc, 1, 4);
  // The body is 96 × 26 (two lines) inside 20-pixel margins, so each page is 136 × 66 and the four
  // lines make two pages.
  TRVPageSetup setup = PageOfPixels(96, 2 * kLine, 20);
  setup.HeaderText = u"{title} {page}/{pages}";
  setup.FooterText = u"-{page}-";
  setup.HeaderFooterOnFirstPage = false;
  TRVPrintData data(doc);
  data.Paginate(setup, doc.Canvas);
  ASSERT_EQ(data.PageCount(), 2);

  TFixedMetricsCanvas first(136, 66);
  data.DrawPage(1, first, u"Doc");
  // The header and footer are turned off for the first page.
  ASSERT_EQ(first.TextCalls.size(), 2u);  // the lines alone on the first page
  EXPECT_EQ(first.TextCalls[0].Text, u"L1");
  EXPECT_EQ(first.TextCalls[0].X, 20);  // the left margin
  EXPECT_EQ(first.TextCalls[0].Y, 20);  // the top margin
  EXPECT_EQ(first.TextCalls[1].Y, 20 + kLine);

  TFixedMetricsCanvas second(136, 66);
  data.DrawPage(2, second, u"Doc");
  ASSERT_EQ(second.TextCalls.size(), 4u);
  // Centred over the text area, in the middle of its margin.
  EXPECT_EQ(second.TextCalls[0].Text, u"Doc 2/2");
  // "Doc 2/2" is 7 × 8 = 56 pixels wide, centred in the 96-pixel body: 20 + 20 = 40. Its Y, (20 −
  // 13) / 2 = 3, centres a line in the top margin.
  EXPECT_EQ(second.TextCalls[0].X, 20 + (96 - 7 * 8) / 2);
  EXPECT_EQ(second.TextCalls[0].Y, (20 - kLine) / 2);
  EXPECT_EQ(second.TextCalls[1].Text, u"-2-");
  // The footer sits below margin plus body, 20 + 26, and is centred in the bottom margin the same
  // way: 49.
  EXPECT_EQ(second.TextCalls[1].Y, 20 + 2 * kLine + (20 - kLine) / 2);
  EXPECT_EQ(second.TextCalls[2].Text, u"L3");
  EXPECT_EQ(second.TextCalls[2].Y, 20);
}

TEST(PaginationTest, APageOfALongParagraphDrawsItsOwnLinesInAnyOrderAndAfterAChange) {
  // One paragraph of six words of five characters, a word a line of the
  // 48-pixel text area, two lines a page.
  TLayoutTestDocument doc;
  doc.AddText(u"aaaa bbbb cccc dddd eeee ffff", 0);
  TRVPrintData data(doc);
  // Six characters fit "aaaa " but not a second word, so each word takes a line; six lines, two a
  // page, make three pages.
  data.Paginate(PageOfPixels(48, 2 * kLine), doc.Canvas);
  ASSERT_EQ(data.PageCount(), 3);
  const auto drawn = [&](int PageNo) {
    TFixedMetricsCanvas canvas(48, 2 * kLine);
    data.DrawPage(PageNo, canvas, u"");
    std::u16string text;
    for (const auto& call : canvas.TextCalls) text += call.Text;  // the lines, without their end spaces
    return text;
  };
  // Page 2 is drawn before page 1, so each page draws only its own lines whatever the order.
  EXPECT_EQ(drawn(2), u"ccccdddd");
  EXPECT_EQ(drawn(1), u"aaaabbbb");
  EXPECT_EQ(drawn(3), u"eeeeffff");
  // The pages laid out again draw the new text.
  doc.SetItemTextW(0, u"AAAA BBBB CCCC DDDD EEEE FFFF");
  // Paginating again after the text change makes the pages draw the new text.
  data.Paginate(PageOfPixels(48, 2 * kLine), doc.Canvas);
  EXPECT_EQ(drawn(3), u"EEEEFFFF");
}

}  // namespace
}  // namespace quorix::test
