#pragma once
// Pointer and keyboard input as window handlers receive it: mouse buttons and
// the shift state (modifier keys and pressed buttons).

#include "platform/export.h"
#include "platform/sets.h"

namespace quorix {

/// A mouse button.
enum TMouseButton { mbLeft, mbRight, mbMiddle };

/// A modifier key or mouse button held during an event; ssDouble marks the second press of a double click.
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
/// The modifier keys and buttons held.
using TShiftState = TSet<TShiftStateItem, 8>;

/// The longest pause, in milliseconds, between the presses of a double click
/// (and of the third press that makes it a triple one), as the user set it.
QUORIX_RICHVIEW_EXPORT int DoubleClickTime();
/// How long, in milliseconds, a text caret shows and then hides as it
/// blinks, as the user set it; 0 when it does not blink.
QUORIX_RICHVIEW_EXPORT int CaretBlinkTime();

}  // namespace quorix
