#include "report/TWktText.h"

#include <algorithm>
#include <cstddef>

#include "geometry/TPointTools.h"
#include "model/TShortestText.h"
#include "report/EllipseCorners.h"

namespace zavoduzad {

namespace {

void AppendPoint(std::string& text, const TPoint& point) {
  TShortestText::Append(text, point.X);
  text += ' ';
  TShortestText::Append(text, point.Y);
}

bool LessByXThenY(const TPoint& a, const TPoint& b) {
  return a.X < b.X || (a.X == b.X && a.Y < b.Y);
}

}  // namespace

std::string TWktText::OfHull(const std::vector<TPoint>& hull) {
  std::string text;
  if (hull.empty()) return text;
  if (hull.size() == 1) {
    text = "POINT (";
    AppendPoint(text, hull.front());
    return text + ')';
  }
  // A polygon exactly when the table gives it an area, so that a reader
  // measures what mcp_area says.
  if (hull.size() >= 3 && TPointTools::FindConvexPolygonArea(hull) > 0) {
    text = "POLYGON ((";
    for (const TPoint& corner : hull) {
      AppendPoint(text, corner);
      text += ", ";
    }
    AppendPoint(text, hull.front());
    return text + "))";
  }
  // Two corners, or three or more whose area is below the smallest double:
  // a line, whose ends are the first and the last in order of X, then Y.
  std::size_t low = 0;
  std::size_t high = 0;
  for (std::size_t i = 1; i < hull.size(); ++i) {
    if (LessByXThenY(hull[i], hull[low])) low = i;
    if (LessByXThenY(hull[high], hull[i])) high = i;
  }
  text = "LINESTRING (";
  AppendPoint(text, hull[std::min(low, high)]);
  text += ", ";
  AppendPoint(text, hull[std::max(low, high)]);
  return text + ')';
}

std::string TWktText::OfEllipse(const TEllipse& ellipse) {
  const std::vector<TPoint> corners = EllipseCorners(ellipse, kEllipseCorners);
  std::string text;
  if (corners.empty()) return text;
  if (corners.size() == 1) {
    text = "POINT (";
    AppendPoint(text, corners[0]);
    return text + ')';
  }
  text = corners.size() == 2 ? "LINESTRING (" : "POLYGON ((";
  for (const TPoint& corner : corners) {
    AppendPoint(text, corner);
    text += ", ";
  }
  if (corners.size() == 2) {
    text.resize(text.size() - 2);
    return text + ')';
  }
  AppendPoint(text, corners[0]);
  return text + "))";
}

}  // namespace zavoduzad
