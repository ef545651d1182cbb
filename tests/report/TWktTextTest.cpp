// The shapes of a year's MCP as Well-Known Text, and text cells in the table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "report/TWktText.h"

namespace zavoduzad {
namespace {

TEST(TWktTextTest, EachKindOfHull) {
  struct TCase {
    std::vector<TPoint> Hull;
    std::string Text;
  };
  const TCase cases[] = {
      {{}, ""},
      {{{1.5, -2}}, "POINT (1.5 -2)"},
      {{{0, 0}, {3, 4}}, "LINESTRING (0 0, 3 4)"},
      {{{3, 4}, {0, 0}}, "LINESTRING (3 4, 0 0)"},
      // Points of a line with one between its ends, or three corners whose
      // area is below the smallest double: the two ends, in the given order.
      {{{5, 0}, {10, 0}, {0, 0}}, "LINESTRING (10 0, 0 0)"},
      {{{1e-200, 0}, {3e-200, 0}, {2e-200, 1e-200}}, "LINESTRING (1e-200 0, 3e-200 0)"},
      {{{0, 0}, {4, 0}, {0, 3}}, "POLYGON ((0 0, 4 0, 0 3, 0 0))"},
      // Every digit that reads back to the same double, and no more.
      {{{0.1, 1.0 / 3}, {1e21, -0.0}, {2.5e-8, 7e5}},
       "POLYGON ((0.1 0.3333333333333333, 1e+21 -0, 2.5e-08 7e+05, 0.1 0.3333333333333333))"},
  };
  for (const TCase& c : cases) EXPECT_EQ(TWktText::OfHull(c.Hull), c.Text);
}

// An ellipse without axes is its centre, one without a minor axis the major
// axis from end to end, a missing one no text.
TEST(TWktTextTest, EllipsesWithoutArea) {
  EXPECT_EQ(TWktText::OfEllipse(TEllipse()), "");
  EXPECT_EQ(TWktText::OfEllipse({{1.5, -2}, 0, 0, TEllipse::kMissing}), "POINT (1.5 -2)");
  // Major axis 5 towards the bearing 90 (east) of the centre (1, 1).
  EXPECT_EQ(TWktText::OfEllipse({{1, 1}, 5, 0, 90}), "LINESTRING (6 1, -4 1)");
}

// The polygon's 72 corners lie on the ellipse, the first at the end of the
// major axis, counter-clockwise, the ring closed; its area is that of the
// ellipse less 0.127 % (72 / (2 pi) sin(5 degrees) of it).
TEST(TWktTextTest, EllipseAsAPolygonOfItsCorners) {
  // Major axis 2 towards the bearing 45 (north-east), minor 1, around (3, 4).
  const TEllipse ellipse{{3, 4}, 2, 1, 45};
  const std::string text = TWktText::OfEllipse(ellipse);
  ASSERT_EQ(text.rfind("POLYGON ((", 0), 0u) << text;
  std::istringstream corners(text.substr(10, text.size() - 12));
  std::vector<TPoint> ring;
  for (std::string corner; std::getline(corners, corner, ',');) {
    std::istringstream numbers(corner);
    TPoint point;
    numbers >> point.X >> point.Y;
    ring.push_back(point);
  }
  ASSERT_EQ(ring.size(), static_cast<std::size_t>(TWktText::kEllipseCorners) + 1);
  EXPECT_EQ(ring.front(), ring.back());
  const double half = std::sqrt(0.5);
  EXPECT_NEAR(ring[0].X, 3 + 2 * half, 1e-15);
  EXPECT_NEAR(ring[0].Y, 4 + 2 * half, 1e-15);
  double twiceArea = 0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    // In the ellipse's own axes every corner satisfies (u / 2)^2 + v^2 = 1.
    const double x = ring[i].X - 3;
    const double y = ring[i].Y - 4;
    const double u = (x + y) * half;
    const double v = (y - x) * half;
    EXPECT_NEAR(u * u / 4 + v * v, 1, 1e-14) << i;
    twiceArea += ring[i].X * ring[i + 1].Y - ring[i + 1].X * ring[i].Y;
  }
  EXPECT_GT(twiceArea, 0);  // counter-clockwise
  const double expected =
      2 * std::numbers::pi * 72 / (2 * std::numbers::pi) * std::sin(2 * std::numbers::pi / 72);
  EXPECT_NEAR(twiceArea / 2, expected, 1e-12);
  EXPECT_NEAR(twiceArea / 2 / (2 * std::numbers::pi), 0.99873, 1e-5);
}

}  // namespace
}  // namespace zavoduzad
