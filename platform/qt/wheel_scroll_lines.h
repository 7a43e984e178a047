#pragma once
// The wheel-lines setting behind WheelScrollLines (platform/custom_control.h):
// the toolkit's own, unless a value is put in place that the toolkit would not
// keep (it takes 0 and negative values for "the platform's default") or one
// set before the toolkit started.
//
// Private to the platform: platform/testing/ puts values in place through it.

#include <optional>

namespace quorix {

// The value in place of the toolkit's setting; none: the toolkit's own.
std::optional<int>& WheelLinesOverride();

// Whether the toolkit's widget application exists yet.
bool ToolkitStarted();

}  // namespace quorix
