#include "report/TWktText.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "geometry/TPointTools.h"
#include "model/TShortestText.h"

namespace zavoduzad {

namespace {

void AppendPoint(std::string& text, const TPoint& point) {
  TShortestText::Append(text, point.X);
  text += ' ';
  TShortestText::Append(text, point.Y);
}

// (sin, cos) of an angle in degrees, exact at the multiples of 90: the
// quarter turns are taken off first, so that an axis along x or y, and the
// corners on it, come out without the noise of sin(pi) (1.2e-16).
TPoint SineAndCosine(double degrees) {
  double turned = std::fmod(degrees, 360.0);
  if (turned < 0) turned += 360;
  const double quarter = std::floor(turned / 90);
  const double radians = (turned - quarter * 90) * (std::numbers::pi / 180);
  const double sine = std::sin(radians);
  const double cosine = std::cos(radians);
  switch (static_cast<int>(quarter) & 3) {
    case 1:
      return {cosine, -sine};
    case 2:
      return {-sine, -cosine};
    case 3:
      return {-cosine, sine};
    default:
      return {sine, cosine};
  }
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
  std::string text;
  const TPoint& centre = ellipse.Centre;
  if (std::isnan(ellipse.Major) || std::isnan(centre.X) || std::isnan(centre.Y)) return text;
  if (!(ellipse.Major > 0)) {
    text = "POINT (";
    AppendPoint(text, centre);
    return text + ')';
  }
  // The major axis points along (sin b, cos b), b the bearing clockwise
  // from +Y; a circle has none and takes +Y.
  const TPoint major = SineAndCosine(std::isnan(ellipse.Bearing) ? 0 : ellipse.Bearing);
  const TPoint minor{-major.Y, major.X};  // a quarter turn counter-clockwise
  auto at = [&](double degrees) {
    const TPoint turn = SineAndCosine(degrees);
    const double along = ellipse.Major * turn.Y;
    const double across = ellipse.Minor * turn.X;
    return TPoint{centre.X + along * major.X + across * minor.X,
                  centre.Y + along * major.Y + across * minor.Y};
  };
  if (!(ellipse.Minor > 0)) {
    text = "LINESTRING (";
    AppendPoint(text, at(0));
    text += ", ";
    AppendPoint(text, at(180));
    return text + ')';
  }
  text = "POLYGON ((";
  const TPoint first = at(0);
  AppendPoint(text, first);
  for (int corner = 1; corner < kEllipseCorners; ++corner) {
    text += ", ";
    AppendPoint(text, at(360.0 * corner / kEllipseCorners));
  }
  text += ", ";
  AppendPoint(text, first);
  return text + "))";
}

}  // namespace zavoduzad
