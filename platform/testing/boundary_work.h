#pragma once
// A count of the work the platform spends finding cluster boundaries.
//
// Part of the platform's testing layer (its own target, platform_testing).

namespace quorix {

// While it lives, counts the code units the platform's search for cluster
// boundaries (CharPrevPos, ClusterStarts and the measuring of shaped text
// that needs them) reads: a layout whose boundary work grows with the text
// after a line and not with the line shows here as a count that grows
// faster than the text.
class TBoundaryWorkCounter {
 public:
  TBoundaryWorkCounter();
  ~TBoundaryWorkCounter();
  TBoundaryWorkCounter(const TBoundaryWorkCounter&) = delete;
  TBoundaryWorkCounter& operator=(const TBoundaryWorkCounter&) = delete;

  long long Units() const { return units_; }

 private:
  long long units_ = 0;
  long long* previous_;
};

}  // namespace quorix
