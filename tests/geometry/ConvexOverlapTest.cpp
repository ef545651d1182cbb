#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/TPointTools.h"

namespace zavoduzad {
namespace {

using Points = std::vector<TPoint>;

Points Hull(const Points& points) { return TPointTools::FindConvexHull(points); }

Points Square(double left, double bottom, double side) {
  return Hull(
      {{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}});
}

Points Scaled(const Points& polygon, double factor, double shift = 0) {
  Points scaled;
  for (const TPoint& p : polygon) scaled.push_back({p.X * factor + shift, p.Y * factor + shift});
  return scaled;
}

// Each case in both orders: the overlap does not depend on which polygon
// clips the other.
TEST(ConvexOverlapTest, OverlapOfTheBasicCases) {
  const Points square = Square(0, 0, 4);
  struct Case {
    const char* what;
    Points other;
    double overlap;
  } cases[] = {
      {"identical", square, 16},
      {"disjoint", Square(10, 10, 4), 0},
      {"apart, but the boxes overlap", Hull({{3, 6}, {6, 3}, {6, 6}}), 0},
      {"nested: a triangle inside", Hull({{1, 1}, {3, 1}, {1, 3}}), 2},
      {"nested: a triangle on two of the sides", Hull({{0, 0}, {4, 0}, {0, 4}}), 8},
      {"nested: a square around", Square(-1, -1, 6), 16},
      {"touching along an edge", Square(4, 0, 4), 0},
      {"touching along part of an edge", Square(4, 1, 2), 0},
      {"touching at a corner", Square(4, 4, 4), 0},
      {"a corner touching an edge", Hull({{4, 2}, {6, 0}, {6, 4}}), 0},
      {"crossing squares", Square(2, 2, 4), 4},
      // Every corner of each outside the other: an octagon, 16 less four
      // corner triangles of legs 1, half a unit each.
      {"a diamond across the corners", Hull({{2, -1}, {5, 2}, {2, 5}, {-1, 2}}), 14},
      {"a strip through the middle", Hull({{-1, 1}, {5, 1}, {5, 2}, {-1, 2}}), 4},
      {"degenerate: a point inside", {{2, 2}}, 0},
      {"degenerate: a segment across", Hull({{-1, 2}, {5, 2}}), 0},
      {"degenerate: nothing", {}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TPointTools::FindConvexOverlapArea(square, c.other), c.overlap) << c.what;
    EXPECT_EQ(TPointTools::FindConvexOverlapArea(c.other, square), c.overlap) << c.what;
  }
}

// Scaling by a power of two is exact, so the overlap scales exactly too,
// from near the smallest normal doubles to near the largest; a shift far
// from the origin leaves the differences exact.
TEST(ConvexOverlapTest, OverlapIsTheSameAtEveryScale) {
  const Points square = Square(0, 0, 4);
  const Points diamond = Hull({{2, -1}, {5, 2}, {2, 5}, {-1, 2}});
  for (const int exponent : {-500, -100, 0, 100, 500}) {
    const double factor = std::ldexp(1.0, exponent);
    EXPECT_EQ(TPointTools::FindConvexOverlapArea(Scaled(square, factor), Scaled(diamond, factor)),
              14 * factor * factor)
        << exponent;
  }
  EXPECT_EQ(TPointTools::FindConvexOverlapArea(Scaled(square, 1, 1e15), Scaled(diamond, 1, 1e15)),
            14);
}

TEST(ConvexOverlapTest, CornerThatIsNoNumberGivesNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(
      std::isnan(TPointTools::FindConvexOverlapArea(Square(0, 0, 4), {{0, 0}, {inf, 0}, {0, 1}})));
  EXPECT_TRUE(
      std::isnan(TPointTools::FindConvexOverlapArea({{0, 0}, {1, nan}, {0, 1}}, Square(0, 0, 4))));
}

// Random hulls of a few points: the overlap lies between 0 and either area,
// does not depend on the order, and a hull overlaps itself by its area.
TEST(ConvexOverlapTest, OverlapStaysWithinBothAreas) {
  std::mt19937 random(22);
  std::uniform_real_distribution<double> coordinate(-10, 10);
  for (int trial = 0; trial < 2000; ++trial) {
    Points a;
    Points b;
    for (int i = 0; i < 6; ++i) {
      a.push_back({coordinate(random), coordinate(random)});
      b.push_back({coordinate(random) + 5, coordinate(random)});
    }
    a = Hull(a);
    b = Hull(b);
    const double areaA = TPointTools::FindConvexPolygonArea(a);
    const double areaB = TPointTools::FindConvexPolygonArea(b);
    const double overlap = TPointTools::FindConvexOverlapArea(a, b);
    EXPECT_GE(overlap, 0);
    EXPECT_LE(overlap, std::min(areaA, areaB));
    EXPECT_NEAR(TPointTools::FindConvexOverlapArea(b, a), overlap, 1e-12 * (areaA + areaB));
    EXPECT_EQ(TPointTools::FindConvexOverlapArea(a, a), areaA);
  }
}

}  // namespace
}  // namespace zavoduzad
