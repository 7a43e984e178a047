#pragma once
// The one pointer through which the testing layer catches the drags a
// control starts: set, StartDrag hands it the formats and returns at once
// with nothing dropped, instead of running the toolkit's drag loop (which
// waits for a real pointer). Null outside tests.

#include "platform/custom_control.h"

namespace quorix {

using TDragProbe = void (*)(const TDragFormats& formats);
extern TDragProbe dragProbe;

}  // namespace quorix
