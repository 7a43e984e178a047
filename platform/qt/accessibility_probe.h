#pragma once
// Where a test sees the accessibility events our controls send. Qt passes
// events on only while a bridge to assistive technology is up, which an
// offscreen run never has; with a probe set, the events go to the probe
// instead, and controls work out what changed as they do for a reader.
//
// Private to the platform: the testing layer (platform/qt/testing/) sets it.
// With none set it is null.

class QAccessibleEvent;

namespace quorix {

using TAccessibilityProbe = void (*)(QAccessibleEvent& event);
inline TAccessibilityProbe AccessibilityProbe = nullptr;

}  // namespace quorix
