// The keyboard focus on a control's hot pictures: where each focus-moving key
// takes it on a page of known layout, the page scrolling to the focused item
// and its hint beside it, and the focus frame, painted only while the control
// has the focus and only when the switch is on.

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/input.h"
#include "platform/testing/keyboard.h"
#include "platform/testing/probes.h"
#include "tests/richview/control/rich_view_fixture.h"

namespace quorix::test {
namespace {

// Ten hot pictures 20 pixels tall on a client area of 90 x 50 (the control
// 107 x 50, its vertical bar showing), in three lines 22 pixels apart:
//   line 0 (y 0):  items 0-3, 20 wide: boxes of 22, centres 11, 33, 55, 77
//   line 1 (y 22): items 4-5, 40 wide: boxes of 42, centres 21, 63
//   line 2 (y 44): items 6-9, 20 wide: centres 11, 33, 55, 77
// A page of 50 pixels holds two whole lines.
class ItemFocusTest : public RichViewFixture {
 protected:
  ItemFocusTest() {
    rv->SetOptions(rv->Options() + rvoShowItemHints);
    rv->ShowHint = true;
    rv->OnItemHint = [](TCustomRichView* sender, TCustomRVData*, int itemNo, UnicodeString& hint) {
      hint = sender->GetItemText(itemNo);
    };
    rv->SetBounds(0, 0, 107, 50);
    rv->ArrowKeysMoveFocus = true;
    for (int i = 0; i < 10; ++i) {
      const int width = i == 4 || i == 5 ? 40 : 20;
      rv->AddHotPicture("s" + std::to_string(i), StripedPicture(width, 20), i == 0 ? 0 : -1, rvvaBaseline);
    }
    rv->Format();
    form.Show();
    Application().ProcessMessages();
  }
};

TEST_F(ItemFocusTest, ThePageIsLaidOutAsTheCasesExpect) {
  ASSERT_EQ(rv->ClientWidth(), 90);
  ASSERT_EQ(rv->ClientHeight(), 50);
  for (int i : {0, 3, 4, 5, 6, 9}) {
    SCOPED_TRACE(i);
    const TRVDrawLineInfo& d = *rv->RVData().DrawItems[rv->GetItem(i)->FirstDrawItemNo];
    const int line = i < 4 ? 0 : i < 6 ? 1 : 2;
    const int left = i < 4 ? 22 * i : i < 6 ? 42 * (i - 4) : 22 * (i - 6);
    EXPECT_EQ(Bounds(d.Left, d.Top, d.Width, d.Height), Bounds(left, 22 * line, i < 4 || i > 5 ? 22 : 42, 22));
  }
}

TEST_F(ItemFocusTest, KeysMoveTheFocusByThePagesLayout) {
  EXPECT_EQ(rv->FocusedItem(), 0) << "a formatted page starts on its first item";
  struct Case {
    const char* name;
    int from;
    int key;
    int to;
  } cases[] = {
      {"Right", 0, VK_RIGHT, 1},
      {"Right to the next line", 3, VK_RIGHT, 4},
      {"Right at the last", 9, VK_RIGHT, 9},
      {"Left", 5, VK_LEFT, 4},
      {"Left to the line above", 6, VK_LEFT, 5},
      {"Left at the first", 0, VK_LEFT, 0},
      {"Down under a narrow one", 0, VK_DOWN, 4},
      {"Down, the nearer centre", 2, VK_DOWN, 5},
      {"Down from a wide one", 5, VK_DOWN, 8},
      {"Down from the first wide one", 4, VK_DOWN, 6},
      {"Down in the last line", 7, VK_DOWN, 7},
      {"Up", 8, VK_UP, 5},
      {"Up from a wide one", 4, VK_UP, 0},
      {"Up in the first line", 1, VK_UP, 1},
      {"Home", 7, VK_HOME, 0},
      {"End", 1, VK_END, 9},
      {"Page Down: the bottom line of a page", 1, VK_NEXT, 4},
      {"Page Down on", 4, VK_NEXT, 6},
      {"Page Down in the last line", 6, VK_NEXT, 6},
      {"Page Up: the top line of a page", 8, VK_PRIOR, 5},
      {"Page Up on", 5, VK_PRIOR, 2},
      {"Page Up in the first line", 2, VK_PRIOR, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rv->SetFocusedItem(c.from);
    ASSERT_EQ(rv->FocusedItem(), c.from);
    SendKey(*rv, c.key);
    EXPECT_EQ(rv->FocusedItem(), c.to);
  }
  // A modifier leaves the keys to the scroller.
  rv->SetFocusedItem(0);
  SendKey(*rv, VK_RIGHT, TShiftState{ssShift});
  EXPECT_EQ(rv->FocusedItem(), 0);
}

TEST_F(ItemFocusTest, TheFocusedItemScrollsIntoViewAndShowsItsHint) {
  ASSERT_EQ(rv->GetVSmallStep(), 10);
  SendKey(*rv, VK_END);
  // Its box ends at 66: two units of 10 bring it into the 50 pixels.
  EXPECT_EQ(rv->VPos(), 2);
  EXPECT_EQ(ShownHintText(), u"s9");
  EXPECT_EQ(rv->Hint(), u"s9");
  SendKey(*rv, VK_UP);
  EXPECT_EQ(rv->FocusedItem(), 5);
  EXPECT_EQ(rv->VPos(), 2) << "a box in view does not scroll";
  EXPECT_EQ(ShownHintText(), u"s5");
  SendKey(*rv, VK_UP);
  EXPECT_EQ(rv->FocusedItem(), 2);
  EXPECT_EQ(rv->VPos(), 0);
  EXPECT_EQ(ShownHintText(), u"s2");
  // Where the focus cannot move, the key scrolls as it always did.
  rv->SetVScrollPos(2);
  ASSERT_EQ(rv->FocusedItem(), 2);
  SendKey(*rv, VK_UP);
  EXPECT_EQ(rv->FocusedItem(), 2);
  EXPECT_EQ(rv->VPos(), 1);
  // Without items that take the focus, the keys scroll as they always did.
  rv->Clear();
  rv->AddPicture(StripedPicture(20, 200));
  rv->Format();
  rv->SetVScrollPos(0);
  EXPECT_EQ(rv->FocusedItem(), -1);
  SendKey(*rv, VK_DOWN);
  EXPECT_EQ(rv->VPos(), 1);
}

TEST_F(ItemFocusTest, TheFrameIsPaintedOnlyWhileTheControlHasTheFocus) {
  TButton other(&form);
  other.SetBounds(200, 0, 75, 25);
  ASSERT_TRUE(ActivateForm(form));
  rv->SetFocusedItem(1);
  // Item 1's box: (22, 0) to (44, 22); its picture inside, from (23, 1).
  auto frameAt = [this](int x, int y) {
    rv->Invalidate();
    return Painted().PixelColor(x, y);
  };
  const TColor dot = ColorToRGB(clWindowText);
  const TColor gap = ColorToRGB(clWindow);
  struct Spot {
    int x, y;
    TColor framed;
  } spots[] = {{22, 0, dot}, {23, 0, gap}, {43, 1, dot}, {22, 21, gap}, {22, 20, dot}};

  other.SetFocus();
  Application().ProcessMessages();
  ASSERT_FALSE(rv->Focused());
  for (const Spot& s : spots) EXPECT_EQ(frameAt(s.x, s.y), clYellow) << s.x << ", " << s.y;

  rv->SetFocus();
  Application().ProcessMessages();
  ASSERT_TRUE(rv->Focused());
  for (const Spot& s : spots) EXPECT_EQ(frameAt(s.x, s.y), s.framed) << s.x << ", " << s.y;
  EXPECT_EQ(frameAt(23, 1), StripeColor(0)) << "the picture itself is untouched";
  EXPECT_EQ(frameAt(0, 0), clYellow) << "item 0 has no frame";

  // Off, the control frames nothing, focused or not.
  rv->ArrowKeysMoveFocus = false;
  rv->Clear();
  rv->AddHotPicture("a", StripedPicture(20, 20), 0, rvvaBaseline);
  rv->Format();
  EXPECT_EQ(rv->FocusedItem(), -1);
  EXPECT_EQ(frameAt(0, 0), clYellow);
}

}  // namespace
}  // namespace quorix::test
