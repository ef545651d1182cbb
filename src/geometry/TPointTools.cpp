#include "geometry/TPointTools.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zavoduzad {

namespace {

bool LessByXThenY(const TPoint& a, const TPoint& b) {
  return a.X < b.X || (a.X == b.X && a.Y < b.Y);
}

// Twice the signed area of the triangle o, a, b: positive for a left
// (counter-clockwise) turn, 0 for collinear points.
double Cross(const TPoint& o, const TPoint& a, const TPoint& b) {
  return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

// Andrew's monotone chain over points sorted by X, then Y. Returns the
// corners counter-clockwise from the first sorted point; duplicates and points
// on an edge are dropped because only strict left turns are kept.
std::vector<TPoint> MonotoneChain(const std::vector<TPoint>& sorted) {
  std::vector<TPoint> hull;
  hull.reserve(sorted.size() + 1);
  for (const TPoint& p : sorted) {  // lower chain, left to right
    if (!hull.empty() && hull.back() == p) continue;
    while (hull.size() >= 2 && Cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
    hull.push_back(p);
  }
  if (hull.size() <= 1) return hull;
  const std::size_t lowerSize = hull.size();
  for (std::size_t i = sorted.size() - 1; i-- > 0;) {  // upper chain, right to left
    const TPoint& p = sorted[i];
    if (hull.back() == p) continue;
    while (hull.size() > lowerSize && Cross(hull[hull.size() - 2], hull.back(), p) <= 0) {
      hull.pop_back();
    }
    hull.push_back(p);
  }
  hull.pop_back();  // the chain came back to its first point
  return hull;
}

// Reorders the counter-clockwise corners so that `start` comes first. A start
// point that is no corner lies inside the bottom edge; it is put in front of
// that edge's right end.
std::vector<TPoint> RotateToStart(const std::vector<TPoint>& corners, const TPoint& start) {
  const std::size_t n = corners.size();
  std::vector<TPoint> hull;
  hull.reserve(n + 1);
  auto corner = std::find(corners.begin(), corners.end(), start);
  std::size_t first = 0;
  if (corner != corners.end()) {
    first = static_cast<std::size_t>(corner - corners.begin());
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      const TPoint& a = corners[i];
      const TPoint& b = corners[(i + 1) % n];
      if (a.Y == start.Y && b.Y == start.Y && a.X < start.X && start.X < b.X) {
        first = (i + 1) % n;
        break;
      }
    }
    hull.push_back(start);
  }
  for (std::size_t k = 0; k < n; ++k) hull.push_back(corners[(first + k) % n]);
  return hull;
}

// True when every point lies on the line through the first point and the
// first point that differs from it (or when all points are equal).
bool OnOneLine(const std::vector<TPoint>& points) {
  const TPoint& origin = points.front();
  const TPoint* direction = nullptr;
  for (const TPoint& p : points) {
    if (direction == nullptr) {
      if (!(p == origin)) direction = &p;
    } else if (Cross(origin, *direction, p) != 0) {
      return false;
    }
  }
  return true;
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
  if (sorted.empty()) return {};
  return RotateToStart(MonotoneChain(sorted), start);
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
  const double a = p1.Distance(p2);
  const double b = p1.Distance(p3);
  const double c = p2.Distance(p3);
  const double s = (a + b + c) * 0.5;
  const double product = (s - a) * s * (s - b) * (s - c);
  // Collinear corners give 0 in exact arithmetic; rounding may leave the
  // product just below 0, which is still a degenerate triangle.
  return std::sqrt(product < 0 ? 0.0 : product);
}

double TPointTools::FindConvexPolygonArea(const std::vector<TPoint>& polygon) {
  if (polygon.size() < 3 || OnOneLine(polygon)) return 0.0;
  const TPoint centre = FindCentroid(polygon);
  double sum = 0;
  for (std::size_t i = 1; i < polygon.size(); ++i) sum += Heron(polygon[i], polygon[i - 1], centre);
  sum += Heron(polygon.front(), polygon.back(), centre);
  return sum;
}

}  // namespace zavoduzad
