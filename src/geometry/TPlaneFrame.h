#pragma once

#include <cmath>
#include <cstddef>

#include "geometry/ExactArithmetic.h"
#include "model/TPoint.h"

namespace zavoduzad {

// The robust measures behind the convex hull and the polygon area, for one
// set of points. Both rest on cross products of differences between points,
// which overflow from an extent of about 1e154 and lose digits below about
// 1e-154. Where the width or the height lies outside a safe range, the frame
// scales the differences along that axis by a power of two that brings it
// near 1 (each axis on its own, so that a strip as long as the doubles reach
// and far thinner than 1 keeps both sides). Such a scaling is exact, so
// signs and areas are those of the original coordinates, and the points
// themselves are never changed. Inside the range the scale is 1 and costs
// nothing.
class TPlaneFrame {
 public:
  // The frame for points within the box [minX, maxX] x [minY, maxY].
  static TPlaneFrame ForBox(double minX, double maxX, double minY, double maxY);

  bool IsScaled() const { return exponentX_ != 0 || exponentY_ != 0; }

  // The sign of the turn o -> a -> b: positive for a left (counter-clockwise)
  // turn, negative for a right turn, exactly 0 only for points on one line.
  // Exact for every set of doubles in the frame: a cheap estimate decides
  // nearly every case, and only where rounding could flip its sign are the
  // products summed without rounding. Only the sign has a meaning.
  // Orientation<false> ignores the scale and serves frames that are not
  // scaled (!IsScaled()), keeping their hot loops free of it;
  // Orientation<true> serves every frame.
  template <bool kScaled>
  double Orientation(const TPoint& o, const TPoint& a, const TPoint& b) const {
    const double ax = Difference<kScaled>(a.X, o.X, scaleX_);
    const double ay = Difference<kScaled>(a.Y, o.Y, scaleY_);
    const double bx = Difference<kScaled>(b.X, o.X, scaleX_);
    const double by = Difference<kScaled>(b.Y, o.Y, scaleY_);
    const double left = ax * by;
    const double right = ay * bx;
    const double estimate = left - right;
    // The sign of the estimate is right when the estimate exceeds the largest
    // error that rounding of the differences and products leaves. Products of
    // opposite signs, or a zero one, cannot cancel: their estimate is as large
    // as |left| + |right| and passes too. So one test decides nearly every
    // case, with no branch on the products' signs, which points in no order
    // would mispredict half of the time.
    if (std::fabs(estimate) >= kOrientationErrorBound * (std::fabs(left) + std::fabs(right))) {
      return estimate;
    }
    // Near zero (or not a number): only products of one sign can cancel.
    const bool sameSign = (left > 0 && right > 0) || (left < 0 && right < 0);
    return sameSign ? ExactOrientation(o, a, b) : estimate;
  }

  // Twice the signed area of the polygon `vertices[0..n)` (positive when the
  // vertices run counter-clockwise), in the frame's scale: the exact value
  // rounded once to the nearest double. It is the sum of the cross products
  // of the fan's triangles around the first vertex; their terms are summed
  // with a bound on the error, which nearly always shows that the sum found
  // is the exact one rounded, and otherwise without rounding.
  double TwiceSignedArea(const TPoint* vertices, std::size_t n) const;

  // Half of `twiceSignedArea` (from TwiceSignedArea), without its sign, back
  // in the square of the original unit: infinite only when the area is.
  // Scaling by powers of two is exact, so the area stays the exact one
  // rounded once, except below the smallest normal double (about 2.2e-308),
  // where the scaling rounds again and may cost the last unit.
  double Area(double twiceSignedArea) const;

 private:
  // Shewchuk's bound on the relative error of the estimate: (3 + 16 eps) eps.
  static constexpr double kEpsilon = 0x1p-53;
  static constexpr double kOrientationErrorBound = (3.0 + 16.0 * kEpsilon) * kEpsilon;

  TPlaneFrame(int exponentX, int exponentY);

  // (a - b) times `scale`. Where the difference itself overflows (the
  // points span more than the largest double), the scaled coordinates are
  // subtracted instead.
  template <bool kScaled>
  static double Difference(double a, double b, double scale) {
    if constexpr (!kScaled) {
      return a - b;
    } else {
      const double difference = a - b;
      if (std::isfinite(difference)) return difference * scale;
      return a * scale - b * scale;
    }
  }

  double ExactOrientation(const TPoint& o, const TPoint& a, const TPoint& b) const;

  // Calls visit(ax, ay, bx, by) for each triangle of the fan around
  // vertices[0], with the exact differences of its other two corners from
  // that one (a point that a double holds, so that they are exact).
  template <typename Visit>
  void ForEachFanTriangle(const TPoint* vertices, std::size_t n, Visit visit) const;

  // TwiceSignedArea with every term summed without rounding, for the sums
  // whose bound leaves their rounding open.
  double ExactTwiceSignedArea(const TPoint* vertices, std::size_t n) const;

  // (a - b) times `scale`, exactly, as a rounded value and its error.
  static exact::TTwoTerm ExactDifference(double a, double b, double scale);

  int exponentX_ = 0;  // the scale of X differences is 2 to this power
  int exponentY_ = 0;
  double scaleX_ = 1.0;
  double scaleY_ = 1.0;
};

}  // namespace zavoduzad
