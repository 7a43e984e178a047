#pragma once
// The keyboard as a user works it, for window tests: a form shown as the
// active window (the keyboard focus needs one) and keys typed on whatever has
// the focus, delivered by the toolkit as a real keyboard's keys are.
//
// Part of the platform's testing layer (platform_testing).

#include "platform/input.h"

namespace quorix {

class TForm;

// Shows the form and runs the message loop until it is the active window;
// false when it does not become one within about two seconds.
bool ActivateForm(TForm& form);
// Presses and releases a key with the modifier keys of shift (ssShift,
// ssCtrl, ssAlt) on the widget that has the focus, with the text a keyboard
// gives it; false when nothing has the focus or the key is unknown.
bool TypeKey(int virtualKey, TShiftState shift = {});

// Resizes the form's window to this client size as the user's dragging of
// its edge would, and handles what follows.
void ResizeAsUser(TForm& form, int width, int height);

}  // namespace quorix
