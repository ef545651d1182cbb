#pragma once

#include <cstdint>
#include <map>
#include <ostream>

#include "model/TCentroids.h"
#include "model/TPoint.h"

namespace zavoduzad {

// Lets failing expectations show points as (X, Y).
inline void PrintTo(const TPoint& point, std::ostream* os) {
  *os << "(" << point.X << ", " << point.Y << ")";
}

// A series from a table of years and points.
inline TCentroids SeriesOf(const std::map<int32_t, TPoint>& points) {
  TCentroids series("input");
  for (const auto& [year, point] : points) series.SetCoords(year, point);
  return series;
}

}  // namespace zavoduzad
