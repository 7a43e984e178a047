#pragma once
// A count of the text layouts the platform shapes to measure text.
//
// Part of the platform's testing layer (its own target, platform_testing).

#include "platform/shaping_probe.h"

namespace quorix {

// While it lives, counts every toolkit layout the platform shapes to measure
// text (not to draw it): formatting that shapes each stretch of a paragraph
// once shows here as a count near the number of stretches, one that shapes
// the words its fit search cuts shows as several per line.
class TShapingWorkCounter {
 public:
  TShapingWorkCounter();
  ~TShapingWorkCounter();
  TShapingWorkCounter(const TShapingWorkCounter&) = delete;
  TShapingWorkCounter& operator=(const TShapingWorkCounter&) = delete;

  long long Shapings() const { return work_.Layouts; }
  // The code units those layouts shaped, together: near the paragraph's
  // length when each stretch of it is shaped once.
  long long Units() const { return work_.Units; }

 private:
  TShapingWork work_;
  TShapingWork* previous_;
};

}  // namespace quorix
