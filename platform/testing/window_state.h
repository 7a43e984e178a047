#pragma once
// What a user or the window manager does to a form's window, for tests of
// what a control does when it cannot be seen.
//
// Part of the platform's testing layer (its own target, platform_testing).

#include "platform/controls.h"

namespace quorix {

// Minimises the form's window, or restores it, as the window manager does
// when the user asks.
void SetFormMinimized(TForm& form, bool minimized);

}  // namespace quorix
