#pragma once

#include <vector>

#include "geometry/THullScratch.h"
#include "model/TPoint.h"

namespace zavoduzad {

// Stateless plane geometry over points: the convex hull and the measures that
// turn it into an area.
class TPointTools {
 public:
  TPointTools() = delete;

  // A cheap, monotonic angle measure of the direction from `second` towards
  // `first`, in [0, 360): 0 for growing X, 90 for growing Y, 180 for falling X,
  // 270 for falling Y. Two equal points give 0.
  static double Theta(const TPoint& first, const TPoint& second);

  // The convex hull of `points`: its corners counter-clockwise, each once,
  // from the start point (the first point of the input with the smallest Y).
  // No point in the middle of an edge is listed: where the start point lies
  // inside the bottom edge, the hull starts at that edge's left end instead.
  // Degenerate inputs: no points give an empty hull; equal points give one
  // point; points on one line give the two end points. Points with a NaN
  // coordinate have no position and are ignored. Every turn is judged
  // exactly, at any scale of the coordinates, so the hull is the true convex
  // hull of the given doubles; its points are the input's, unchanged.
  static std::vector<TPoint> FindConvexHull(const std::vector<TPoint>& points);

  // The same hull for points already sorted by X, then Y, with `start` chosen
  // by the caller under the rule above. Lets a caller that keeps its points in
  // that order skip the sort; the result is the same as FindConvexHull's.
  static std::vector<TPoint> FindConvexHullOfSorted(const std::vector<TPoint>& sorted,
                                                    const TPoint& start);

  // The same, with working memory that the caller keeps from hull to hull.
  static std::vector<TPoint> FindConvexHullOfSorted(const std::vector<TPoint>& sorted,
                                                    const TPoint& start, THullScratch& scratch);

  // The mean of the points; NaN coordinates for an empty sequence.
  static TPoint FindCentroid(const std::vector<TPoint>& points);

  // The area of a triangle by Heron's formula. Where rounding leaves Heron's
  // product of nearly collinear corners below 0, the area is 0, never NaN.
  static double Heron(const TPoint& p1, const TPoint& p2, const TPoint& p3);

  // The area of a polygon given as its vertices in order (either
  // direction): the exact area of the given doubles, rounded once to the
  // nearest double. It is measured as the sum of the triangles of the fan
  // around the first vertex, each taken as half the cross product of its two
  // edges from that vertex, without losing a digit, at every shape, however
  // thin, and at every scale: where the extent is very large or very small
  // the cross products are taken in a frame scaled by a power of two, and
  // the result is infinite only when the area itself exceeds the largest
  // double. Below the smallest normal double (about 2.2e-308) it may be off
  // by the last unit. Fewer than three vertices, or vertices that all lie
  // exactly on one line, give exactly 0.
  static double FindConvexPolygonArea(const std::vector<TPoint>& polygon);

  // The area of the intersection of two convex polygons, each given as its
  // corners counter-clockwise, each once, as FindConvexHull gives them.
  // Degenerate cases: a polygon of fewer than three corners (none, a point,
  // a segment) overlaps nothing, and polygons that meet only along an edge
  // or at a point, or not at all, overlap by exactly 0. Where every corner
  // of one lies inside or on the other (nested or identical polygons), the
  // overlap is that one's FindConvexPolygonArea, to the last bit. Otherwise
  // the second polygon clips the first, edge by edge: whether a corner lies
  // inside, on or outside an edge's line is judged exactly, as the hull
  // judges its turns, so the overlap has the true shape; only the points
  // where edges cross are rounded (to a few units in the last place of the
  // two polygons' extent), and the polygon they make is measured as
  // FindConvexPolygonArea measures. The result is never above either
  // polygon's area. A corner with a coordinate that is not finite gives NaN.
  static double FindConvexOverlapArea(const std::vector<TPoint>& first,
                                      const std::vector<TPoint>& second);

  // The polygon whose area FindConvexOverlapArea gives: the corners of the
  // overlap counter-clockwise (one of the two polygons itself, unchanged,
  // where it lies within the other); empty where the polygons share no area
  // or a corner is not finite.
  static std::vector<TPoint> FindConvexOverlap(const std::vector<TPoint>& first,
                                               const std::vector<TPoint>& second);
};

}  // namespace zavoduzad
