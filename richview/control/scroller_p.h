#pragma once
// The scroller's own part, private to the library: how the child controls a
// document holds follow it as it scrolls.

#include "platform/controls.h"
#include "richview/control/scroller.h"

namespace quorix {

// Child controls keep their document y in their Tag; their top is that
// position clamped to what a window position can hold.
int RV_GetYByTag(const TControl& Control);
void RV_Tag2Y(TControl& Control);

}  // namespace quorix
