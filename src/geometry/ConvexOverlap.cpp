#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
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

// The frame of the box around the given points.
TPlaneFrame FrameOf(std::initializer_list<TPoint> points) {
  TBox box;
  for (const TPoint& p : points) box.Add(p);
  return TPlaneFrame::ForBox(box.MinX, box.MaxX, box.MinY, box.MaxY);
}

// The sign of the side of the line from `from` to `to` on which `p` lies:
// 1 left (inside a counter-clockwise polygon), 0 on it, -1 right; exact.
// `frame` is that of both polygons. Where it is not scaled, it judges every
// test, as the hull's frame judges its turns; where it is, each test takes
// the frame of its own three points, since in a frame scaled down to a vast
// extent the differences between near points would shrink so far that
// their products vanish below the smallest double.
int SideOf(const TPlaneFrame& frame, const TPoint& from, const TPoint& to, const TPoint& p) {
  const double orientation = frame.IsScaled()
                                 ? FrameOf({from, to, p}).Orientation<true>(from, to, p)
                                 : frame.Orientation<false>(from, to, p);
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

// The distance of `p` from the line from `from` to `to`, times the length
// of that segment: the size of the cross product, in long double, whose
// wider exponent (where the platform has one) holds every product of two
// differences of doubles, neither overflowing nor vanishing; its sign is
// SideOf's business.
long double Distance(const TPoint& from, const TPoint& to, const TPoint& p) {
  using TLong = long double;
  const TLong ax = TLong{to.X} - TLong{from.X};
  const TLong ay = TLong{to.Y} - TLong{from.Y};
  const TLong bx = TLong{p.X} - TLong{from.X};
  const TLong by = TLong{p.Y} - TLong{from.Y};
  return std::fabs(ax * by - ay * bx);
}

// The point where the segment from `s` to `e` crosses a line that they lie
// strictly on either side of, `fromS` and `fromE` their distances from it
// (in any one measure). It is measured from the nearer end, whose share of
// the way is the smaller: from the farther one, a share near 1 would cancel
// the digits of a long segment. It is kept within the segment's box,
// whatever the rounding.
TPoint Crossing(const TPoint& s, const TPoint& e, long double fromS, long double fromE) {
  const long double sum = fromS + fromE;
  const bool fromStart = fromS <= fromE;
  const TPoint& near = fromStart ? s : e;
  const TPoint& far = fromStart ? e : s;
  const double t =
      sum > 0 && std::isfinite(sum) ? static_cast<double>((fromStart ? fromS : fromE) / sum) : 0.5;
  const auto between = [t](double a, double b) {
    const long double at = static_cast<long double>(a) +
                           t * (static_cast<long double>(b) - static_cast<long double>(a));
    return std::clamp(static_cast<double>(at), std::min(a, b), std::max(a, b));
  };
  return {between(near.X, far.X), between(near.Y, far.Y)};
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
      out.push_back(Crossing(s, e, Distance(from, to, s), Distance(from, to, e)));
    }
  }
}

}  // namespace

std::vector<TPoint> TPointTools::FindConvexOverlap(const std::vector<TPoint>& first,
                                                   const std::vector<TPoint>& second) {
  if (first.size() < 3 || second.size() < 3 || !AllFinite(first) || !AllFinite(second)) return {};
  const TBox a = BoxOf(first);
  const TBox b = BoxOf(second);
  // Boxes apart, or meeting only along a side: no area in common.
  if (a.MaxX <= b.MinX || b.MaxX <= a.MinX || a.MaxY <= b.MinY || b.MaxY <= a.MinY) return {};
  const TPlaneFrame frame = TPlaneFrame::ForBox(std::min(a.MinX, b.MinX), std::max(a.MaxX, b.MaxX),
                                                std::min(a.MinY, b.MinY), std::max(a.MaxY, b.MaxY));
  if (EdgeSeparates(first, second, frame) || EdgeSeparates(second, first, frame)) return {};
  if (LiesWithin(first, second, frame)) return first;
  if (LiesWithin(second, first, frame)) return second;
  std::vector<TPoint> clipped = first;
  std::vector<TPoint> next;
  for (std::size_t i = 0; i < second.size() && clipped.size() >= 3; ++i) {
    ClipByEdge(clipped, second[i], second[(i + 1) % second.size()], frame, next);
    std::swap(clipped, next);
  }
  if (clipped.size() < 3) return {};
  return clipped;
}

double TPointTools::FindConvexOverlapArea(const std::vector<TPoint>& first,
                                          const std::vector<TPoint>& second) {
  if (first.size() < 3 || second.size() < 3) return 0.0;
  if (!AllFinite(first) || !AllFinite(second)) return std::numeric_limits<double>::quiet_NaN();
  const std::vector<TPoint> overlap = FindConvexOverlap(first, second);
  if (overlap.empty()) return 0.0;
  return std::min({FindConvexPolygonArea(overlap), FindConvexPolygonArea(first),
                   FindConvexPolygonArea(second)});
}

}  // namespace zavoduzad
