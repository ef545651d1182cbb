#include "analysis/EllipseAxes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/ExactArithmetic.h"

namespace zavoduzad {

TEllipse AxesOfCovariance(double p, double q, double r, int exponent, bool onALine) {
  TEllipse ellipse;
  const double largest = std::max(p, r);
  if (!(largest > 0)) {
    ellipse.Major = 0;
    ellipse.Minor = 0;
    return ellipse;
  }
  // The matrix brought near 1 by a power of two, exactly, and with an even
  // exponent left, whose half the square roots take: p r and q^2 can neither
  // overflow nor lose their digits below the smallest doubles.
  int shift = std::ilogb(largest) + 1;
  if (((exponent + shift) & 1) != 0) --shift;
  p = std::ldexp(p, -shift);
  q = std::ldexp(q, -shift);
  r = std::ldexp(r, -shift);
  const int half = (exponent + shift) / 2;

  const double halfDifference = std::hypot((p - r) / 2, q);
  double larger = (p + r) / 2 + halfDifference;
  double smaller = 0;
  if (onALine) {
    // One eigenvalue is 0, so the other is the trace, without the rounding
    // of the mean and the half-difference.
    larger = p + r;
  } else {
    // p r - q^2 with one rounding: q^2 split exactly into two doubles.
    const exact::TTwoTerm square = exact::TwoProduct(q, q);
    const double determinant = exact::Fma(p, r, -square.Hi) - square.Lo;
    smaller = std::max(0.0, determinant / larger);
  }
  ellipse.Major = std::ldexp(std::sqrt(larger), half);
  ellipse.Minor = std::ldexp(std::sqrt(smaller), half);
  if (halfDifference > 0) {
    // atan2 gives twice the major axis's angle counter-clockwise from +X, in
    // [-180, 180]; the bearing turns it clockwise from +Y. Both ends of that
    // range (the axis along Y), and a rounding past either, are the bearing 0.
    // In long double, rounded once: the C libraries of Linux and Windows
    // differ in the last bit of their double atan2.
    const long double angle =
        std::atan2(static_cast<long double>(2 * q), static_cast<long double>(p - r)) *
        (90 / std::numbers::pi_v<long double>);
    double bearing = std::max(0.0, static_cast<double>(90 - angle));
    if (bearing >= 180) bearing -= 180;
    ellipse.Bearing = bearing;
  }
  return ellipse;
}

}  // namespace zavoduzad
