#pragma once
// Process-wide settings a test puts in place, where a user's desktop or
// environment would set them for the product.
//
// Part of the platform's testing layer (its own target, platform_testing).

namespace quorix {

// The system code page for the rest of the process, in place of the one
// QUORIX_CODEPAGE names (0: read QUORIX_CODEPAGE again at the next use).
void SetSystemCodePage(int codePage);

// The lines one wheel notch scrolls (WheelScrollLines). Any value is kept,
// 0 and negative ones included, even those the toolkit itself refuses, and
// one set before the toolkit starts.
void SetWheelScrollLines(int lines);

}  // namespace quorix
