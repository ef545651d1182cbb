#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "analysis/TCentroidSums.h"
#include "analysis/TExactFixed.h"
#include "model/TPoint.h"

namespace zavoduzad {

// The exponent e with magnitude < 2^e, or 0 for 0.
inline int ExponentAbove(double magnitude) { return magnitude > 0 ? std::ilogb(magnitude) + 1 : 0; }

// Powers of two that bring a year's populations and coordinates below 1 in
// magnitude. Scaling by a power of two is exact (short of the smallest
// values, which then count for nothing beside the largest), so sums of the
// scaled values cannot overflow where the plain ones did, and a centroid,
// a ratio of sums, comes out the same once its coordinates are scaled back.
class TScaling {
 public:
  // The scaling of the values that forEach(visit) hands to
  // visit(position, population); nothing when one of them is not finite:
  // then there is no true centroid to find.
  template <typename ForEach>
  static std::optional<TScaling> Of(ForEach forEach) {
    double population = 0;
    double x = 0;
    double y = 0;
    bool finite = true;
    forEach([&](const TPoint& at, double value) {
      finite = finite && std::isfinite(value) && std::isfinite(at.X) && std::isfinite(at.Y);
      population = std::max(population, std::abs(value));
      x = std::max(x, std::abs(at.X));
      y = std::max(y, std::abs(at.Y));
    });
    if (!finite) return std::nullopt;
    return TScaling(ExponentAbove(population), ExponentAbove(x), ExponentAbove(y));
  }

  double Population(double value) const { return std::ldexp(value, -population_); }
  TPoint Position(const TPoint& at) const { return {std::ldexp(at.X, -x_), std::ldexp(at.Y, -y_)}; }
  TPoint Unscaled(const TPoint& centroid) const {
    return {std::ldexp(centroid.X, x_), std::ldexp(centroid.Y, y_)};
  }

 private:
  TScaling(int population, int x, int y) : population_(population), x_(x), y_(y) {}

  int population_;
  int x_;
  int y_;
};

// The weighted centroid of `sums`. Where they overflowed although every
// input is finite (populations such as 1e308, 1e308 and 1), the values are
// summed again from forEach(visit), which hands each of them to
// visit(position, population) in the order summed, scaled by powers of two.
// Every other centroid is the plain one, to the last bit.
template <typename ForEach>
TPoint WeightedCentroidOf(const TCentroidSums& sums, ForEach forEach) {
  if (!sums.Overflowed()) return sums.PlainWeightedCentroid();
  const std::optional<TScaling> scaling = TScaling::Of(forEach);
  if (!scaling) return sums.PlainWeightedCentroid();
  TCentroidSums scaled;
  forEach([&](const TPoint& at, double population) {
    scaled.Add(scaling->Position(at), scaling->Population(population));
  });
  return scaling->Unscaled(scaled.PlainWeightedCentroid());
}

// The mean position of the occupied patches (population above
// `occupiedAbove`, the threshold that `sums` were added with) of
// `sums`: each coordinate the exact sum divided by the count, rounded once,
// so that neither cancelling terms (1e300, 1 and -1e300 average 1/3) nor a
// sum beyond the doubles (four values near 1e308) spoils it, and any order
// of summing gives the same bits. Where the sums kept every rounding error
// (Lost is 0), they give the exact sums; otherwise the values are summed
// again exactly from forEach(visit), which hands each patch to
// visit(position, population). Nothing to average gives 0 / 0, the NaN
// point; an occupied patch at an infinite or NaN position gives the plain
// quotient.
template <typename ForEach>
TPoint CentroidOf(const TCentroidSums& sums, ForEach forEach, double occupiedAbove = 0) {
  if (!(sums.Count > 0) || sums.Count >= 4294967296.0) return sums.PlainCentroid();
  const auto count = static_cast<uint32_t>(sums.Count);
  if (sums.Lost == 0 && std::isfinite(sums.X) && std::isfinite(sums.Y)) {
    auto mean = [count](double high, double low) {
      if (low == 0) return high / count;  // the exact sum, rounded once
      TExactFixed sum;
      sum.Add(high);
      sum.Add(low);
      return sum.Quotient(count);
    };
    return {mean(sums.X, sums.XLow), mean(sums.Y, sums.YLow)};
  }
  TExactFixed x;
  TExactFixed y;
  bool finite = true;
  forEach([&](const TPoint& at, double population) {
    if (!(population > occupiedAbove)) return;
    finite = finite && std::isfinite(at.X) && std::isfinite(at.Y);
    if (!finite) return;
    x.Add(at.X);
    y.Add(at.Y);
  });
  if (!finite) return sums.PlainCentroid();
  return {x.Quotient(count), y.Quotient(count)};
}

}  // namespace zavoduzad
