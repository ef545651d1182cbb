#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/TPoint.h"

namespace zavoduzad {

// One point per year, for consecutive years from FirstYear on: the compact
// form of a yearly centroid series that the engine's analyses (TRunTools)
// return. A year without a point (before or after what a smoothing window
// covers, before the base of a drift) holds the point (NaN, NaN), which a
// table prints as empty cells. 16 bytes a year, where a TCentroids takes a
// map node per year.
struct TPointSeries {
  int32_t FirstYear = 0;
  std::vector<TPoint> Points;

  std::size_t Size() const { return Points.size(); }

  // The year of Points[position].
  int32_t YearAt(std::size_t position) const {
    return static_cast<int32_t>(FirstYear + static_cast<int64_t>(position));
  }
};

}  // namespace zavoduzad
