#pragma once

#include <string>
#include <vector>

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
};

}  // namespace zavoduzad
