#pragma once

#include <string>
#include <vector>

#include "model/TEllipse.h"
#include "model/TPoint.h"

namespace zavoduzad {

// A year's minimum convex polygon as Well-Known Text, the form in which GIS
// (sf, shapely, GDAL) reads shapes from a table cell. Every coordinate is
// written in the shortest form that reads back to the same double.
class TWktText {
 public:
  TWktText() = delete;

  // `hull`: corners as TRunTools::YearlyMcpHulls gives them. No corner gives
  // the empty text; one gives "POINT (x y)"; corners that enclose no area
  // (two points, or all on one line) give "LINESTRING (x y, x y)" of the two
  // ends, in the hull's order; any other hull gives "POLYGON ((x y, ...))"
  // with the corners in the hull's order and the first repeated at the end.
  static std::string OfHull(const std::vector<TPoint>& hull);

  // The corners of an ellipse's polygon: one every 5 degrees, enough that
  // the polygon's area is that of the ellipse within 0.13 %.
  static constexpr int kEllipseCorners = 72;

  // `ellipse` as TRunTools::YearlyEllipses gives it, in the forms of OfHull:
  // the empty text for a year without one; "POINT (x y)" of the centre when
  // both axes are 0; "LINESTRING (x y, x y)" of the ends of the major axis
  // when the minor one is 0; otherwise "POLYGON ((x y, ...))" of
  // kEllipseCorners corners, counter-clockwise from the end of the major
  // axis that its bearing points to, the first repeated at the end.
  static std::string OfEllipse(const TEllipse& ellipse);
};

}  // namespace zavoduzad
