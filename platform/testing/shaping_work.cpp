/*
 * Points ShapingsProbe at this counter's tally while it lives and puts back the previous probe
 * afterwards.
 */
#include "platform/testing/shaping_work.h"

#include "platform/shaping_probe.h"

namespace quorix {

TShapingWorkCounter::TShapingWorkCounter() : previous_(ShapingsProbe) { ShapingsProbe = &work_; }

TShapingWorkCounter::~TShapingWorkCounter() { ShapingsProbe = previous_; }

}  // namespace quorix
