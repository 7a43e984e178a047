/*
 * Tests the drawing pieces and the list that holds them: which piece classes store which extra
 * spacings, which class a paragraph's spacing, alignment and first item select, how the list
 * reuses a window of slots marked for deletion before it moves its tail, and how a piece's text is
 * cut from its item. The case tables name a class by the address of its RVCreateDrawLineInfo
 * instantiation and compare those function pointers. The list tests share a fixture of five plain
 * pieces whose item numbers equal their indices.
 */
#include "richview/layout/draw_lines.h"

#include <gtest/gtest.h>

#include "richview/document/marker_item.h"
#include "richview/document/text_item.h"
#include "richview/layout/formatted_data.h"

namespace quorix {
namespace {

// The four classes form a ladder: the justify class adds space before, the simple line-height
// class also adds extra space below, and the complex class adds extra space above as well.
TEST(DrawLineInfoTest, ExtrasOnlyWhereTheClassStoresThem) {
  struct Case {
    TRVDrawLineInfoClass cls;
    bool spaceBefore, extraBelow, extraAbove;
  };
  const Case cases[] = {
      {&RVCreateDrawLineInfo<TRVDrawLineInfo>, false, false, false},
      {&RVCreateDrawLineInfo<TRVJustifyDrawLineInfo>, true, false, false},
      {&RVCreateDrawLineInfo<TRVSimpleLineHeightDrawLineInfo>, true, true, false},
      {&RVCreateDrawLineInfo<TRVComplexLineHeightDrawLineInfo>, true, true, true},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TRVDrawLineInfo> d = c.cls();
    auto check = [&](bool stores, auto set, auto get) {
      (d.get()->*set)(0);  // 0 is always accepted
      if (stores) {
        (d.get()->*set)(7);
        EXPECT_EQ((d.get()->*get)(), 7);
      } else {
        // A class without storage for a value must reject a non-zero one with this exact error,
        // and its getter must still read 0 afterwards.
        try {
          (d.get()->*set)(7);
          ADD_FAILURE() << "a non-zero value was accepted";
        } catch (const ERichViewError& e) {
          EXPECT_STREQ(e.what(), "Cannot assign value to this undefined property");
        }
        EXPECT_EQ((d.get()->*get)(), 0);
      }
    };
    check(c.spaceBefore, &TRVDrawLineInfo::SetSpaceBefore, &TRVDrawLineInfo::GetSpaceBefore);
    check(c.extraBelow, &TRVDrawLineInfo::SetExtraSpaceBelow, &TRVDrawLineInfo::GetExtraSpaceBelow);
    check(c.extraAbove, &TRVDrawLineInfo::SetExtraSpaceAbove, &TRVDrawLineInfo::GetExtraSpaceAbove);
  }
}

// A laid-out document holds a drawing item per line piece: the bound the
// architecture page states (the heap adds a word to each).
TEST(DrawLineInfoTest, APlainDrawingItemStaysWithinItsBound) { EXPECT_LE(sizeof(TRVDrawLineInfo), 40u); }

TEST(DrawLineInfoTest, StandardClassByParagraph) {
  struct Case {
    TRVLineSpacingType type;
    int spacing;
    TRVAlignment align;
    bool marker;
    TRVDrawLineInfoClass expected;
  };
  // At 100 percent only justification or a marker item needs the justify class; 150 percent or a
  // non-zero gap between lines needs space below; "at least" and exact heights need the complex
  // class.
  const Case cases[] = {
      {rvlsPercent, 100, rvaLeft, false, &RVCreateDrawLineInfo<TRVDrawLineInfo>},
      {rvlsPercent, 100, rvaCenter, false, &RVCreateDrawLineInfo<TRVDrawLineInfo>},
      {rvlsPercent, 100, rvaJustify, false, &RVCreateDrawLineInfo<TRVJustifyDrawLineInfo>},
      {rvlsPercent, 100, rvaLeft, true, &RVCreateDrawLineInfo<TRVJustifyDrawLineInfo>},
      {rvlsPercent, 150, rvaLeft, false, &RVCreateDrawLineInfo<TRVSimpleLineHeightDrawLineInfo>},
      {rvlsSpaceBetween, 0, rvaJustify, false, &RVCreateDrawLineInfo<TRVJustifyDrawLineInfo>},
      {rvlsSpaceBetween, 3, rvaLeft, false, &RVCreateDrawLineInfo<TRVSimpleLineHeightDrawLineInfo>},
      {rvlsLineHeightAtLeast, 100, rvaLeft, false, &RVCreateDrawLineInfo<TRVComplexLineHeightDrawLineInfo>},
      {rvlsLineHeightExact, 20, rvaLeft, false, &RVCreateDrawLineInfo<TRVComplexLineHeightDrawLineInfo>},
  };
  for (const Case& c : cases) {
    TParaInfo para;
    para.LineSpacingType = c.type;
    para.LineSpacing = c.spacing;
    para.Alignment = c.align;
    TRVTextItemInfo text(nullptr);
    TRVMarkerItemInfo marker(nullptr);
    // The marker row shows that the first item's kind, not only the paragraph, can raise the
    // class, here for a left-aligned paragraph.
    const TCustomRVItemInfo& item = c.marker ? static_cast<TCustomRVItemInfo&>(marker) : text;
    EXPECT_EQ(GetStandardDrawLineInfoClass(item, para), c.expected) << c.type << " " << c.spacing << " " << c.align;
  }
}

class DrawLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 5; ++i) lines.Add(Make(i));
  }
  static std::unique_ptr<TRVDrawLineInfo> Make(int itemNo) {
    auto d = std::make_unique<TRVDrawLineInfo>();
    d->ItemNo = itemNo;
    return d;
  }
  std::vector<int> ItemNos() const {
    std::vector<int> r;
    // Slots emptied by MarkForDelete hold null, shown as -1.
    for (int i = 0; i < lines.Count(); ++i) r.push_back(lines[i] ? lines[i]->ItemNo : -1);
    return r;
  }
  TRVDrawLines lines;
};

TEST_F(DrawLinesTest, MarkedSlotsAreReusedThenDropped) {
  // Slots 1 to 3 are emptied in place: the count stays 5 and the window records start 1 and count
  // 3.
  lines.MarkForDelete(1, 3);
  EXPECT_EQ(ItemNos(), (std::vector<int>{0, -1, -1, -1, 4}));
  EXPECT_EQ(lines.DeletedStart, 1);
  EXPECT_EQ(lines.DeletedCount, 3);
  lines.Insert(1, Make(10));  // reuses the first marked slot
  EXPECT_EQ(ItemNos(), (std::vector<int>{0, 10, -1, -1, 4}));
  EXPECT_EQ(lines.DeletedStart, 2);
  EXPECT_EQ(lines.DeletedCount, 2);
  lines.Delete(1);  // widens the window instead of moving the tail
  EXPECT_EQ(ItemNos(), (std::vector<int>{0, -1, -1, -1, 4}));
  EXPECT_EQ(lines.DeletedStart, 1);
  EXPECT_EQ(lines.DeletedCount, 3);
  lines.Insert(1, Make(11));
  lines.DeleteMarked();
  EXPECT_EQ(ItemNos(), (std::vector<int>{0, 11, 4}));
  EXPECT_EQ(lines.DeletedCount, 0);
  lines.Insert(1, Make(12));  // no window: a real insertion
  lines.Delete(0);
  EXPECT_EQ(ItemNos(), (std::vector<int>{12, 11, 4}));
  // The second argument is an inclusive last index: from {12, 11, 4}, (0, 1) removes two pieces
  // and leaves {4}.
  lines.DeleteRange(0, 1);
  EXPECT_EQ(ItemNos(), (std::vector<int>{4}));
  EXPECT_THROW(lines[1], EListError);
}

// Laying out more lines than a window freed opens slots in blocks: the tail
// moves a few times, not once a line, and what is not taken is dropped.
TEST_F(DrawLinesTest, AWindowThatRunsOutOpensSlotsInBlocks) {
  // A one-slot window: the first insert fills it, and the other 99 must open room themselves.
  lines.MarkForDelete(1, 1);
  int moves = 0;
  for (int k = 0; k < 100; ++k) {
    const int before = lines.Count();
    lines.Insert(1 + k, Make(100 + k));
    // Only an insert that grows the list counts as a move; one that fills a freed slot leaves the
    // count unchanged.
    moves += lines.Count() != before;
  }
  EXPECT_LE(moves, 4);
  lines.DeleteMarked();
  std::vector<int> expected{0};
  for (int k = 0; k < 100; ++k) expected.push_back(100 + k);
  // Opened slots that no insert took are dropped by DeleteMarked, so the old pieces 2, 3 and 4
  // follow the new ones directly.
  expected.insert(expected.end(), {2, 3, 4});
  EXPECT_EQ(ItemNos(), expected);
  EXPECT_EQ(lines.DeletedStart, -1);
  EXPECT_EQ(lines.DeletedCount, 0);
}

TEST(DrawLinesTextTest, PieceStrings) {
  TRVItemList items;
  auto text = std::make_unique<TRVTextItemInfo>(nullptr);
  text->ItemOptions.Include(rvioUnicode);
  items.AddObject(RVU_GetRawUnicode(u"abc def"), std::move(text));
  TRVDrawLines lines;
  auto d = std::make_unique<TRVDrawLineInfo>();
  d->ItemNo = 0;
  // Offs counts from 1: characters 5 to 7 of "abc def" are "def".
  d->Offs = 5;
  d->Length = 3;
  lines.Add(std::move(d));
  EXPECT_EQ(RVU_RawUnicodeToWideString(lines.GetString(0, items)), u"def");
  EXPECT_EQ(RVU_RawUnicodeToWideString(lines.GetRightString(0, items, 2)), u"ef");
  EXPECT_EQ(RVU_RawUnicodeToWideString(lines.GetSubString(0, items, 5, 2)), u"ef");
  EXPECT_EQ(RVU_RawUnicodeToWideString(lines.GetSubString(0, items, 1, 1)), u"d");
}

}  // namespace
}  // namespace quorix
