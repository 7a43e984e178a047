// The visual order of lines in paragraphs of a stated reading order, on the
// fixed-metric canvas: every character 8 pixels wide.

#include <gtest/gtest.h>

#include "richview/layout/character_hit.h"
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
      {"a number before Latin joins it", rvbdRightToLeft, rvaLeft, {u"אב", u"12", u"cd"}, {32, 0, 16}},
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

// What a one-line document shows from left to right: the items' characters
// in visual order ("*" for a picture), without the embedding and override
// controls, which the algorithm takes out of the text.
std::u16string VisualText(const TLayoutTestDocument& Doc) {
  std::u16string logical;
  for (int i = 0; i < Doc.GetItemCount(); ++i) logical += Doc.GetItemStyle(i) < 0 ? u"*" : Doc.GetItemTextW(i);
  std::u16string shown;
  for (int at : Doc.VisualOrder()) {
    const char16_t c = logical[static_cast<std::size_t>(at)];
    if (c < 0x202A || c > 0x202E) shown += c;
  }
  return shown;
}

// Characters, not only items, take their place by the bidirectional
// algorithm run over the whole paragraph: numbers keep their own order inside
// right-to-left text, brackets pair up, neutrals go with the runs around them
// or with the paragraph, isolates keep their content away from what follows,
// overrides turn what they hold. Texts separated by "|" are items of their own.
TEST_P(LineReorderingTest, CharactersOfMixedParagraphsInVisualOrder) {
  struct Case {
    const char* name;
    TRVBiDiMode mode;
    std::u16string text;
    std::u16string shown;  // left to right
  };
  const Case cases[] = {
      {"a number inside Hebrew", rvbdRightToLeft, u"אב 123 גד", u"דג 123 בא"},
      {"a number with separators", rvbdRightToLeft, u"א 1,234.5 ב", u"ב 1,234.5 א"},
      {"Arabic-Indic digits inside Arabic", rvbdRightToLeft, u"بت ١٢٣ ج", u"ج ١٢٣ تب"},
      {"a number after Hebrew in a left-to-right paragraph goes left of it", rvbdLeftToRight, u"x אב 12",
       u"x 12 בא"},
      {"brackets in Hebrew turn with it", rvbdRightToLeft, u"א(ב)ג", u"ג)ב(א"},
      {"brackets around Latin take the paragraph's side", rvbdRightToLeft, u"א (abc) ב", u"ב )abc( א"},
      {"brackets around Hebrew in a left-to-right paragraph", rvbdLeftToRight, u"a (אב) b", u"a (בא) b"},
      {"a neutral between Latin runs stays with them", rvbdRightToLeft, u"abc - def", u"abc - def"},
      {"a neutral between Hebrew runs goes with them", rvbdLeftToRight, u"אב - גד", u"דג - בא"},
      {"a neutral between Hebrew and Latin goes with the paragraph", rvbdRightToLeft, u"אב - cd", u"cd - בא"},
      {"across items", rvbdRightToLeft, u"אב|12|cd", u"12cdבא"},
      {"a picture between Arabic items", rvbdLeftToRight, u"ب|*|ت", u"ت*ب"},
      {"an isolate keeps a number from the Latin before it", rvbdRightToLeft, u"א \u2066abc\u2069 12 ב",
       u"ב 12 \u2069abc\u2066 א"},
      {"without the isolate the number joins the Latin", rvbdRightToLeft, u"א abc 12 ב", u"ב abc 12 א"},
      {"a right-to-left override turns Latin", rvbdLeftToRight, u"a \u202Ebcd\u202C e", u"a dcb e"},
      {"a left-to-right override keeps Hebrew in logical order; the Latin after it joins the run",
       rvbdRightToLeft, u"שלום \u202Dאבג דה\u202C end", u"אבג דה end םולש"},
      {"a left-to-right embedding in a right-to-left paragraph", rvbdRightToLeft, u"א \u202Ab - c\u202C ב",
       u"ב b - c א"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.Clear();
    doc.ClientWidth = 1000;
    TParaInfo& para = doc.AddPara(rvaLeft);
    para.BiDiMode = c.mode;
    std::size_t from = 0;
    int style = 0;
    while (from <= c.text.size()) {
      std::size_t bar = c.text.find(u'|', from);
      if (bar == std::u16string::npos) bar = c.text.size();
      const std::u16string part = c.text.substr(from, bar - from);
      const int paraNo = from == 0 ? doc.LastParaNo() : -1;
      if (part == u"*")
        doc.AddPicture(6, 6, paraNo);
      else
        doc.AddText(part, paraNo, style);
      style = 1 - style;
      from = bar + 1;
    }
    doc.Format(true);
    ASSERT_EQ(doc.LineLengths().size(), 1u);
    EXPECT_EQ(Utf16ToUtf8(VisualText(doc)), Utf16ToUtf8(c.shown));
  }
}

// A line wrapped inside a right-to-left paragraph is ordered on its own:
// each line shows its part of the paragraph from the right.
TEST_P(LineReorderingTest, EachLineOfAWrappedParagraphIsOrderedOnItsOwn) {
  doc.ClientWidth = 80;  // ten characters
  doc.AddPara(rvaRight).BiDiMode = rvbdRightToLeft;
  doc.AddText(u"אבג 12 דה abc ו", doc.LastParaNo());
  doc.Format(true);
  ASSERT_EQ(doc.LineLengths().size(), 2u);
  EXPECT_EQ(Utf16ToUtf8(VisualText(doc)), Utf16ToUtf8(u"הד 12 גבא" u"ו abc"));
}

INSTANTIATE_TEST_SUITE_P(BothCaches, LineReorderingTest, ::testing::Bool());

// Hit testing finds what is shown under the pointer: in a right-to-left
// piece the characters are counted from its right edge, and a reordered
// line gives the item that is drawn at the point.
TEST(CharacterHitTest, FindsTheCharacterShownUnderThePoint) {
  TLayoutTestDocument doc;
  doc.AddPara(rvaRight).BiDiMode = rvbdRightToLeft;
  // Shown from the left edge at 240: "def" (240-264), then " גבא" (264-296).
  doc.AddText(u"אבג def", doc.LastParaNo());
  doc.AddPara(rvaLeft).BiDiMode = rvbdRightToLeft;
  // Shown from the left edge: the Latin item, the picture, the Hebrew item.
  doc.AddText(u"אב", doc.LastParaNo());
  doc.AddPicture(6, 6);
  doc.AddText(u"cd", -1, 1);
  doc.Format(true);
  struct Case {
    int x, y;
    int itemNo, offs;
  };
  const Case cases[] = {
      {241, 2, 0, 4}, {263, 2, 0, 6},  {295, 2, 0, 0}, {288, 2, 0, 0},
      {287, 2, 0, 1}, {266, 2, 0, 3},  {2, 20, 3, 0},  {9, 20, 3, 1},
      {17, 20, 2, -1}, {25, 20, 1, 1}, {39, 20, 1, 0}, {100, 2, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    const TRVCharacterHit hit = RV_FindCharacterAt(doc, c.x, c.y);
    EXPECT_EQ(hit.ItemNo, c.itemNo);
    EXPECT_EQ(hit.Offs, c.offs);
  }
}


// Each piece is painted in its own level's direction, not the paragraph's;
// a piece whose letters only an override puts at its level reaches the
// shaper inside that override, which would otherwise turn it back.
TEST(PaintedPiecesTest, EachPieceIsDrawnInTheDirectionOfItsLevel) {
  TLayoutTestDocument doc;
  doc.ClientWidth = 1000;
  doc.AddPara(rvaLeft).BiDiMode = rvbdRightToLeft;
  doc.AddText(u"אב cd \u202Eef\u202C גד", doc.LastParaNo());
  doc.Format(true);
  doc.PaintTo(doc.Canvas, Rect(0, 0, 1000, 40), false, false, false, false, 0, 0);
  struct Case {
    std::u16string letters;
    bool rightToLeft;
    bool overridden;
  };
  const Case cases[] = {{u"אב", true, false}, {u"cd", false, false}, {u"ef", true, true}, {u"גד", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.letters));
    const auto call = std::find_if(doc.Canvas.TextCalls.begin(), doc.Canvas.TextCalls.end(),
                                   [&](const auto& t) { return t.Text.find(c.letters) != std::u16string::npos; });
    ASSERT_NE(call, doc.Canvas.TextCalls.end());
    EXPECT_EQ((call->Align & TA_RTLREADING) != 0, c.rightToLeft);
    EXPECT_EQ(call->Text.front() == u'\u202E' && call->Text.back() == u'\u202C', c.overridden);
  }
}

}  // namespace
}  // namespace quorix
