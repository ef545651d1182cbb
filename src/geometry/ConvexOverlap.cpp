#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "geometry/TPlaneFrame.h"
#include "geometry/TPointTools.h"

namespace zavoduzad {

namespace {

struct TBox {
  double MinX = std::numeric_limits<double>::infinity();
  double MaxX = -std::numeric_limits<double>::infinity();
  double MinY = std::numeric_limits<double>::infinity();
  double MaxY = -std::numeric_limits<double>::infinity();

  void Add(const TPoint& p) {
    MinX = std::min(MinX, p.X);
    MaxX = std::max(MaxX, p.X);
    MinY = std::min(MinY, p.Y);
    MaxY = std::max(MaxY, p.Y);
  }
};

TBox BoxOf(const std::vector<TPoint>& polygon) {
  TBox box;
  for (const TPoint& p : polygon) box.Add(p);
  return box;
}

bool AllFinite(const std::vector<TPoint>& polygon) {
  return std::all_of(polygon.begin(), polygon.end(),
                     [](const TPoint& p) { return std::isfinite(p.X) && std::isfinite(p.Y); });
}

// The sign of the side of the line from `from` to `to` on which `p` lies:
// 1 left (inside a counter-clockwise polygon), 0 on it, -1 right; exact.
int SideOf(const TPlaneFrame& frame, const TPoint& from, const TPoint& to, const TPoint& p) {
  const double orientation = frame.Orientation<true>(from, to, p);
  return (orientation > 0) - (orientation < 0);
}

// Whether every corner of `inner` lies inside or on the convex `outer`.
bool LiesWithin(const std::vector<TPoint>& inner, const std::vector<TPoint>& outer,
                const TPlaneFrame& frame) {
  for (std::size_t i = 0; i < outer.size(); ++i) {
    const TPoint& from = outer[i];
    const TPoint& to = outer[(i + 1) % outer.size()];
    for (const TPoint& p : inner) {
      if (SideOf(frame, from, to, p) < 0) return false;
    }
  }
  return true;
}

// Whether an edge of `first` has all of `second` on its outer side or on
// its line: then the two share no area (the separating axis of convex
// polygons), judged exactly, so that polygons that only touch give 0 and
// not the sliver that rounded crossing points could leave.
bool EdgeSeparates(const std::vector<TPoint>& first, const std::vector<TPoint>& second,
                   const TPlaneFrame& frame) {
  for (std::size_t i = 0; i < first.size(); ++i) {
    const TPoint& from = first[i];
    const TPoint& to = first[(i + 1) % first.size()];
    if (std::all_of(second.begin(), second.end(),
                    [&](const TPoint& p) { return SideOf(frame, from, to, p) <= 0; })) {
      return true;
    }
  }
  return false;
}

// The point where the segment from `s` to `e` crosses a line that they lie
// strictly on either side of, `fromS` and `fromE` their distances from it
// (in any one measure). It is kept within the segment's box, whatever the
// rounding.
TPoint Crossing(const TPoint& s, const TPoint& e, double fromS, double fromE) {
  const double sum = fromS + fromE;
  const double t = sum > 0 && std::isfinite(sum) ? fromS / sum : 0.5;
  const auto between = [t](double a, double b) {
    const double difference = b - a;
    const double at = std::isfinite(difference) ? a + t * difference
                                                : a * (1 - t) + b * t;  // a span past the doubles
    return std::clamp(at, std::min(a, b), std::max(a, b));
  };
  return {between(s.X, e.X), between(s.Y, e.Y)};
}

// `polygon` cut to the left of the line from `from` to `to` (Sutherland and
// Hodgman's step), into `out`.
void ClipByEdge(const std::vector<TPoint>& polygon, const TPoint& from, const TPoint& to,
                const TPlaneFrame& frame, std::vector<TPoint>& out) {
  out.clear();
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const TPoint& s = polygon[i];
    const TPoint& e = polygon[(i + 1) % polygon.size()];
    const int sideS = SideOf(frame, from, to, s);
    const int sideE = SideOf(frame, from, to, e);
    if (sideS >= 0) out.push_back(s);
    if (sideS * sideE < 0) {
      out.push_back(
          Crossing(s, e, std::fabs(frame.Cross(from, to, s)), std::fabs(frame.Cross(from, to, e))));
    }
  }
}

}  // namespace

double TPointTools::FindConvexOverlapArea(const std::vector<TPoint>& first,
                                          const std::vector<TPoint>& second) {
  if (first.size() < 3 || second.size() < 3) return 0.0;
  if (!AllFinite(first) || !AllFinite(second)) return std::numeric_limits<double>::quiet_NaN();
  const TBox a = BoxOf(first);
  const TBox b = BoxOf(second);
  // Boxes apart, or meeting only along a side: no area in common.
  if (a.MaxX <= b.MinX || b.MaxX <= a.MinX || a.MaxY <= b.MinY || b.MaxY <= a.MinY) return 0.0;
  const TPlaneFrame frame = TPlaneFrame::ForBox(std::min(a.MinX, b.MinX), std::max(a.MaxX, b.MaxX),
                                                std::min(a.MinY, b.MinY), std::max(a.MaxY, b.MaxY));
  if (EdgeSeparates(first, second, frame) || EdgeSeparates(second, first, frame)) return 0.0;
  const double firstArea = FindConvexPolygonArea(first);
  const double secondArea = FindConvexPolygonArea(second);
  if (LiesWithin(first, second, frame)) return firstArea;
  if (LiesWithin(second, first, frame)) return secondArea;
  std::vector<TPoint> clipped = first;
  std::vector<TPoint> next;
  for (std::size_t i = 0; i < second.size() && clipped.size() >= 3; ++i) {
    ClipByEdge(clipped, second[i], second[(i + 1) % second.size()], frame, next);
    std::swap(clipped, next);
  }
  if (clipped.size() < 3) return 0.0;
  return std::min({FindConvexPolygonArea(clipped), firstArea, secondArea});
}

}  // namespace zavoduzad
