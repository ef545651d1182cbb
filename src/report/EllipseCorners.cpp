#include "report/EllipseCorners.h"

#include <cmath>
#include <numbers>

namespace zavoduzad {

namespace {

// (sin, cos) of an angle in degrees, exact at the multiples of 90: the
// quarter turns are taken off first, so that an axis along x or y, and the
// corners on it, come out without the noise of sin(pi) (1.2e-16).
TPoint SineAndCosine(double degrees) {
  double turned = std::fmod(degrees, 360.0);
  if (turned < 0) turned += 360;
  const double quarter = std::floor(turned / 90);
  const double radians = (turned - quarter * 90) * (std::numbers::pi / 180);
  const double sine = std::sin(radians);
  const double cosine = std::cos(radians);
  switch (static_cast<int>(quarter) & 3) {
    case 1:
      return {cosine, -sine};
    case 2:
      return {-sine, -cosine};
    case 3:
      return {-cosine, sine};
    default:
      return {sine, cosine};
  }
}

}  // namespace

std::vector<TPoint> EllipseCorners(const TEllipse& ellipse, int corners) {
  std::vector<TPoint> points;
  const TPoint& centre = ellipse.Centre;
  if (std::isnan(ellipse.Major) || std::isnan(centre.X) || std::isnan(centre.Y)) return points;
  if (!(ellipse.Major > 0)) {
    points.push_back(centre);
    return points;
  }
  // The major axis points along (sin b, cos b), b the bearing clockwise
  // from +Y; a circle has none and takes +Y.
  const TPoint major = SineAndCosine(std::isnan(ellipse.Bearing) ? 0 : ellipse.Bearing);
  const TPoint minor{-major.Y, major.X};  // a quarter turn counter-clockwise
  auto at = [&](double degrees) {
    const TPoint turn = SineAndCosine(degrees);
    const double along = ellipse.Major * turn.Y;
    const double across = ellipse.Minor * turn.X;
    return TPoint{centre.X + along * major.X + across * minor.X,
                  centre.Y + along * major.Y + across * minor.Y};
  };
  if (!(ellipse.Minor > 0)) return {at(0), at(180)};
  for (int corner = 0; corner < corners; ++corner) points.push_back(at(360.0 * corner / corners));
  return points;
}

}  // namespace zavoduzad
