#pragma once
// The system clipboard, as plain text: what a program copies for the user to
// paste elsewhere (a smiley's code into the chat window).

#include "platform/text.h"

namespace quorix {

// Puts the text on the clipboard in place of what it held.
void SetClipboardText(const UnicodeString& text);
// The clipboard's text now; empty when it holds none.
UnicodeString ClipboardText();

}  // namespace quorix
