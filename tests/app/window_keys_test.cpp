// The viewer's keys, the window by keyboard alone (the focus order, the tab
// strip's keys, the page's focused smiley, copying its code, closing), the
// tips of shortened tab labels and the window's minimum size, on the real
// toolkit (offscreen) in a temporary working directory.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "group_page/group_tabs.h"
#include "platform/clipboard.h"
#include "platform/custom_control.h"
#include "platform/testing/input.h"
#include "platform/testing/keyboard.h"
#include "platform/testing/probes.h"
#include "smilies/smilies_table.h"
#include "tests/app/app_test_fixture.h"
#include "tests/pictures/gif_test_util.h"

namespace quorix {
namespace {

using test::SelectedTab;

class WindowKeysTest : public test::TAppTest {
 protected:
  void WriteList(const std::string& text) { dir.Write("Smilies_serv.txt", text); }
  // Three groups of three 20 x 20 smilies, coded A0 .. C2, on a 300 x 150 panel.
  void WriteThreeGroups() {
    std::string list = "width=300\nheight=150\n";
    for (char g : {'A', 'B', 'C'}) {
      list += std::string("[") + g + "]\n";
      for (int i = 0; i < 3; ++i) {
        const std::string name = std::string(1, g) + std::to_string(i);
        dir.Write(name + ".gif", test::SolidGif(20, 20, RGB(60 * i, 100, 200)));
        list += name + ".gif|(" + name + ")\n";
      }
    }
    WriteList(list);
  }
  // Which control has the focus, by name.
  static std::string FocusedName(TfQuorixSmilies& form) {
    Application().ProcessMessages();
    if (form.btOpen->Focused()) return "Open";
    if (form.Button1->Focused()) return "Refresh";
    if (form.imSmiliesGroups->Focused()) return "tabs";
    if (form.rvSmilies->Focused()) return "page";
    return "none";
  }
};

TEST_F(WindowKeysTest, TabGoesThroughOpenRefreshTheTabsAndThePage) {
  WriteThreeGroups();
  TfQuorixSmilies form;
  ASSERT_TRUE(ActivateForm(form));
  form.Button1->SetFocus();
  ASSERT_EQ(FocusedName(form), "Refresh");
  for (const char* next : {"tabs", "page", "Open", "Refresh", "tabs"}) {
    ASSERT_TRUE(TypeKey(VK_TAB));
    EXPECT_EQ(FocusedName(form), next);
  }
  for (const char* previous : {"Refresh", "Open", "page", "tabs"}) {
    ASSERT_TRUE(TypeKey(VK_TAB, TShiftState{ssShift}));
    EXPECT_EQ(FocusedName(form), previous);
  }
  // One group: no strip to stop at.
  WriteList("width=300\nheight=150\nA0.gif|(A0)\n");
  form.Button1->SetFocus();
  ASSERT_TRUE(TypeKey(VK_F5));
  ASSERT_TRUE(TypeKey(VK_TAB));
  EXPECT_EQ(FocusedName(form), "page");
  EXPECT_TRUE(errors.empty());
}

// A refresh, by F5, by the button or by the watch, and while the window is
// active or not, leaves the keyboard focus where it was: the page never
// takes it (and draws the frame of its focused smiley) unasked.
TEST_F(WindowKeysTest, ARefreshLeavesTheFocusWhereItWas) {
  WriteThreeGroups();
  TfQuorixSmilies form;
  TForm other;
  other.SetBounds(0, 0, 100, 100);
  ASSERT_TRUE(ActivateForm(form));
  const struct {
    const char* Name;
    std::function<void()> Focus;
  } focuses[] = {{"Open", [&] { form.btOpen->SetFocus(); }},
                 {"Refresh", [&] { form.Button1->SetFocus(); }},
                 {"tabs", [&] { form.imSmiliesGroups->SetFocus(); }}};
  const struct {
    const char* How;
    void (*Refresh)(TfQuorixSmilies& form);
    bool Away;  // the user is in another window meanwhile
  } refreshes[] = {{"F5", [](TfQuorixSmilies&) { ASSERT_TRUE(TypeKey(VK_F5)); }, false},
                   {"button", [](TfQuorixSmilies& f) { f.Button1->Click(); }, false},
                   {"watch", [](TfQuorixSmilies& f) { f.RefreshKeepingChosenGroup(); }, false},
                   {"watch, away", [](TfQuorixSmilies& f) { f.RefreshKeepingChosenGroup(); }, true}};
  for (const auto& r : refreshes) {
    for (const auto& f : focuses) {
      SCOPED_TRACE(std::string(r.How) + " on " + f.Name);
      ASSERT_TRUE(ActivateForm(form));
      f.Focus();
      ASSERT_EQ(FocusedName(form), f.Name);
      if (r.Away) {
        ASSERT_TRUE(ActivateForm(other));
      }
      r.Refresh(form);
      Application().ProcessMessages();
      if (r.Away) {
        ASSERT_TRUE(ActivateForm(form));
      }
      EXPECT_EQ(FocusedName(form), f.Name);
    }
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(WindowKeysTest, LeftAndRightOnTheFocusedTabsShowTheNeighbouringGroup) {
  WriteThreeGroups();
  TfQuorixSmilies form;
  ASSERT_TRUE(ActivateForm(form));
  const TBitmap& strip = static_cast<const TImage*>(form.imSmiliesGroups)->Bitmap();
  // The focus frame's corner inside the selected tab of 98 pixels.
  auto framed = [&] { return strip.PixelColor(98 * form.ShownGroup() + 3, 3) == ColorToRGB(clWindowText); };
  EXPECT_FALSE(framed());
  form.imSmiliesGroups->SetFocus();
  ASSERT_EQ(FocusedName(form), "tabs");
  EXPECT_TRUE(framed());
  const struct {
    int key;
    int group;
  } steps[] = {{VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_RIGHT, 2}, {VK_LEFT, 1}, {VK_LEFT, 0}, {VK_LEFT, 0}};
  for (const auto& s : steps) {
    ASSERT_TRUE(TypeKey(s.key));
    EXPECT_EQ(form.ShownGroup(), s.group);
    EXPECT_EQ(SelectedTab(form), s.group);
    EXPECT_TRUE(framed());
    EXPECT_EQ(FocusedName(form), "tabs");
  }
  form.rvSmilies->SetFocus();
  ASSERT_EQ(FocusedName(form), "page");
  EXPECT_FALSE(framed()) << "the frame goes with the focus";
  EXPECT_EQ(strip.PixelColor(3, 3), SelectedTabFillColor);
  EXPECT_TRUE(errors.empty());
}

TEST_F(WindowKeysTest, ThePagesFocusedSmileyShowsItsCodeAndCtrlCCopiesIt) {
  WriteThreeGroups();
  TfQuorixSmilies form;
  ASSERT_TRUE(ActivateForm(form));
  form.imSmiliesGroups->SetFocus();
  ASSERT_TRUE(TypeKey(VK_RIGHT));  // group B
  ASSERT_TRUE(TypeKey(VK_TAB));
  ASSERT_EQ(FocusedName(form), "page");
  EXPECT_EQ(form.rvSmilies->FocusedItem(), 0);
  EXPECT_EQ(ShownHintText(), u"B0") << "brought by Tab, the focus shows its smiley's code";
  ASSERT_TRUE(TypeKey(VK_RIGHT));
  EXPECT_EQ(ShownHintText(), u"B1");
  SetClipboardText(u"before");
  ASSERT_TRUE(TypeKey('C', TShiftState{ssCtrl}));
  EXPECT_EQ(ClipboardText(), u"B1");
  ASSERT_TRUE(TypeKey(VK_END));
  ASSERT_TRUE(TypeKey('C', TShiftState{ssCtrl}));
  EXPECT_EQ(ClipboardText(), u"B2");
  // Elsewhere Ctrl+C copies nothing; a refresh keeps the focus on the page.
  form.Button1->SetFocus();
  ASSERT_TRUE(TypeKey('C', TShiftState{ssCtrl}));
  EXPECT_EQ(ClipboardText(), u"B2");
  form.rvSmilies->SetFocus();
  ASSERT_TRUE(TypeKey(VK_F5));
  EXPECT_EQ(FocusedName(form), "page");
  form.imSmiliesGroups->SetFocus();
  ASSERT_TRUE(TypeKey(VK_F5));
  EXPECT_EQ(FocusedName(form), "tabs");
  form.rvSmilies->SetFocus();
  EXPECT_EQ(form.ShownGroup(), 0);
  ASSERT_TRUE(TypeKey('C', TShiftState{ssCtrl}));
  EXPECT_EQ(ClipboardText(), u"A0");
  EXPECT_TRUE(errors.empty());
}

TEST_F(WindowKeysTest, CtrlQAndCtrlWCloseTheWindow) {
  WriteThreeGroups();
  for (int key : {'Q', 'W'}) {
    SCOPED_TRACE(static_cast<char>(key));
    TfQuorixSmilies form;
    ASSERT_TRUE(ActivateForm(form));
    form.rvSmilies->SetFocus();
    ASSERT_TRUE(TypeKey(key));
    EXPECT_TRUE(form.Visible()) << "the letter alone does nothing";
    ASSERT_TRUE(TypeKey(key, TShiftState{ssCtrl}));
    Application().ProcessMessages();
    EXPECT_FALSE(form.Visible());
  }
  EXPECT_TRUE(errors.empty());
}

struct TKeyCase {
  const char* name;
  int key;
  TShiftState shift;
  int from;
  int to;  // the group shown after the key
};

TEST_F(WindowKeysTest, GroupKeysShowTheNextAndPreviousGroupWhereverTheFocusIs) {
  WriteList("width=300\nheight=150\n[A]\n[B]\n[C]\n");
  TfQuorixSmilies form;
  ASSERT_TRUE(ActivateForm(form));
  const TShiftState ctrl{ssCtrl}, ctrlShift{ssCtrl, ssShift};
  const TKeyCase cases[] = {
      {"Ctrl+Tab", VK_TAB, ctrl, 0, 1},
      {"Ctrl+Tab at the last", VK_TAB, ctrl, 2, 0},
      {"Ctrl+Shift+Tab", VK_TAB, ctrlShift, 2, 1},
      {"Ctrl+Shift+Tab at the first", VK_TAB, ctrlShift, 0, 2},
      {"Ctrl+Page Down", VK_NEXT, ctrl, 1, 2},
      {"Ctrl+Page Up", VK_PRIOR, ctrl, 1, 0},
      {"Page Down alone", VK_NEXT, {}, 1, 1},
      {"Tab alone", VK_TAB, {}, 1, 1},
      {"Ctrl+Alt+Tab", VK_TAB, TShiftState{ssCtrl, ssAlt}, 1, 1},
  };
  for (TWinControl* focus : std::vector<TWinControl*>{form.rvSmilies, form.Button1}) {
    for (const TKeyCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (focus == form.Button1 ? " on the button" : " on the page"));
      // As a press on its tab shows it.
      SendMouseDown(*form.imSmiliesGroups, mbLeft, 98 * c.from + 50, 9);
      ASSERT_EQ(SelectedTab(form), c.from);
      focus->SetFocus();
      Application().ProcessMessages();
      ASSERT_TRUE(focus->Focused());
      ASSERT_TRUE(TypeKey(c.key, c.shift));
      EXPECT_EQ(SelectedTab(form), c.to);
      EXPECT_EQ(form.ShownGroup(), c.to);
    }
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(WindowKeysTest, F5AndCtrlRRefreshAndGroupKeysNeedTabs) {
  WriteList("width=300\nheight=150\n[A]\n[B]\n");
  TfQuorixSmilies form;
  ASSERT_TRUE(ActivateForm(form));
  form.rvSmilies->SetFocus();
  Application().ProcessMessages();
  const struct {
    const char* name;
    int key;
    TShiftState shift;
  } refreshKeys[] = {{"F5", VK_F5, {}}, {"Ctrl+R", 'R', TShiftState{ssCtrl}}};
  int groups = 3;
  for (const auto& k : refreshKeys) {
    SCOPED_TRACE(k.name);
    std::string list = "width=300\nheight=150\n";
    for (int g = 0; g < groups; ++g) list += "[G" + std::to_string(g) + "]\n";
    WriteList(list);
    SendMouseDown(*form.imSmiliesGroups, mbLeft, 150, 9);  // group 1: a refresh shows group 0 again
    ASSERT_TRUE(TypeKey(k.key, k.shift));
    EXPECT_EQ(GroupCount, groups);
    EXPECT_EQ(SelectedTab(form), 0);
    ++groups;
  }
  // R alone and Shift+F5 do not refresh.
  WriteList("width=300\nheight=150\n[X]\n[Y]\n");
  ASSERT_TRUE(TypeKey('R'));
  ASSERT_TRUE(TypeKey(VK_F5, TShiftState{ssShift}));
  EXPECT_EQ(GroupCount, 4);

  // One group: no strip, so nothing to step to; the page keeps the key.
  WriteList("width=300\nheight=150\n[Only]\n");
  ASSERT_TRUE(TypeKey(VK_F5));
  ASSERT_EQ(GroupCount, 1);
  ASSERT_TRUE(TypeKey(VK_TAB, TShiftState{ssCtrl}));
  EXPECT_EQ(form.ShownGroup(), 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(WindowKeysTest, AShortenedTabLabelShowsTheWholeNameAsItsTip) {
  // A 100-pixel panel: three tabs of w = 32 pixels.
  WriteList("\xEF\xBB\xBFwidth=100\nheight=100\n[A]\n[Анимация]\n[Objects]\n");
  TfQuorixSmilies form;
  ASSERT_TRUE(ActivateForm(form));
  const struct {
    int X;
    UnicodeString tip;  // empty: none
  } pauses[] = {
      {10, u""},          // "A" is drawn whole
      {40, u"Анимация"},  // "А..."
      {80, u"Objects"},   // "O..."
      {32, u""},          // on a boundary, where a press selects nothing either
      {64, u""},
      {95, u"Objects"},
  };
  for (const auto& p : pauses) {
    SCOPED_TRACE(p.X);
    SendHintPause(*form.imSmiliesGroups, p.X, 9);
    EXPECT_EQ(ShownHintText(), p.tip);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(WindowKeysTest, TheMinimumSizeFollowsThePanelAfterEachRefresh) {
  WriteList("width=300\nheight=150\n[A]\n[B]\n");
  TfQuorixSmilies form;
  ASSERT_TRUE(ActivateForm(form));
  // The panel at (8, 41), 8 pixels kept to the right and below it.
  EXPECT_EQ(form.MinClientWidth(), 8 + 300 + 8);
  EXPECT_EQ(form.MinClientHeight(), 41 + 150 + 8);
  ResizeAsUser(form, 200, 100);
  EXPECT_EQ(form.ClientWidth(), 316);
  EXPECT_EQ(form.ClientHeight(), 199);

  // A smaller set lets the window shrink further, as far as the buttons
  // above a panel narrower than they are...
  WriteList("width=100\nheight=100\n");
  SendClick(*form.Button1);
  EXPECT_EQ(form.MinClientWidth(), 91 + 75 + 8);
  EXPECT_EQ(form.MinClientHeight(), 149);
  ResizeAsUser(form, 180, 150);
  EXPECT_EQ(form.ClientWidth(), 180);
  EXPECT_EQ(form.ClientHeight(), 150);
  // ...a larger one grows the window at once, so the whole panel shows.
  WriteList("width=500\nheight=300\n");
  SendClick(*form.Button1);
  Application().ProcessMessages();
  EXPECT_EQ(form.ClientWidth(), 516);
  EXPECT_EQ(form.ClientHeight(), 349);
  const TBitmap shot = Grab(form);
  EXPECT_EQ(shot.PixelColor(8 + 499, 41 + 299), RGB(173, 165, 157));
  // A damaged set has its fixed 300 x 100 panel.
  WriteList("width=200\nheight=150\nbad.gif|(x)\n");
  dir.Write("bad.gif", "not a GIF");
  SendClick(*form.Button1);
  EXPECT_EQ(DisplayState, Damaged);
  EXPECT_EQ(form.MinClientWidth(), 316);
  EXPECT_EQ(form.MinClientHeight(), 149);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace quorix
