#include "geometry/TPlaneFrame.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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

// Calls add(term) for each term, not zero, of ax * by - ay * bx taken
// without rounding: the two parts of the exact product of each pair of the
// differences' parts. The terms sum exactly to the cross product.
template <typename Add>
void ForEachExactCrossTerm(const exact::TTwoTerm& ax, const exact::TTwoTerm& ay,
                           const exact::TTwoTerm& bx, const exact::TTwoTerm& by, Add add) {
  const auto product = [&](double p, double q) {
    if (p == 0 || q == 0) return;  // as for every part of an exact difference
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

template <typename Visit>
void TPlaneFrame::ForEachFanTriangle(const TPoint* vertices, std::size_t n, Visit visit) const {
  const TPoint& corner = vertices[0];
  exact::TTwoTerm previousX = ExactDifference(vertices[1].X, corner.X, scaleX_);
  exact::TTwoTerm previousY = ExactDifference(vertices[1].Y, corner.Y, scaleY_);
  for (std::size_t i = 2; i < n; ++i) {
    const exact::TTwoTerm x = ExactDifference(vertices[i].X, corner.X, scaleX_);
    const exact::TTwoTerm y = ExactDifference(vertices[i].Y, corner.Y, scaleY_);
    visit(previousX, previousY, x, y);
    previousX = x;
    previousY = y;
  }
}

double TPlaneFrame::TwiceSignedArea(const TPoint* vertices, std::size_t n) const {
  if (n < 3) return 0.0;
  // Each triangle's cross product is ax * by - ay * bx of exact differences
  // (parts Hi + Lo, |Lo| at most eps |Hi|). The products of the large parts
  // are split exactly, their difference too, and its large part is summed
  // into hi with the error of each addition kept (Ogita, Rump and Oishi's
  // Sum2). Everything else is smaller by a factor of eps and goes into lo.
  double hi = 0.0;
  double lo = 0.0;
  double sizes = 0.0;  // the large products without their signs
  ForEachFanTriangle(vertices, n,
                     [&](const exact::TTwoTerm& ax, const exact::TTwoTerm& ay,
                         const exact::TTwoTerm& bx, const exact::TTwoTerm& by) {
                       const exact::TTwoTerm left = exact::TwoProduct(ax.Hi, by.Hi);
                       const exact::TTwoTerm right = exact::TwoProduct(ay.Hi, bx.Hi);
                       const exact::TTwoTerm cross = exact::TwoDifference(left.Hi, right.Hi);
                       const exact::TTwoTerm sum = exact::TwoSum(hi, cross.Hi);
                       hi = sum.Hi;
                       lo += sum.Lo + cross.Lo + (left.Lo - right.Lo) +
                             ((ax.Hi * by.Lo + ax.Lo * by.Hi) - (ay.Hi * bx.Lo + ay.Lo * bx.Hi));
                       sizes += std::fabs(left.Hi) + std::fabs(right.Hi);
                     });
  // The parts that went into lo add up to at most (n + 5) eps sizes, and
  // about 8 n additions round them, each by eps of what they sum; the
  // products of two small parts are left out, at most eps^2 sizes. So
  // hi + lo lies within `bound` of the exact sum, with room to spare for
  // the rounding of `sizes` and of the bound itself.
  const double triangles = static_cast<double>(n) + 5;
  const double bound = 16 * triangles * triangles * kEpsilon * kEpsilon * sizes;
  const exact::TTwoTerm total = exact::TwoSum(hi, lo);
  // The exact sum lies within |Lo| + bound of Hi. Where that stays short of
  // half the gap from Hi to its neighbour towards 0 (the smaller gap), Hi is
  // the exact sum rounded once; otherwise (a sum near halfway between two
  // doubles, or exactly 0) it is found without rounding.
  const double magnitude = std::fabs(total.Hi);
  if (magnitude > 0 && std::isfinite(magnitude)) {
    const double gap =
        magnitude - std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) - 1);
    if (std::fabs(total.Lo) + bound < 0.5 * gap) return total.Hi;
  }
  return ExactTwiceSignedArea(vertices, n);
}

double TPlaneFrame::ExactTwiceSignedArea(const TPoint* vertices, std::size_t n) const {
  std::vector<double> expansion;
  std::size_t size = 0;
  const auto add = [&](double term) {
    if (expansion.size() < size + 1) expansion.resize(size + 1);
    size = exact::GrowExpansion(expansion.data(), size, term);
  };
  ForEachFanTriangle(
      vertices, n,
      [&](const exact::TTwoTerm& ax, const exact::TTwoTerm& ay, const exact::TTwoTerm& bx,
          const exact::TTwoTerm& by) { ForEachExactCrossTerm(ax, ay, bx, by, add); });
  std::vector<double> work;
  return exact::RoundedSum(expansion.data(), size, work);
}

double TPlaneFrame::Area(double twiceSignedArea) const {
  return std::ldexp(std::fabs(twiceSignedArea) * 0.5, -exponentX_ - exponentY_);
}

}  // namespace zavoduzad
