// What menus are without the toolkit: shortcuts and their texts, and which
// item a key fires. The bar and the menus on screen are in qt/menus.cpp.

#include "platform/menus.h"

#include <string>

#include "platform/controls.h"

namespace quorix {

namespace {

// The names of the keys a shortcut is usually made of; letters and digits
// name themselves.
UnicodeString KeyName(int key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return UnicodeString(1, static_cast<char16_t>(key));
  if (key >= 0x70 && key <= 0x7B) return u"F" + Utf8ToUtf16(std::to_string(key - 0x70 + 1));
  switch (key) {
    case 0x08: return u"Backspace";
    case 0x09: return u"Tab";
    case 0x0D: return u"Enter";
    case 0x1B: return u"Esc";
    case 0x20: return u"Space";
    case 0x21: return u"PgUp";
    case 0x22: return u"PgDn";
    case 0x23: return u"End";
    case 0x24: return u"Home";
    case 0x25: return u"Left";
    case 0x26: return u"Up";
    case 0x27: return u"Right";
    case 0x28: return u"Down";
    case 0x2D: return u"Ins";
    case 0x2E: return u"Del";
    default: return {};
  }
}

}  // namespace

TShortCut ShortCut(int Key, TShiftState Shift) {
  TShortCut shortcut = Key & 0xFF;
  if (Shift.Contains(ssShift)) shortcut |= scShift;
  if (Shift.Contains(ssCtrl)) shortcut |= scCtrl;
  if (Shift.Contains(ssAlt)) shortcut |= scAlt;
  return shortcut;
}

UnicodeString ShortCutToText(TShortCut Shortcut) {
  const UnicodeString key = KeyName(Shortcut & 0xFF);
  if (key.empty()) return {};
  UnicodeString text;
  if (Shortcut & scCtrl) text += u"Ctrl+";
  if (Shortcut & scShift) text += u"Shift+";
  if (Shortcut & scAlt) text += u"Alt+";
  return text + key;
}

bool TMenuItem::Click() {
  if (!enabled_ || IsLine() || !OnClick) return false;
  OnClick(this);
  return true;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortcut) {
  if (shortcut == scNone) return nullptr;
  for (const auto& item : items_) {
    if (!item->enabled_) continue;
    if (item->shortcut_ == shortcut && !item->IsLine()) return item.get();
    if (TMenuItem* found = item->FindShortCut(shortcut)) return found;
  }
  return nullptr;
}

bool TMainMenu::IsShortCut(int Key, TShiftState Shift) {
  TMenuItem* item = items_.FindShortCut(ShortCut(Key, Shift));
  return item && item->Click();
}

}  // namespace quorix
