/*
 * Converts input between the toolkit's terms and the canvas's classic ones: key codes, modifier
 * and button states, mouse buttons, cursor shapes and slider actions, plus two timing settings.
 * Each conversion does a linear search of a small constant table of pairs, and the same table
 * serves both directions, so the two directions stay in step. Values a table lacks fall to a
 * default: 0 or Key_unknown for keys, the left button, the arrow cursor, or false for slider
 * actions. Without an application, the timings are 500 ms.
 */
#include "platform/qt/input_conversions.h"

#include <algorithm>

#include <QGuiApplication>
#include <QStyleHints>

namespace quorix {

namespace {

// Virtual key codes of the keys that have no character of their own; letters
// and digits have their upper-case character's code in both systems.
struct KeyCode {
  int qt;
  int vk;
};
// Order matters for the reverse lookup. Key_Backtab, Key_Enter and Key_Equal share a virtual code
// with an earlier entry, so QtKeyFromVirtual gives Key_Tab, Key_Return and Key_Plus for those
// codes.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},        {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},       {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},     {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE},  {Qt::Key_F3, VK_F3}, {Qt::Key_F5, VK_F5},
    // Zooming keys: + and -, on the keypad or beside the digits, where =
    // shares the key with + and counts as it.
    {Qt::Key_Plus, VK_OEM_PLUS},   {Qt::Key_Equal, VK_OEM_PLUS}, {Qt::Key_Minus, VK_OEM_MINUS},
};

// The modifier keys and the mouse buttons in a shift state.
struct ModifierBit {
  TShiftStateItem item;
  Qt::KeyboardModifier qt;
};
// Only Shift, Alt and Control map. Other toolkit modifiers, such as Meta or the keypad flag, are
// dropped by FromQtState and never produced by ToQtModifiers.
constexpr ModifierBit kModifierBits[] = {
    {ssShift, Qt::ShiftModifier}, {ssAlt, Qt::AltModifier}, {ssCtrl, Qt::ControlModifier}};

struct ButtonBit {
  TShiftStateItem item;
  TMouseButton button;
  Qt::MouseButton qt;
};
// Each entry pairs a shift-state bit with a button. This lets one table serve both the single
// button of an event and the set of buttons held in a state.
constexpr ButtonBit kButtonBits[] = {
    {ssLeft, mbLeft, Qt::LeftButton}, {ssRight, mbRight, Qt::RightButton}, {ssMiddle, mbMiddle, Qt::MiddleButton}};

struct SliderStep {
  QAbstractSlider::SliderAction qt;
  TScrollCode code;
};
constexpr SliderStep kSliderSteps[] = {
    {QAbstractSlider::SliderSingleStepSub, scLineUp}, {QAbstractSlider::SliderSingleStepAdd, scLineDown},
    {QAbstractSlider::SliderPageStepSub, scPageUp},   {QAbstractSlider::SliderPageStepAdd, scPageDown},
    {QAbstractSlider::SliderToMinimum, scTop},        {QAbstractSlider::SliderToMaximum, scBottom},
};

}  // namespace

int VirtualKeyFromQt(int key) {
  // Qt's letter and digit keys have the ASCII codes of the upper-case characters, so they pass
  // through unchanged: Key_A and 'A' are both 0x41.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  for (const KeyCode& k : kKeyCodes) {
    if (k.qt == key) return k.vk;
  }
  // A key with no entry, F1 or F4 for example, gives 0.
  return 0;
}

int QtKeyFromVirtual(int virtualKey) {
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) return virtualKey;
  for (const KeyCode& k : kKeyCodes) {
    if (k.vk == virtualKey) return k.qt;
  }
  return Qt::Key_unknown;
}

// Buttons Qt has and we do not (back, forward, ...) count as the left one.
TMouseButton FromQtButton(Qt::MouseButton button) {
  for (const ButtonBit& b : kButtonBits) {
    if (b.qt == button) return b.button;
  }
  return mbLeft;
}

Qt::MouseButton ToQtButton(TMouseButton button) {
  for (const ButtonBit& b : kButtonBits) {
    if (b.button == button) return b.qt;
  }
  return Qt::LeftButton;
}

// Every held button goes in, so left and right held together set both ssLeft and ssRight.
// doubleClick adds ssDouble, which the toolkit carries in the event's type rather than in these
// flags.
TShiftState FromQtState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool doubleClick) {
  TShiftState shift;
  for (const ModifierBit& m : kModifierBits) {
    if (modifiers & m.qt) shift.Include(m.item);
  }
  for (const ButtonBit& b : kButtonBits) {
    if (buttons & b.qt) shift.Include(b.item);
  }
  if (doubleClick) shift.Include(ssDouble);
  return shift;
}

Qt::KeyboardModifiers ToQtModifiers(TShiftState shift) {
  Qt::KeyboardModifiers modifiers;
  for (const ModifierBit& m : kModifierBits) {
    if (shift.Contains(m.item)) modifiers |= m.qt;
  }
  return modifiers;
}

Qt::MouseButtons ToQtButtons(TShiftState shift) {
  Qt::MouseButtons buttons;
  for (const ButtonBit& b : kButtonBits) {
    if (shift.Contains(b.item)) buttons |= b.qt;
  }
  return buttons;
}

// Several kinds share a shape: ckHourGlass and ckSQLWait both give the wait cursor, and ckNo and
// ckNoDrop both give the forbidden one.
Qt::CursorShape ToQtCursor(TCursorKind kind) {
  switch (kind) {
    case ckNone: return Qt::BlankCursor;
    case ckCross: return Qt::CrossCursor;
    case ckIBeam: return Qt::IBeamCursor;
    case ckSizeNESW: return Qt::SizeBDiagCursor;
    case ckSizeNS: return Qt::SizeVerCursor;
    case ckSizeNWSE: return Qt::SizeFDiagCursor;
    case ckSizeWE: return Qt::SizeHorCursor;
    case ckUpArrow: return Qt::UpArrowCursor;
    case ckHourGlass: return Qt::WaitCursor;
    case ckDrag: return Qt::DragMoveCursor;
    case ckNoDrop: return Qt::ForbiddenCursor;
    case ckHSplit: return Qt::SplitHCursor;
    case ckVSplit: return Qt::SplitVCursor;
    case ckMultiDrag: return Qt::DragCopyCursor;
    case ckSQLWait: return Qt::WaitCursor;
    case ckNo: return Qt::ForbiddenCursor;
    case ckAppStart: return Qt::BusyCursor;
    case ckHelp: return Qt::WhatsThisCursor;
    case ckHandPoint: return Qt::PointingHandCursor;
    case ckSizeAll: return Qt::SizeAllCursor;
    // Qt has no mirrored arrow; the plain one says "select" well enough.
    case ckFlipArrow:
    case ckDefault:
    case ckArrow: return Qt::ArrowCursor;
  }
  // Reached only for a value that is none of the enumerators.
  return Qt::ArrowCursor;
}

// action comes as an int, as slider signals pass it. Actions without an entry, such as SliderMove,
// return false and leave code as it was.
bool FromQtSliderAction(int action, TScrollCode& code) {
  for (const SliderStep& s : kSliderSteps) {
    if (s.qt == action) {
      code = s.code;
      return true;
    }
  }
  return false;
}

bool ToQtSliderAction(TScrollCode code, QAbstractSlider::SliderAction& action) {
  for (const SliderStep& s : kSliderSteps) {
    if (s.code == code) {
      action = s.qt;
      return true;
    }
  }
  return false;
}

// Gives the time the caret stays shown, and then hidden. A flash period of 1000 ms gives 500, and
// a negative setting gives 0.
int CaretBlinkTime() {
  if (!QGuiApplication::instance()) return 500;
  // Qt's setting is the whole period, shown and hidden.
  return std::max(0, QGuiApplication::styleHints()->cursorFlashTime() / 2);
}

// Qt's interval in milliseconds, as it stands.
int DoubleClickTime() {
  if (!QGuiApplication::instance()) return 500;
  return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

}  // namespace quorix
