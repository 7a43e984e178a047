#pragma once
// Where a test counts the toolkit layouts the platform shapes to measure
// text: a run's segments, the rests of words it measures on their own, and
// texts measured whole. Each pays its own itemizing, boundaries and
// fallback-font lookups, so a paragraph should cost about one per stretch
// of its text, not one per prefix the line formatting asks about.
//
// Private to the platform: platform/testing/ sets it while a test counts.
// With none attached it is null, so a measurement pays one test of a pointer.

namespace quorix {

inline long long* ShapingsProbe = nullptr;

inline void CountShaping() {
  if (ShapingsProbe) ++*ShapingsProbe;
}

}  // namespace quorix
