#pragma once
// Which of the toolkit's own messages reach standard error while it runs.

#include "platform/controls.h"

namespace quorix::qt {

// Puts a filter in front of the message handler installed until now, which
// gets what the filter keeps. Off screen (a tool, a screenshot) only a fatal
// message is kept: standard error there carries the program's own messages,
// one a line, for a person or a script to read. On screen the toolkit's notes
// that tell a user nothing are dropped (a runtime folder made up for want of
// a desktop session, a font folder it does not use, a Wayland platform it
// tried and fell back from), and every other message is kept.
void FilterToolkitMessages(TDisplayUse Display);

// Gives the handler back that was installed before FilterToolkitMessages;
// nothing when no filter is in place.
void StopFilteringToolkitMessages();

}  // namespace quorix::qt
