/*
 * Turns a run's yearly areas into (year, area) rows for the report. The areas are optionally
 * smoothed first, and the burn-in years at the start are dropped.
 */
#include "report/TAreaLines.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "analysis/TCentroidTools.h"

namespace zavoduzad {

std::vector<TAreaLines::TLine> TAreaLines::Of(std::vector<double> areas, int32_t startYear,
                                              int32_t burnIn, TSmoothing smoothing,
                                              int32_t windowSize) {
  int64_t shift = 0;
  switch (smoothing) {
    case TSmoothing::kMovingAverage:
      areas = TCentroidTools::MovingAverageSmoothing(areas, windowSize);
      // A mean's entry i stands for the window that starts at position i.
      shift = (windowSize - 1) / 2;
      break;
    case TSmoothing::kExponential:
      // The factor is 2/(n+1), 0.2 for a window of 9. Each value keeps its own year, so the shift
      // stays 0.
      areas = TCentroidTools::ExponentialSmoothing(areas, 2.0 / (windowSize + 1.0));
      break;
    case TSmoothing::kNone:
      break;
  }
  std::vector<TLine> lines;
  // With a burn-in of 3, the rows start at index 2. A burn-in of 1 or less keeps every year, and
  // one past the end yields no rows.
  const std::size_t first = static_cast<std::size_t>(std::max(burnIn, int32_t{1}) - 1);
  for (std::size_t i = first; i < areas.size(); ++i) {
    lines.push_back({startYear + shift + static_cast<int64_t>(i), areas[i]});
  }
  return lines;
}

}  // namespace zavoduzad
