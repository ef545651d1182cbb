#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/TPointTools.h"

namespace zavoduzad {
namespace {

using Points = std::vector<TPoint>;

TEST(TPointToolsTest, ThetaGrowsCounterClockwiseFromEast) {
  struct Case {
    TPoint first, second;
    double theta;
  } cases[] = {
      {{1, 0}, {0, 0}, 0},    {{1, 1}, {0, 0}, 45},   {{0, 1}, {0, 0}, 90},
      {{-1, 1}, {0, 0}, 135}, {{-1, 0}, {0, 0}, 180}, {{-1, -1}, {0, 0}, 225},
      {{0, -1}, {0, 0}, 270}, {{1, -1}, {0, 0}, 315}, {{0, 0}, {1, 0}, 180},
      {{3, 3}, {3, 3}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(TPointTools::Theta(c.first, c.second), c.theta)
        << c.first.X << "," << c.first.Y;
  }
}

TEST(TPointToolsTest, HullListsEveryCornerOnceCounterClockwiseFromTheStart) {
  struct Case {
    const char* what;
    Points input;
    Points hull;
  } cases[] = {
      {"no points", {}, {}},
      {"one point", {{3, 4}}, {{3, 4}}},
      {"equal points", {{1, 1}, {1, 1}, {1, 1}}, {{1, 1}}},
      {"two points, rising", {{5, 5}, {0, 0}}, {{0, 0}, {5, 5}}},
      {"two points, east of start", {{0, 0}, {2, 0}}, {{0, 0}, {2, 0}}},
      {"two points, west of start", {{2, 0}, {0, 0}}, {{2, 0}, {0, 0}}},
      {"triangle from its east corner", {{2, 0}, {0, 0}, {1, 1}}, {{2, 0}, {1, 1}, {0, 0}}},
      {"triangle with a point due east of the start",
       {{0, 0}, {2, 0}, {1, 1}},
       {{0, 0}, {2, 0}, {1, 1}}},
      {"square", {{1, 0}, {0, 0}, {1, 1}, {0, 1}}, {{1, 0}, {1, 1}, {0, 1}, {0, 0}}},
      {"points on one line", {{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {2, 2}}},
      {"far point of an edge kept", {{0, 0}, {1, 1}, {2, 2}, {0, 2}}, {{0, 0}, {2, 2}, {0, 2}}},
      {"same, other input order", {{0, 0}, {2, 2}, {1, 1}, {0, 2}}, {{0, 0}, {2, 2}, {0, 2}}},
      {"3x3 grid",
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
       {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
      {"start inside the bottom edge",
       {{1, 0}, {0, 0}, {2, 0}, {1, 2}},
       {{1, 0}, {2, 0}, {1, 2}, {0, 0}}},
      {"start inside a flat line", {{1, 0}, {0, 0}, {2, 0}}, {{1, 0}, {2, 0}, {0, 0}}},
      {"tied lowest points, earliest wins", {{3, 0}, {0, 0}, {1, 3}}, {{3, 0}, {1, 3}, {0, 0}}},
      {"duplicates of corners",
       {{0, 0}, {4, 0}, {0, 0}, {4, 4}, {4, 4}, {0, 4}, {2, 2}},
       {{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
      {"NaN point ignored", {{NAN, 0}, {0, 0}, {1, 1}, {0, NAN}}, {{0, 0}, {1, 1}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TPointTools::FindConvexHull(c.input), c.hull) << c.what;
  }
}

double Cross(const TPoint& o, const TPoint& a, const TPoint& b) {
  return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

double ShoelaceArea(const Points& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const TPoint& a = polygon[i];
    const TPoint& b = polygon[(i + 1) % polygon.size()];
    twice += a.X * b.Y - b.X * a.Y;
  }
  return std::fabs(twice) / 2;
}

// Random points on a small integer grid, so that collinear points, shared
// rows and columns and duplicates are common: the hull must contain every
// point, turn left at every corner and start at the first lowest point.
TEST(TPointToolsTest, HullOfRandomGridPointsIsTheTrueConvexHull) {
  std::mt19937 random(7);
  for (int round = 0; round < 500; ++round) {
    Points points(1 + random() % 12);
    for (TPoint& p : points) p = {double(random() % 5), double(random() % 5)};
    const Points hull = TPointTools::FindConvexHull(points);

    TPoint start = points[0];
    for (const TPoint& p : points) {
      if (p.Y < start.Y) start = p;
    }
    ASSERT_FALSE(hull.empty());
    EXPECT_EQ(hull[0], start);
    const std::size_t n = hull.size();
    for (const TPoint& p : points) {
      for (std::size_t i = 0; i < n && n > 2; ++i) {
        EXPECT_GE(Cross(hull[i], hull[(i + 1) % n], p), 0) << "point outside the hull";
      }
    }
    for (std::size_t i = 1; i < n && n > 2; ++i) {  // the start may sit inside an edge
      EXPECT_GT(Cross(hull[i - 1], hull[i], hull[(i + 1) % n]), 0) << "not a corner";
    }
    EXPECT_NEAR(TPointTools::FindConvexPolygonArea(hull), ShoelaceArea(hull), 1e-9);
  }
}

TEST(TPointToolsTest, MeasuresOfPointsAndTriangles) {
  EXPECT_EQ((TPoint{0, 0}).Distance({3, 4}), 5);
  EXPECT_EQ((TPoint{3, 4}).Distance({0, 0}), 5);
  EXPECT_EQ((TPoint{3, 4}).Distance({3, 4}), 0);

  EXPECT_EQ(TPointTools::FindCentroid({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), (TPoint{1, 1}));
  EXPECT_EQ(TPointTools::FindCentroid({{1, 1}, {1, 1}, {4, 1}}), (TPoint{2, 1}));
  EXPECT_TRUE(std::isnan(TPointTools::FindCentroid({}).X));

  EXPECT_DOUBLE_EQ(TPointTools::Heron({0, 0}, {4, 0}, {0, 3}), 6);
  EXPECT_DOUBLE_EQ(TPointTools::Heron({0, 3}, {0, 0}, {4, 0}), 6);
}

// Two points, or points on one line, enclose nothing: their area is exactly
// 0, although Heron's formula on such needle triangles leaves rounding noise,
// positive or negative (which would make NaN).
TEST(TPointToolsTest, DegenerateShapesHaveAreaZero) {
  EXPECT_EQ(TPointTools::Heron({0.1, 0.1}, {0.3, 0.3}, {0.7, 0.7}), 0);
  EXPECT_EQ(TPointTools::FindConvexPolygonArea({}), 0);
  EXPECT_EQ(TPointTools::FindConvexPolygonArea({{5, 5}}), 0);
  for (int i = 1; i < 200; ++i) {
    const double d = 0.1 * i;
    const Points shapes[] = {
        {{d, 3 * d}, {7 * d, 19 * d}},
        {{3 * d, 0.1}, {d, 0.1}, {7 * d, 0.1}},  // start inside the flat line
        {{d, d}, {2 * d, 2 * d}, {3 * d, 3 * d}, {7 * d, 7 * d}},
    };
    for (const Points& points : shapes) {
      EXPECT_EQ(TPointTools::FindConvexPolygonArea(TPointTools::FindConvexHull(points)), 0) << d;
    }
  }
}

TEST(TPointToolsTest, PolygonAreaInEitherDirection) {
  const Points square{{1, 0}, {1, 1}, {0, 1}, {0, 0}};
  const Points reversed{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  EXPECT_NEAR(TPointTools::FindConvexPolygonArea(square), 1, 1e-15);
  EXPECT_NEAR(TPointTools::FindConvexPolygonArea(reversed), 1, 1e-15);
  EXPECT_NEAR(TPointTools::FindConvexPolygonArea({{2, 0}, {1, 1}, {0, 0}}), 1, 1e-15);
}

}  // namespace
}  // namespace zavoduzad
