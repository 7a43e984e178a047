#pragma once
// A count of the text layouts the platform shapes to measure text.
//
// Part of the platform's testing layer (its own target, platform_testing).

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

  long long Shapings() const { return shapings_; }

 private:
  long long shapings_ = 0;
  long long* previous_;
};

}  // namespace quorix
