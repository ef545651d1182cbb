#pragma once

#include <cmath>

namespace zavoduzad {

// A point in the plane, in the units of the MP file's coordinates.
// X grows to the right and Y grows upwards.
struct TPoint {
  double X = 0.0;
  double Y = 0.0;

  // Euclidean distance to `other`; symmetric and never negative.
  double Distance(const TPoint& other) const {
    const double dx = X - other.X;
    const double dy = Y - other.Y;
    return std::sqrt(dx * dx + dy * dy);
  }

  friend bool operator==(const TPoint&, const TPoint&) = default;
};

}  // namespace zavoduzad
