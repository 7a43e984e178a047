#pragma once
// Keys, mouse buttons, shift states, cursors and scroll-bar commands between
// Qt's values and ours, both ways: the widgets turn what Qt delivers into what
// the controls handle, and input made up on our side turns back into what Qt
// would have delivered. Each pair of directions reads one table or one rule.

#include <QAbstractSlider>
#include <Qt>

#include "platform/cursors.h"
#include "platform/custom_control.h"
#include "platform/input.h"

namespace quorix {

// A virtual key code for a Qt key, 0 for a key that has none.
int VirtualKeyFromQt(int key);
// The Qt key for a virtual key code, Qt::Key_unknown for a code that has none.
int QtKeyFromVirtual(int virtualKey);

TMouseButton FromQtButton(Qt::MouseButton button);
Qt::MouseButton ToQtButton(TMouseButton button);

TShiftState FromQtState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool doubleClick);
// The modifier keys and the mouse buttons of a shift state.
Qt::KeyboardModifiers ToQtModifiers(TShiftState shift);
Qt::MouseButtons ToQtButtons(TShiftState shift);

Qt::CursorShape ToQtCursor(TCursorKind kind);

// A scroll bar's own steps (arrows, trough, ends) and Qt's slider actions.
// False for an action that is not one of them.
bool FromQtSliderAction(int action, TScrollCode& code);
// False for a command that is not one of them.
bool ToQtSliderAction(TScrollCode code, QAbstractSlider::SliderAction& action);

}  // namespace quorix
