#pragma once
// Switches of the library's controls that hold for every control of the
// process; not a part of the installed interface.

namespace quorix {

// A held left button scrolls the view when the pointer is beyond its edges.
inline bool RichViewLMouseScroll = true;

}  // namespace quorix
