/*
 * Attaches this counter as the boundary probe while it lives, then restores whichever was attached
 * before.
 */
#include "platform/testing/boundary_work.h"

#include "platform/boundary_probe.h"

namespace quorix {

TBoundaryWorkCounter::TBoundaryWorkCounter() : previous_(BoundaryUnitsProbe) { BoundaryUnitsProbe = &units_; }

TBoundaryWorkCounter::~TBoundaryWorkCounter() { BoundaryUnitsProbe = previous_; }

}  // namespace quorix
