#include "geometry/TPointTools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "geometry/TPlaneFrame.h"

namespace zavoduzad {

namespace {

bool LessByXThenY(const TPoint& a, const TPoint& b) {
  return a.X < b.X || (a.X == b.X && a.Y < b.Y);
}

// One chain of Andrew's monotone chain algorithm, appended to `chain`: the
// corners of the convex boundary through `points` in their order. Only strict
// left turns are kept, so duplicates and points on an edge are dropped.
template <bool kScaled, typename Iterator>
void AppendChain(Iterator first, Iterator last, const TPlaneFrame& frame,
                 std::vector<TPoint>& chain) {
  const std::size_t base = chain.size();
  for (; first != last; ++first) {
    const TPoint& p = *first;
    if (chain.size() > base && chain.back() == p) continue;
    while (chain.size() >= base + 2 &&
           frame.Orientation<kScaled>(chain[chain.size() - 2], chain.back(), p) <= 0) {
      chain.pop_back();
    }
    chain.push_back(p);
  }
}

// Points of the set in ascending X, from the leftmost to the rightmost: a
// polyline that guides the sorting out of points before the chains. The
// region on and above the lower chain is convex and holds every point, so it
// holds such a polyline too, whichever points it goes through: a point
// strictly above it is strictly above the lower chain, and no corner of it.
// The same holds below for the upper chain. The closer the points lie to the
// hull, the more points the polyline sorts out.
using TGuide = std::array<TPoint, 5>;

// `left`, the three points between and `right`, the three sorted by X.
TGuide GuideThrough(const TPoint& left, const TPoint& a, const TPoint& b, const TPoint& c,
                    const TPoint& right) {
  TGuide guide = {left, a, b, c, right};
  std::sort(guide.begin() + 1, guide.end() - 1, LessByXThenY);
  return guide;
}

// The hull's corners counter-clockwise from the first of the points sorted by
// X, then Y. Each point is first sorted out against the guides, whose
// segment above (below) it it must not lie above (below) to be kept for the
// lower (upper) chain; that spares the chains most of the points.
template <bool kScaled>
std::vector<TPoint> MonotoneChainInFrame(const std::vector<TPoint>& sorted,
                                         const TGuide& lowerGuide, const TGuide& upperGuide,
                                         const TPlaneFrame& frame, THullScratch& scratch) {
  const TPoint& left = sorted.front();
  const TPoint& right = sorted.back();
  // Every point is written to both lists and kept by advancing the list's end,
  // so that the sorting out costs no branch per point.
  std::vector<TPoint>& lower = scratch.Lower;
  std::vector<TPoint>& upper = scratch.Upper;
  if (lower.size() < sorted.size()) {
    lower.resize(sorted.size());
    upper.resize(sorted.size());
  }
  std::size_t lowerEnd = 1;
  std::size_t upperEnd = 1;
  lower[0] = upper[0] = left;
  // The segment of each guide over the point: the points come in ascending X,
  // and no point lies right of the guides' last point, `right`.
  std::size_t lowerSegment = 0;
  std::size_t upperSegment = 0;
  for (std::size_t i = 1; i + 1 < sorted.size(); ++i) {
    const TPoint& p = sorted[i];
    while (p.X > lowerGuide[lowerSegment + 1].X) ++lowerSegment;
    while (p.X > upperGuide[upperSegment + 1].X) ++upperSegment;
    lower[lowerEnd] = p;
    lowerEnd +=
        frame.Orientation<kScaled>(lowerGuide[lowerSegment], lowerGuide[lowerSegment + 1], p) <= 0;
    upper[upperEnd] = p;
    upperEnd +=
        frame.Orientation<kScaled>(upperGuide[upperSegment + 1], upperGuide[upperSegment], p) <= 0;
  }
  lower[lowerEnd++] = right;
  upper[upperEnd++] = right;

  std::vector<TPoint> hull;
  hull.reserve(lowerEnd + upperEnd);
  AppendChain<kScaled>(lower.begin(), lower.begin() + static_cast<std::ptrdiff_t>(lowerEnd), frame,
                       hull);
  const std::size_t lowerSize = hull.size();  // the chain from left to right
  AppendChain<kScaled>(
      std::make_reverse_iterator(upper.begin() + static_cast<std::ptrdiff_t>(upperEnd)),
      upper.rend(), frame, hull);  // from right back to left
  // The upper chain repeats the two ends of the lower one.
  hull.erase(hull.begin() + static_cast<std::ptrdiff_t>(lowerSize));
  hull.pop_back();
  return hull;
}

// The hull's corners counter-clockwise from the first of the points sorted by
// X, then Y. The turns are judged exactly, in a frame scaled to the points'
// extent where that is very large or very small, so that the hull is the
// true hull of the given doubles at every scale.
std::vector<TPoint> MonotoneChain(const std::vector<TPoint>& sorted, THullScratch& scratch) {
  const TPoint& left = sorted.front();
  const TPoint& right = sorted.back();
  if (left == right) return {left};
  // The extremes along the axes and the diagonals lie on the hull. The sums
  // and differences that find the diagonal ones may round, or overflow: then
  // the point found lies near the hull rather than on it, which sorts out
  // fewer points but never a corner.
  const TPoint* bottom = &left;
  const TPoint* top = &left;
  const TPoint* lowLeft = &left;    // least X + Y
  const TPoint* lowRight = &left;   // greatest X - Y
  const TPoint* highLeft = &left;   // greatest Y - X
  const TPoint* highRight = &left;  // greatest X + Y
  double leastSum = left.X + left.Y;
  double greatestSum = leastSum;
  double greatestDifference = left.X - left.Y;
  double leastDifference = greatestDifference;  // the greatest Y - X, negated
  for (const TPoint& p : sorted) {
    if (p.Y < bottom->Y) bottom = &p;
    if (p.Y > top->Y) top = &p;
    const double sum = p.X + p.Y;
    const double difference = p.X - p.Y;
    if (sum < leastSum) {
      leastSum = sum;
      lowLeft = &p;
    }
    if (sum > greatestSum) {
      greatestSum = sum;
      highRight = &p;
    }
    if (difference > greatestDifference) {
      greatestDifference = difference;
      lowRight = &p;
    }
    if (difference < leastDifference) {
      leastDifference = difference;
      highLeft = &p;
    }
  }
  const TGuide lowerGuide = GuideThrough(left, *lowLeft, *bottom, *lowRight, right);
  const TGuide upperGuide = GuideThrough(left, *highLeft, *top, *highRight, right);
  const TPlaneFrame frame = TPlaneFrame::ForBox(left.X, right.X, bottom->Y, top->Y);
  return frame.IsScaled()
             ? MonotoneChainInFrame<true>(sorted, lowerGuide, upperGuide, frame, scratch)
             : MonotoneChainInFrame<false>(sorted, lowerGuide, upperGuide, frame, scratch);
}

// Reorders the counter-clockwise corners so that `start` comes first. A start
// point that is no corner lies inside the bottom edge, and the ring holds
// corners only: it then starts at that edge's left end, the lowest corner
// furthest left.
void RotateToStart(std::vector<TPoint>& corners, const TPoint& start) {
  auto first = std::find(corners.begin(), corners.end(), start);
  if (first == corners.end()) {
    first = std::min_element(corners.begin(), corners.end(), [](const TPoint& a, const TPoint& b) {
      return a.Y < b.Y || (a.Y == b.Y && a.X < b.X);
    });
  }
  std::rotate(corners.begin(), first, corners.end());
}

// The area of a triangle from its sides a, b and c by Heron's formula.
// Collinear corners give 0 in exact arithmetic; rounding may leave the
// product just below 0, which is still a degenerate triangle, not a NaN.
double HeronOfSides(double a, double b, double c) {
  const double s = (a + b + c) * 0.5;
  const double product = (s - a) * s * (s - b) * (s - c);
  return std::sqrt(product < 0 ? 0.0 : product);
}

}  // namespace

double TPointTools::Theta(const TPoint& first, const TPoint& second) {
  const double dx = first.X - second.X;
  const double dy = first.Y - second.Y;
  double t = (dx == 0 && dy == 0) ? 0.0 : dy / (std::fabs(dy) + std::fabs(dx));
  if (dx < 0) {
    t = 2 - t;
  } else if (dy < 0) {
    t = t + 4;
  }
  return t * 90;
}

std::vector<TPoint> TPointTools::FindConvexHull(const std::vector<TPoint>& points) {
  std::vector<TPoint> sorted;
  sorted.reserve(points.size());
  const TPoint* start = nullptr;
  for (const TPoint& p : points) {
    if (std::isnan(p.X) || std::isnan(p.Y)) continue;
    if (start == nullptr || start->Y > p.Y) start = &p;
    sorted.push_back(p);
  }
  if (start == nullptr) return {};
  std::sort(sorted.begin(), sorted.end(), LessByXThenY);
  return FindConvexHullOfSorted(sorted, *start);
}

std::vector<TPoint> TPointTools::FindConvexHullOfSorted(const std::vector<TPoint>& sorted,
                                                        const TPoint& start) {
  THullScratch scratch;
  return FindConvexHullOfSorted(sorted, start, scratch);
}

std::vector<TPoint> TPointTools::FindConvexHullOfSorted(const std::vector<TPoint>& sorted,
                                                        const TPoint& start,
                                                        THullScratch& scratch) {
  if (sorted.empty()) return {};
  std::vector<TPoint> hull = MonotoneChain(sorted, scratch);
  RotateToStart(hull, start);
  return hull;
}

TPoint TPointTools::FindCentroid(const std::vector<TPoint>& points) {
  double sumX = 0;
  double sumY = 0;
  for (const TPoint& p : points) {
    sumX += p.X;
    sumY += p.Y;
  }
  const double n = static_cast<double>(points.size());
  return {sumX / n, sumY / n};
}

double TPointTools::Heron(const TPoint& p1, const TPoint& p2, const TPoint& p3) {
  return HeronOfSides(p1.Distance(p2), p1.Distance(p3), p2.Distance(p3));
}

double TPointTools::FindConvexPolygonArea(const std::vector<TPoint>& polygon) {
  if (polygon.size() < 3) return 0.0;
  double minX = polygon.front().X;
  double maxX = minX;
  double minY = polygon.front().Y;
  double maxY = minY;
  for (const TPoint& p : polygon) {
    minX = std::min(minX, p.X);
    maxX = std::max(maxX, p.X);
    minY = std::min(minY, p.Y);
    maxY = std::max(maxY, p.Y);
  }
  const TPlaneFrame frame = TPlaneFrame::ForBox(minX, maxX, minY, maxY);
  return frame.Area(frame.TwiceSignedArea(polygon.data(), polygon.size()));
}

}  // namespace zavoduzad
