/*
 * Points in the plane; Distance is Euclidean, so (0,0) to (3,4) gives 5.
 */
#include "model/TPoint.h"

#include <cmath>

namespace zavoduzad {

double TPoint::Distance(const TPoint& other) const {
  const double dx = X - other.X;
  const double dy = Y - other.Y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace zavoduzad
