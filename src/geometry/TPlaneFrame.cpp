#include "geometry/TPlaneFrame.h"

#include <algorithm>
#include <vector>

namespace zavoduzad {

namespace {

// Extents in this range keep every product of differences and the rounding
// errors of those products well inside the normal doubles: no scaling.
constexpr double kSmallestPlainExtent = 0x1p-400;
constexpr double kLargestPlainExtent = 0x1p400;
// Scales stay normal doubles; these bring any extent from the smallest
// double to the largest within a factor of 2^26 of 1.
constexpr int kSmallestExponent = -1000;
constexpr int kLargestExponent = 1000;

// ax * by - ay * bx of two exact differences. Kahan's form with a fused
// multiply-add gives the product of the rounded parts to within 1.5 units in
// its last place, however much the two products cancel; the terms of the
// errors are smaller by a factor of 2^-53 and need no such care.
double CrossOfDifferences(const exact::TTwoTerm& ax, const exact::TTwoTerm& ay,
                          const exact::TTwoTerm& bx, const exact::TTwoTerm& by) {
  const double right = ay.Hi * bx.Hi;
  const double rightError = exact::Fma(-ay.Hi, bx.Hi, right);
  const double rounded = exact::Fma(ax.Hi, by.Hi, -right) + rightError;
  return rounded + ((ax.Hi * by.Lo + ax.Lo * by.Hi) - (ay.Hi * bx.Lo + ay.Lo * bx.Hi));
}

// Calls add(term) for each term, not zero, of ax * by - ay * bx taken
// without rounding: the two parts of the exact product of each pair of the
// differences' parts. The terms sum exactly to the cross product.
template <typename Add>
void ForEachExactCrossTerm(const exact::TTwoTerm& ax, const exact::TTwoTerm& ay,
                           const exact::TTwoTerm& bx, const exact::TTwoTerm& by, Add add) {
  const auto product = [&](double p, double q) {
    const exact::TTwoTerm parts = exact::TwoProduct(p, q);
    if (parts.Lo != 0) add(parts.Lo);
    if (parts.Hi != 0) add(parts.Hi);
  };
  for (const double x : {ax.Hi, ax.Lo}) {
    for (const double y : {by.Hi, by.Lo}) product(x, y);
  }
  for (const double y : {ay.Hi, ay.Lo}) {
    for (const double x : {bx.Hi, bx.Lo}) product(-y, x);
  }
}

// The power of two that scales differences along one axis, from the
// smallest to the largest coordinate on it.
int AxisExponent(double min, double max) {
  const double extent = max - min;
  if (!(extent > 0) || (extent >= kSmallestPlainExtent && extent <= kLargestPlainExtent)) {
    return 0;  // equal coordinates (or no number at all): nothing to scale
  }
  if (std::isinf(extent)) {
    // The coordinates span more than the largest double: scale them below 1,
    // so that their differences stay below 2.
    return -std::ilogb(std::max(std::fabs(min), std::fabs(max))) - 1;
  }
  return -std::ilogb(extent);
}

}  // namespace

TPlaneFrame::TPlaneFrame(int exponentX, int exponentY)
    : exponentX_(std::clamp(exponentX, kSmallestExponent, kLargestExponent)),
      exponentY_(std::clamp(exponentY, kSmallestExponent, kLargestExponent)),
      scaleX_(std::ldexp(1.0, exponentX_)),
      scaleY_(std::ldexp(1.0, exponentY_)) {}

TPlaneFrame TPlaneFrame::ForBox(double minX, double maxX, double minY, double maxY) {
  return TPlaneFrame(AxisExponent(minX, maxX), AxisExponent(minY, maxY));
}

exact::TTwoTerm TPlaneFrame::ExactDifference(double a, double b, double scale) {
  const exact::TTwoTerm difference = exact::TwoDifference(a, b);
  if (!std::isfinite(difference.Hi)) return exact::TwoDifference(a * scale, b * scale);
  return {difference.Hi * scale, difference.Lo * scale};
}

double TPlaneFrame::ExactOrientation(const TPoint& o, const TPoint& a, const TPoint& b) const {
  const exact::TTwoTerm ax = ExactDifference(a.X, o.X, scaleX_);
  const exact::TTwoTerm ay = ExactDifference(a.Y, o.Y, scaleY_);
  const exact::TTwoTerm bx = ExactDifference(b.X, o.X, scaleX_);
  const exact::TTwoTerm by = ExactDifference(b.Y, o.Y, scaleY_);
  double terms[16];
  std::size_t n = 0;
  ForEachExactCrossTerm(ax, ay, bx, by, [&](double term) { terms[n++] = term; });
  return exact::SignOfExactSum(terms, n);
}

double TPlaneFrame::TwiceSignedArea(const TPoint* vertices, std::size_t n,
                                    const TPoint& centre) const {
  if (n == 0) return 0.0;
  // Each difference from the centre serves two triangles: it is taken once.
  exact::TTwoTerm previousX = ExactDifference(vertices[n - 1].X, centre.X, scaleX_);
  exact::TTwoTerm previousY = ExactDifference(vertices[n - 1].Y, centre.Y, scaleY_);
  // A compensated sum: the triangles of a thin polygon around a centre
  // that rounding put just outside it may differ in sign.
  double sum = 0.0;
  double compensation = 0.0;
  double sizes = 0.0;     // the triangles without their signs
  double products = 0.0;  // the larger product of each cross product
  for (std::size_t i = 0; i < n; ++i) {
    const exact::TTwoTerm x = ExactDifference(vertices[i].X, centre.X, scaleX_);
    const exact::TTwoTerm y = ExactDifference(vertices[i].Y, centre.Y, scaleY_);
    const double cross = CrossOfDifferences(previousX, previousY, x, y);
    const exact::TTwoTerm total = exact::TwoSum(sum, cross);
    sum = total.Hi;
    compensation += total.Lo;
    sizes += std::fabs(cross);
    products += std::max(std::fabs(previousX.Hi * y.Hi), std::fabs(previousY.Hi * x.Hi));
    previousX = x;
    previousY = y;
  }
  const double area = sum + compensation;
  // Each cross product is right to 1.5 units in the last place of its value
  // plus a few units of eps^2 of its larger product. Only a triangle far
  // thinner than one part in 2^50 of its length (a sliver as long as the
  // doubles reach, a hair wide) lets that second error count: then the area
  // is summed again without rounding.
  const double bound = 4 * kEpsilon * sizes + 16 * kEpsilon * kEpsilon * products;
  if (bound <= 8 * kEpsilon * std::fabs(area)) return area;
  return ExactTwiceSignedArea(vertices, n, centre);
}

double TPlaneFrame::ExactTwiceSignedArea(const TPoint* vertices, std::size_t n,
                                         const TPoint& centre) const {
  std::vector<double> expansion;
  std::size_t size = 0;
  const auto add = [&](double term) {
    if (expansion.size() < size + 1) expansion.resize(size + 1);
    size = exact::GrowExpansion(expansion.data(), size, term);
  };
  exact::TTwoTerm previousX = ExactDifference(vertices[n - 1].X, centre.X, scaleX_);
  exact::TTwoTerm previousY = ExactDifference(vertices[n - 1].Y, centre.Y, scaleY_);
  for (std::size_t i = 0; i < n; ++i) {
    const exact::TTwoTerm x = ExactDifference(vertices[i].X, centre.X, scaleX_);
    const exact::TTwoTerm y = ExactDifference(vertices[i].Y, centre.Y, scaleY_);
    ForEachExactCrossTerm(previousX, previousY, x, y, add);
    previousX = x;
    previousY = y;
  }
  // Components that do not overlap, summed from the smallest: the exact sum,
  // rounded.
  double area = 0.0;
  for (std::size_t i = 0; i < size; ++i) area += expansion[i];
  return area;
}

TPoint TPlaneFrame::Centre(const TPoint* vertices, std::size_t n) const {
  double sumX = 0.0;
  double sumY = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    sumX += vertices[i].X * scaleX_;
    sumY += vertices[i].Y * scaleY_;
  }
  const double count = static_cast<double>(n);
  return {sumX / count / scaleX_, sumY / count / scaleY_};
}

double TPlaneFrame::Area(double twiceSignedArea) const {
  return std::ldexp(std::fabs(twiceSignedArea) * 0.5, -exponentX_ - exponentY_);
}

}  // namespace zavoduzad
