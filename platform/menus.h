#pragma once
// A form's main menu: a bar of menus under the window's title, each a list of
// items with a caption ("&" marks the letter Alt opens it by; "-" alone is a
// separator line), an optional shortcut, and a click handler. Items may hold
// items of their own (a submenu).
//
// A shortcut fires its item from anywhere in the form, after the form's own
// OnShortCut has had the key and left it; the menu shows the shortcut's text
// beside the caption. A disabled item neither runs from the menu nor from its
// shortcut. Clicks run inside the event guard, as every event of the layer.

#include <functional>
#include <memory>
#include <vector>

#include "platform/input.h"
#include "platform/text.h"

namespace quorix {

class TForm;
class TMenuItem;

// A key with its modifier keys in one number: the virtual key code in the low
// byte, and the modifiers as flags above it.
using TShortCut = int;
constexpr TShortCut scNone = 0;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// The shortcut of a key pressed with the modifier keys of Shift (the pointer
// buttons in it do not count).
TShortCut ShortCut(int Key, TShiftState Shift);
// "Ctrl+Shift+P", "F3", "Ctrl+A": what a menu shows beside the caption.
UnicodeString ShortCutToText(TShortCut Shortcut);

using TMenuClickEvent = std::function<void(TMenuItem* Sender)>;

// The toolkit's side of a menu item; defined by the toolkit layer.
struct TMenuItemWindow;

class TMenuItem {
 public:
  TMenuItem();
  ~TMenuItem();
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  UnicodeString Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  // A separator line, not an item that can be chosen.
  bool IsLine() const { return caption_ == u"-"; }
  TShortCut ShortCut() const { return shortcut_; }
  void SetShortCut(TShortCut shortcut);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // A check mark before the caption. The item does not toggle it itself:
  // its click handler sets it to what it turned on or off.
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

  TMenuClickEvent OnClick;
  // Runs OnClick when the item is enabled (and is no separator); false when
  // it did not run. An exception goes to the caller.
  bool Click();

  // Adds an item at the end of this one's submenu and returns it.
  TMenuItem& Add(const UnicodeString& caption, TShortCut shortcut = scNone, TMenuClickEvent onClick = {});
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem& Items(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
  TMenuItem* Parent() const { return parent_; }

  // The enabled item under this one (itself not included) whose shortcut
  // this is, in a submenu that is enabled too; null when none.
  TMenuItem* FindShortCut(TShortCut shortcut);

  // The toolkit's side; for the toolkit layer only.
  TMenuItemWindow& Window() const { return *window_; }

 private:
  UnicodeString caption_;
  TShortCut shortcut_ = scNone;
  bool enabled_ = true;
  bool checked_ = false;
  TMenuItem* parent_ = nullptr;
  std::vector<std::unique_ptr<TMenuItem>> items_;
  std::unique_ptr<TMenuItemWindow> window_;
};

// The menu bar of a form: its items are the menus on the bar. The form's
// client size stays what the form was given; the window grows by the bar.
class TMainMenu {
 public:
  explicit TMainMenu(TForm& Owner);
  ~TMainMenu();
  TMainMenu(const TMainMenu&) = delete;
  TMainMenu& operator=(const TMainMenu&) = delete;

  TMenuItem& Items() { return items_; }
  TForm& Owner() const { return owner_; }

  // Fires the item whose shortcut this key is; false when none (or only a
  // disabled one) has it.
  bool IsShortCut(int Key, TShiftState Shift);

 private:
  TForm& owner_;
  TMenuItem items_;
};

}  // namespace quorix
