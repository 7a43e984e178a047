#pragma once
// The keyboard as a user works it, for window tests: a form shown as the
// active window (the keyboard focus needs one) and keys typed on whatever has
// the focus, delivered by the toolkit as a real keyboard's keys are.
//
// Part of the platform's testing layer (platform_testing).

namespace quorix {

class TForm;

// Shows the form and runs the message loop until it is the active window;
// false when it does not become one within about two seconds.
bool ActivateForm(TForm& form);
// Presses and releases a key (VK_SPACE, VK_RETURN or VK_TAB) on the widget
// that has the focus; false when nothing has it.
bool TypeKey(int virtualKey);

}  // namespace quorix
