#pragma once

#include <limits>

#include "model/TPoint.h"

namespace zavoduzad {

// A year's standard deviational ellipse: where the population sits and how
// it spreads. The semi-axes are the standard deviations of the positions
// along the ellipse's own axes (one standard deviation, the weights'
// covariance divided by their sum); Bearing is the direction of the major
// axis in degrees clockwise from +Y ("north"), from 0 up to but not
// including 180. A year without one holds NaN everywhere; a circle, or a
// single place, has the NaN bearing, having no direction.
struct TEllipse {
  static constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

  TPoint Centre{kMissing, kMissing};
  double Major = kMissing;
  double Minor = kMissing;
  double Bearing = kMissing;
};

}  // namespace zavoduzad
