#pragma once

#include <cstdint>

namespace zavoduzad {

// Whether a patch's populations, given one at a time in year order, hold a
// population other than 0 (NaN and negative values are not 0) in
// `runLength` successive years: the test of patch cleaning, for a patch set
// and for a run alike. With an occupancy threshold above 0, a year counts
// only with a population above it. An empty run is always there; a negative
// length never is.
class TOccupiedRun {
 public:
  explicit TOccupiedRun(int32_t runLength, double occupiedAbove = 0)
      : runLength_(runLength), occupiedAbove_(occupiedAbove) {}

  bool Found() const { return runLength_ <= 0 ? runLength_ == 0 : run_ >= runLength_; }

  void Add(double population) {
    const bool counts = occupiedAbove_ > 0 ? population > occupiedAbove_ : population != 0;
    run_ = counts ? run_ + 1 : 0;
  }

 private:
  int32_t runLength_;
  double occupiedAbove_;
  int32_t run_ = 0;
};

}  // namespace zavoduzad
