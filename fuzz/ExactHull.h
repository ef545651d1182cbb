#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "geometry/TPointTools.h"
#include "model/TPoint.h"

namespace zavoduzad::fuzz {

// An exact reference for the hull and its area on small integer
// coordinates: the plain monotone chain with turns and areas in integers.
// Kept apart from the code it checks: no frame, no filter, no expansion.

// Coordinates it takes: whole numbers up to 2^20, whose cross products and
// twice the area fit 64 bits and whose area a double holds.
inline bool IsSmallInteger(double value) {
  return std::fabs(value) <= 1048576.0 && value == std::trunc(value);
}

inline bool AllSmallIntegers(const std::vector<TPoint>& points) {
  return std::all_of(points.begin(), points.end(),
                     [](const TPoint& p) { return IsSmallInteger(p.X) && IsSmallInteger(p.Y); });
}

inline int64_t IntegerCross(const TPoint& o, const TPoint& a, const TPoint& b) {
  const auto at = [](double v) { return static_cast<int64_t>(v); };
  return (at(a.X) - at(o.X)) * (at(b.Y) - at(o.Y)) - (at(a.Y) - at(o.Y)) * (at(b.X) - at(o.X));
}

// The hull of `points` as FindConvexHull promises it: the corners
// counter-clockwise, each once, from the first lowest point of the input
// where that is a corner, otherwise from the lowest corner furthest left.
inline std::vector<TPoint> ExactHull(const std::vector<TPoint>& points) {
  if (points.empty()) return {};
  std::vector<TPoint> sorted = points;
  std::sort(sorted.begin(), sorted.end(), [](const TPoint& a, const TPoint& b) {
    return a.X < b.X || (a.X == b.X && a.Y < b.Y);
  });
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::vector<TPoint> hull;
  if (sorted.size() < 3) {
    hull = sorted;
  } else {
    for (int pass = 0; pass < 2; ++pass) {
      const std::size_t base = hull.size();
      for (const TPoint& p : sorted) {
        while (hull.size() >= base + 2 &&
               IntegerCross(hull[hull.size() - 2], hull.back(), p) <= 0) {
          hull.pop_back();
        }
        hull.push_back(p);
      }
      hull.pop_back();
      std::reverse(sorted.begin(), sorted.end());
    }
  }
  TPoint start = points.front();
  for (const TPoint& p : points) {
    if (p.Y < start.Y) start = p;
  }
  auto first = std::find(hull.begin(), hull.end(), start);
  if (first == hull.end()) {
    first = std::min_element(hull.begin(), hull.end(), [](const TPoint& a, const TPoint& b) {
      return a.Y < b.Y || (a.Y == b.Y && a.X < b.X);
    });
  }
  std::rotate(hull.begin(), first, hull.end());
  return hull;
}

// The area of a hull from ExactHull: half an integer below 2^53, so exact.
inline double ExactArea(const std::vector<TPoint>& hull) {
  int64_t twice = 0;
  for (std::size_t i = 1; i + 1 < hull.size(); ++i)
    twice += IntegerCross(hull[0], hull[i], hull[i + 1]);
  return static_cast<double>(twice) / 2;
}

// FindConvexHull and FindConvexPolygonArea of `points`, whose coordinates
// are small integers, against the reference; `area` is the area that a
// caller measured for the same points another way.
inline void CheckHullAgainstExact(const std::vector<TPoint>& points, double area) {
  const std::vector<TPoint> expected = ExactHull(points);
  const std::vector<TPoint> hull = TPointTools::FindConvexHull(points);
  Check(hull == expected, "the hull is not the exact one (corners only, each once)");
  Check(area == ExactArea(expected), "the hull's area is not the exact one");
}

}  // namespace zavoduzad::fuzz
