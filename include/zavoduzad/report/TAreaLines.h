#pragma once

#include <cstdint>
#include <vector>

namespace zavoduzad {

// The year lines of Zavoduzad: the yearly MCP areas, smoothed when asked,
// from the burn-in on, each labelled with the year it stands for. The
// command formats them and the R package hands them on, so both label the
// years alike.
class TAreaLines {
 public:
  TAreaLines() = delete;

  enum class TSmoothing { kNone, kMovingAverage, kExponential };

  struct TLine {
    int64_t Year = 0;
    double Area = 0;
  };

  // `areas`: one per year from `startYear` on. kMovingAverage takes the mean
  // over `windowSize` years (at least 1) and labels each mean with the year in
  // the middle of its window (the earlier of two); kExponential smooths with
  // the weight 2 / (windowSize + 1). The first line is the one at position
  // `burnIn` (from 1; 0 counts as 1), so a burn-in beyond the series gives no
  // line.
  static std::vector<TLine> Of(std::vector<double> areas, int32_t startYear, int32_t burnIn,
                               TSmoothing smoothing, int32_t windowSize);
};

}  // namespace zavoduzad
