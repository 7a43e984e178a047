// The visual order of lines in paragraphs of a stated reading order, on the
// fixed-metric canvas: every character 8 pixels wide.

#include <gtest/gtest.h>

#include "tests/richview/layout/layout_test_document.h"

namespace quorix {
namespace {

using test::TLayoutTestDocument;

class LineReorderingTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // Both metrics caches: a measuring canvas per style, or the formatting canvas.
    doc.Options = GetParam() ? TRVOptions{rvoFastFormatting} : TRVOptions{};
  }
  TLayoutTestDocument doc;
};

// A line of several items in a paragraph of a stated reading order is put in
// visual order: right to left its items run from the right, a run of
// left-to-right items inside keeps its own order, pictures and punctuation go
// with the items around them or with the paragraph; a paragraph of no stated
// order stays as formatted.
TEST_P(LineReorderingTest, ReorderedLinesOfParagraphsWithAReadingOrder) {
  struct Case {
    const char* name;
    TRVBiDiMode mode;
    TRVAlignment align;
    std::vector<std::u16string> items;  // "*" is a 6-pixel picture (8 with its spacing)
    std::vector<int> lefts;             // of each item's piece, in item order
  };
  const Case cases[] = {
      {"right to left: the items run from the right", rvbdRightToLeft, rvaRight, {u"אב", u"גדה", u"וז"},
       {280, 256, 240}},
      {"a full stop after Hebrew goes to its left", rvbdRightToLeft, rvaRight, {u"שלום", u"."}, {264, 256}},
      {"Latin inside keeps its order", rvbdRightToLeft, rvaRight, {u"אב", u"cd", u"ef", u"גד"},
       {280, 248, 264, 232}},
      {"a picture between Hebrew items goes with them", rvbdRightToLeft, rvaRight, {u"אב", u"*", u"גד"},
       {280, 272, 256}},
      {"a picture between Hebrew and Latin goes with the paragraph", rvbdRightToLeft, rvaLeft,
       {u"אב", u"*", u"cd"}, {24, 16, 0}},
      {"left to right: a Hebrew run is reversed in place", rvbdLeftToRight, rvaLeft, {u"ab", u"אב", u"גדה", u"cd"},
       {0, 40, 16, 56}},
      {"a picture between Latin items in a right-to-left paragraph goes with them", rvbdRightToLeft, rvaRight,
       {u"ab", u"*", u"cd"}, {256, 272, 280}},
      {"a picture between Hebrew items in a left-to-right paragraph goes with them", rvbdLeftToRight, rvaLeft,
       {u"אב", u"*", u"גד"}, {24, 16, 0}},
      {"left to right: Latin only stays", rvbdLeftToRight, rvaLeft, {u"ab", u".", u"cd"}, {0, 16, 24}},
      {"no stated order: stays as formatted", rvbdUnspecified, rvaLeft, {u"אב", u"גד"}, {0, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.Clear();
    TParaInfo& para = doc.AddPara(c.align);
    para.BiDiMode = c.mode;
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      const int paraNo = i == 0 ? doc.LastParaNo() : -1;
      if (c.items[i] == u"*")
        doc.AddPicture(6, 6, paraNo);
      else
        doc.AddText(c.items[i], paraNo, static_cast<int>(i % 2));
    }
    doc.Format(true);
    ASSERT_EQ(doc.LineLengths(), std::vector<int>{static_cast<int>(c.items.size())});
    std::vector<int> lefts;
    for (int i = 0; i < doc.DrawItems.Count(); ++i) lefts.push_back(doc.DrawItems[i]->Left);
    EXPECT_EQ(lefts, c.lefts);
  }
}

INSTANTIATE_TEST_SUITE_P(BothCaches, LineReorderingTest, ::testing::Bool());

}  // namespace
}  // namespace quorix
