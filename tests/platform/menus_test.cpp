// The main menu on the real toolkit (offscreen): shortcuts typed on the
// keyboard fire their items, disabled ones do not, and the bar sits above a
// client area that keeps its size and its controls.

#include "platform/menus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/custom_control.h"
#include "platform/graphics.h"
#include "platform/qt/control_window.h"
#include "platform/testing/keyboard.h"

namespace quorix {
namespace {

TEST(MenusTest, ShortCutTexts) {
  const struct {
    TShortCut Shortcut;
    const char16_t* Text;
  } cases[] = {
      {ShortCut('P', TShiftState{ssCtrl, ssShift}), u"Ctrl+Shift+P"},
      {ShortCut('A', TShiftState{ssCtrl, ssLeft}), u"Ctrl+A"},  // a pressed button is no modifier
      {ShortCut(VK_F3, {}), u"F3"},
      {ShortCut(VK_DELETE, TShiftState{ssAlt}), u"Alt+Del"},
      {scNone, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortCutToText(c.Shortcut), c.Text) << c.Shortcut;
}

class MenuFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().OnException = [this](const Exception& e) { errors.push_back(e.what()); };
    form = std::make_unique<TForm>();
    form->SetColor(RGB(10, 20, 30));
    form->SetBounds(0, 0, 200, 150);
  }
  void TearDown() override { Application().OnException = nullptr; }

  std::vector<std::string> errors;
  std::unique_ptr<TForm> form;
};

TEST_F(MenuFormTest, AShortCutFiresItsEnabledItemAfterTheFormsOwnKeys) {
  TButton button(form.get());  // something to hold the keyboard focus
  button.SetBounds(8, 8, 75, 25);
  std::vector<std::string> clicks;
  TMainMenu menu(*form);
  TMenuItem& file = menu.Items().Add(u"&File");
  TMenuItem& print = file.Add(u"&Print...", ShortCut('P', TShiftState{ssCtrl}));
  print.OnClick = [&](TMenuItem* sender) { clicks.push_back(sender == &print ? "print" : "?"); };
  file.Add(u"-");
  TMenuItem& more = file.Add(u"&More");
  more.Add(u"&Deep", ShortCut(VK_F3, {}), [&](TMenuItem*) { clicks.push_back("deep"); });
  form->OnShortCut = [&](int key, TShiftState, bool& handled) {
    if (key == 'Q') {
      clicks.push_back("form");
      handled = true;
    }
  };
  file.Add(u"&Quit", ShortCut('Q', {}), [&](TMenuItem*) { clicks.push_back("quit"); });
  ASSERT_TRUE(ActivateForm(*form));
  button.SetFocus();

  ASSERT_TRUE(TypeKey('P', TShiftState{ssCtrl}));
  ASSERT_TRUE(TypeKey(VK_F3));
  ASSERT_TRUE(TypeKey('Q'));
  print.SetEnabled(false);
  ASSERT_TRUE(TypeKey('P', TShiftState{ssCtrl}));
  more.SetEnabled(false);  // nor do the items of a disabled submenu
  ASSERT_TRUE(TypeKey(VK_F3));
  EXPECT_EQ(clicks, (std::vector<std::string>{"print", "deep", "form"}));
  EXPECT_FALSE(print.Click());
  EXPECT_TRUE(errors.empty());
}

// A command that fails (a file that cannot be written) has still used its
// key: the error is shown once and the key is not offered again, so the
// command does not run a second time.
TEST_F(MenuFormTest, AShortCutWhoseCommandFailsIsUsedOnce) {
  TEdit edit(form.get());  // a field that would take the key as its own
  edit.SetBounds(8, 8, 75, 25);
  int runs = 0;
  TMainMenu menu(*form);
  menu.Items().Add(u"&File").Add(u"&Save", ShortCut('S', TShiftState{ssCtrl}), [&](TMenuItem*) {
    ++runs;
    throw Exception("cannot write");
  });
  ASSERT_TRUE(ActivateForm(*form));
  edit.SetFocus();
  // The error box takes the keyboard focus while it is up, and the field
  // does not have it back before the key goes on.
  Application().OnException = [&](const Exception& e) {
    errors.push_back(e.what());
    edit.SetEnabled(false);
  };
  ASSERT_TRUE(TypeKey('S', TShiftState{ssCtrl}));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(errors, std::vector<std::string>{"cannot write"});
  EXPECT_TRUE(form->DoShortCut('S', TShiftState{ssCtrl}));
  EXPECT_EQ(runs, 2);
}

TEST_F(MenuFormTest, TheBarGoesAboveAClientAreaThatKeepsItsSizeAndControls) {
  TPanel panel(form.get());
  panel.SetColor(RGB(200, 0, 0));
  panel.SetBounds(0, 0, 50, 40);
  TMainMenu menu(*form);
  menu.Items().Add(u"&File").Add(u"E&xit");
  form->ShowOffScreen();
  Application().ProcessMessages();

  EXPECT_EQ(form->ClientWidth(), 200);
  EXPECT_EQ(form->ClientHeight(), 150);
  const QWidget* window = form->Window().Widget;
  const int bar = window->height() - 150;  // on top of the client area
  EXPECT_GT(bar, 10);
  TBitmap shot;
  form->GrabClientArea(shot);
  ASSERT_EQ(shot.GetWidth(), 200);
  ASSERT_EQ(shot.GetHeight(), 150);
  EXPECT_EQ(shot.PixelColor(0, 0), RGB(200, 0, 0));  // the panel, at its own place
  EXPECT_EQ(shot.PixelColor(49, 39), RGB(200, 0, 0));
  EXPECT_EQ(shot.PixelColor(60, 60), RGB(10, 20, 30));

  // A new client size keeps the bar on top.
  form->SetBounds(0, 0, 300, 120);
  Application().ProcessMessages();
  EXPECT_EQ(form->ClientHeight(), 120);
  EXPECT_EQ(window->height(), 120 + bar);
  form->GrabClientArea(shot);
  EXPECT_EQ(shot.PixelColor(0, 0), RGB(200, 0, 0));
}

}  // namespace
}  // namespace quorix
