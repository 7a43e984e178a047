// Scrolling from the keyboard, the wheel and a dragged pointer beyond the
// edges; and the palette the control would keep on a palette display.

#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/input.h"
#include "tests/richview/control/rich_view_fixture.h"
#include "tests/support/scoped_state.h"

namespace quorix::test {
namespace {

// A control whose timer ticks can be delivered by hand, and whose screen
// can claim to be palette-based.
class TInputRichView : public TRichView {
 public:
  using TRichView::TRichView;
  void TickScrollTimer() { Timer(kRVScrollTimer); }
  bool PaletteScreen = false;
  bool ScreenIsPaletteBased() override { return PaletteScreen; }
  void MouseMove(TShiftState Shift, int X, int Y) override {
    Moves.push_back(TPoint{X, Y});
    TRichView::MouseMove(Shift, X, Y);
  }
  std::vector<TPoint> Moves;
};

// A 250-pixel document in a 200 x 100 control: 25 units, a 10-unit page,
// largest position 15.
class ScrollingInputTest : public ::testing::Test {
 protected:
  ScrollingInputTest() {
    form.SetBounds(0, 0, 300, 200);
    rv = std::make_unique<TInputRichView>(&form);
    MakePlain(*rv, style);
    rv->AddPicture(StripedPicture(4, 248));
    rv->Format();
  }
  ~ScrollingInputTest() override { rv.reset(); }

  TForm form;
  TRVStyle style;
  std::unique_ptr<TInputRichView> rv;
  // The tests set the wheel-lines setting as they need it.
  ScopedWheelScrollLines wheelLines{3};
};

TEST_F(ScrollingInputTest, KeysSendTheScrollCommands) {
  struct Case {
    int Key;
    int From;
    int To;
  };
  const Case cases[] = {
      {VK_NEXT, 0, 10}, {VK_NEXT, 10, 15}, {VK_PRIOR, 15, 5}, {VK_DOWN, 5, 6},
      {VK_UP, 6, 5},    {VK_END, 0, 15},   {VK_HOME, 12, 0},
  };
  for (const Case& c : cases) {
    rv->SetVScrollPos(c.From);
    SendKey(*rv, c.Key);
    EXPECT_EQ(rv->VPos(), c.To) << "key " << c.Key << " from " << c.From;
  }
}

TEST_F(ScrollingInputTest, WheelNotchesFollowTheSystemSetting) {
  struct Case {
    int Lines;
    int Delta;
    int Moved;
    bool Used;
  };
  const Case cases[] = {
      {3, -120, 2, true},   // the defaults: one notch, 2 units, 20 pixels
      {1, -120, 1, true},   // 2 / 3 to the nearest unit
      {0, -120, 0, false},  // wheel scrolling off: the event goes on
      {-1, -120, 10, true}, // a page a notch
      {3, 120, -2, true},   // away from the user: back up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Lines);
    wheelLines.Set(c.Lines);
    rv->SetVScrollPos(5);
    EXPECT_EQ(SendWheel(*rv, c.Delta, 50, 50), c.Used);
    EXPECT_EQ(rv->VPos(), 5 + c.Moved);
  }
}

TEST_F(ScrollingInputTest, PartsOfANotchAddUpToOne) {
  wheelLines.Set(3);
  for (int i = 0; i < 7; ++i) SendWheel(*rv, -15, 50, 50);
  EXPECT_EQ(rv->VPos(), 0);
  SendWheel(*rv, -15, 50, 50);  // the eighth makes a notch
  EXPECT_EQ(rv->VPos(), 2);
}

TEST_F(ScrollingInputTest, AfterAWheelNotchThePointerIsWhereTheWheelsEventSaysItIs) {
  // What lies under the pointer once the page has moved is looked up at the
  // event's place, not asked of the window system (where the pointer stands
  // elsewhere here).
  PlacePointer(*rv, 5, 5);
  rv->Moves.clear();
  SendWheel(*rv, -120, 50, 60);
  ASSERT_EQ(rv->VPos(), 2);
  ASSERT_EQ(rv->Moves.size(), 1u);
  EXPECT_EQ(rv->Moves[0].X, 50);
  EXPECT_EQ(rv->Moves[0].Y, 60);
  // A scroll by key still asks.
  rv->Moves.clear();
  SendKey(*rv, VK_DOWN);
  ASSERT_EQ(rv->Moves.size(), 1u);
  EXPECT_EQ(rv->Moves[0].X, 5);
  EXPECT_EQ(rv->Moves[0].Y, 5);
}

TEST_F(ScrollingInputTest, ADraggedPointerBeyondTheEdgeScrolls) {
  SendMousePress(*rv, mbLeft, 50, 50);
  ASSERT_TRUE(rv->TimerActive(kRVScrollTimer));
  // Where the held pointer is, as its last move reported it, and the units
  // one tick scrolls from position 5.
  struct Case {
    int X, Y;
    int To;
  };
  for (const Case c : {Case{50, 130, 15}, Case{50, 110, 6}, Case{50, -5, 4}, Case{50, -21, 0}, Case{50, 50, 5}}) {
    rv->SetVScrollPos(5);
    SendMouseMove(*rv, c.X, c.Y, {ssLeft});
    rv->TickScrollTimer();
    EXPECT_EQ(rv->VPos(), c.To) << c.X << ", " << c.Y;
  }
  SendMouseRelease(*rv, mbLeft, 50, -5);
  EXPECT_FALSE(rv->TimerActive(kRVScrollTimer));
}

TEST_F(ScrollingInputTest, APaletteOnlyOnAPaletteScreen) {
  rv->UpdatePaletteInfo();
  EXPECT_EQ(rv->GetPalette(), 0u);
  EXPECT_EQ(rv->GetLogPalette(), nullptr);
  rv->PaletteScreen = true;
  rv->UpdatePaletteInfo();
  ASSERT_NE(rv->GetLogPalette(), nullptr);
  EXPECT_NE(rv->GetPalette(), 0u);
  rv->SetDoInPaletteMode(rvpaDoNothing);
  EXPECT_EQ(rv->GetLogPalette(), nullptr);

  const auto palette = TRVScroller::GenerateLogPalette();
  ASSERT_EQ(palette->Count, 216);
  EXPECT_EQ(palette->Version, 0x300);
  struct Entry {
    int R, G, B;
  };
  for (const Entry e : {Entry{0, 0, 0}, Entry{5, 5, 5}, Entry{1, 2, 3}, Entry{5, 0, 0}, Entry{0, 0, 5}}) {
    const TRVPaletteEntry& p = palette->Entries[static_cast<std::size_t>(36 * e.B + 6 * e.G + e.R)];
    EXPECT_EQ(p.Red, 51 * e.R);
    EXPECT_EQ(p.Green, 51 * e.G);
    EXPECT_EQ(p.Blue, 51 * e.B);
    EXPECT_EQ(p.Flags, 0);
  }
}

using BorderTest = ScrollingInputTest;

TBitmap GrabForm(TForm& form) {
  Application().ProcessMessages();
  TBitmap shot;
  form.GrabClientArea(shot);
  return shot;
}

TEST_F(BorderTest, ASingleBorderIsASunkenEdgeAroundTheClientArea) {
  rv->SetUseXPThemes(false);
  rv->SetVScrollVisible(false);
  rv->SetBorderStyle(bsSingle);
  EXPECT_EQ(rv->ClientWidth(), 196);
  EXPECT_EQ(rv->ClientHeight(), 96);
  EXPECT_EQ(rv->RVData().TextWidth, 196) << "the page is laid out for the smaller client area";
  form.ShowOffScreen();
  const TBitmap shot = GrabForm(form);
  EXPECT_EQ(shot.PixelColor(0, 50), ColorToRGB(clBtnShadow));
  EXPECT_EQ(shot.PixelColor(1, 50), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(shot.PixelColor(199, 50), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(shot.PixelColor(198, 50), ColorToRGB(cl3DLight));
  EXPECT_EQ(shot.PixelColor(150, 2), ColorToRGB(style.Color)) << "the client area starts inside the edge";
  rv->SetBorderStyle(bsNone);
  EXPECT_EQ(rv->ClientWidth(), 200);
}

TEST_F(BorderTest, ASingleBorderIsTwoPixelsWideWithOrWithoutTheTheme) {
  // The style only paints over the edge: the client area is the same whether
  // the style has a line-edit frame of its own (and of what width) or not.
  rv->SetVScrollVisible(false);
  for (const bool themes : {true, false}) {
    SCOPED_TRACE(themes ? "themes" : "no themes");
    rv->SetBorderStyle(bsNone);
    rv->SetUseXPThemes(themes);
    rv->SetBorderStyle(bsSingle);
    EXPECT_EQ(rv->Frame(), themes && HasThemedFrames() ? cfThemed : cfSunken);
    EXPECT_EQ(rv->FrameWidth(), 2);
    EXPECT_EQ(rv->ClientWidth(), 196);
    EXPECT_EQ(rv->ClientHeight(), 96);
    EXPECT_EQ(rv->RVData().TextWidth, 196);
  }
}

TEST_F(BorderTest, RightToLeftPutsTheBarOnTheLeft) {
  ASSERT_TRUE(rv->ScrollBarVisible(sbVertical));
  rv->SetBiDiModeRV(rvbdRightToLeft);
  EXPECT_TRUE(rv->VerticalBarOnLeft());
  EXPECT_EQ(rv->ClientWidth(), 200 - ScrollBarSize);
  form.ShowOffScreen();
  const TBitmap shot = GrabForm(form);
  // The bar's pixels at the left, the page's white from x = 17 on.
  EXPECT_NE(shot.PixelColor(8, 50), ColorToRGB(style.Color));
  EXPECT_EQ(shot.PixelColor(ScrollBarSize + 1, 99), ColorToRGB(style.Color));
  rv->SetBiDiModeRV(rvbdLeftToRight);
  EXPECT_FALSE(rv->VerticalBarOnLeft());
}

}  // namespace
}  // namespace quorix::test
