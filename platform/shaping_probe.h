#pragma once
// Where a test counts the toolkit layouts the platform shapes to measure
// text: a run's segments, the rests of words it measures on their own, and
// texts measured whole. Each pays its own itemizing, boundaries and
// fallback-font lookups, so a paragraph should cost about one per stretch
// of its text, not one per prefix the line formatting asks about.
//
// Private to the platform: platform/testing/ sets it while a test counts.
// With none attached it is null, so a measurement pays one test of a pointer.

#include <cstddef>

namespace quorix {

// The layouts and the code units they shaped.
struct TShapingWork {
  long long Layouts = 0;
  long long Units = 0;
};

inline TShapingWork* ShapingsProbe = nullptr;

inline void CountShaping(std::size_t units) {
  if (ShapingsProbe) {
    ++ShapingsProbe->Layouts;
    ShapingsProbe->Units += static_cast<long long>(units);
  }
}

}  // namespace quorix
