#pragma once
// Where a test counts the work of finding cluster boundaries (a base with
// its marks, a surrogate pair, a conjunct: what a line never splits): the
// code units the toolkit is given to find them in, by its boundary finder or
// by a text layout it shapes (which finds the boundaries of every unit it
// holds before it shapes them).
//
// Private to the platform: platform/testing/ sets it while a test counts.
// With none attached it is null, so a search pays one test of a pointer.

#include <cstddef>

namespace quorix {

inline long long* BoundaryUnitsProbe = nullptr;

inline void CountBoundaryWork(std::size_t units) {
  if (BoundaryUnitsProbe) *BoundaryUnitsProbe += static_cast<long long>(units);
}

}  // namespace quorix
