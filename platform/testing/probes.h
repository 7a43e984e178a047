#pragma once
// What tests read of the toolkit's state that the platform's interface does
// not offer, as nothing in the product needs it.
//
// Part of the platform's testing layer (its own target, platform_testing).

#include "platform/text.h"

namespace quorix {

// The text of the hint tip that is up now; empty when none is.
UnicodeString ShownHintText();

}  // namespace quorix
