#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <thread>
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
      // Corners only: a start point inside the bottom edge gives way to the
      // edge's left end.
      {"start inside the bottom edge", {{1, 0}, {0, 0}, {2, 0}, {1, 2}}, {{0, 0}, {2, 0}, {1, 2}}},
      {"start inside the bottom edge, a corner right of it",
       {{1, 0}, {0, 0}, {3, 0}, {3, 1}, {1, 2}},
       {{0, 0}, {3, 0}, {3, 1}, {1, 2}}},
      {"start inside the bottom edge, named again",
       {{1, 0}, {3, 1}, {1, 0}, {0, 0}, {3, 0}, {1, 2}, {1, 0}},
       {{0, 0}, {3, 0}, {3, 1}, {1, 2}}},
      {"start inside a flat line", {{1, 0}, {0, 0}, {2, 0}}, {{0, 0}, {2, 0}}},
      {"start inside a flat line, given from the right",
       {{2, 0}, {1, 0}, {0, 0}, {1, 0}},
       {{2, 0}, {0, 0}}},
      {"points inside every edge",
       {{2, 0}, {0, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 4}, {3, 4}, {0, 4}, {0, 3}, {1, 1}},
       {{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
      {"collinear run up a slanted edge",
       {{0, 0}, {6, 0}, {5, 1}, {4, 2}, {3, 3}, {2, 4}, {1, 5}, {0, 6}},
       {{0, 0}, {6, 0}, {0, 6}}},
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

// An exact reference for small sets of doubles that are multiples of 2^-56
// in [0, 64): scaled by 2^56 they are integers below 2^62, whose cross
// products fit a 128-bit integer.
__extension__ using Int128 = __int128;

Int128 Scaled56(double value) { return static_cast<Int128>(std::ldexp(value, 56)); }

Int128 ExactCross(const TPoint& o, const TPoint& a, const TPoint& b) {
  return (Scaled56(a.X) - Scaled56(o.X)) * (Scaled56(b.Y) - Scaled56(o.Y)) -
         (Scaled56(a.Y) - Scaled56(o.Y)) * (Scaled56(b.X) - Scaled56(o.X));
}

bool LowerThenLeft(const TPoint& a, const TPoint& b) {
  return a.Y < b.Y || (a.Y == b.Y && a.X < b.X);
}

// The corners of the exact convex hull of `points`, by the plain monotone
// chain with exact turns, counter-clockwise from the lowest corner furthest
// left.
Points ExactHull(Points points) {
  std::sort(points.begin(), points.end(), [](const TPoint& a, const TPoint& b) {
    return a.X < b.X || (a.X == b.X && a.Y < b.Y);
  });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 2) return points;
  Points hull;
  for (int pass = 0; pass < 2; ++pass) {
    const std::size_t base = hull.size();
    for (const TPoint& p : points) {
      while (hull.size() >= base + 2 && ExactCross(hull[hull.size() - 2], hull.back(), p) <= 0) {
        hull.pop_back();
      }
      hull.push_back(p);
    }
    hull.pop_back();
    std::reverse(points.begin(), points.end());
  }
  std::rotate(hull.begin(), std::min_element(hull.begin(), hull.end(), LowerThenLeft), hull.end());
  return hull;
}

// Twice the area of `polygon`, scaled by 2^112: the shoelace around its
// first corner.
Int128 ExactTwiceArea(const Points& polygon) {
  Int128 twice = 0;
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
    twice += ExactCross(polygon[0], polygon[i], polygon[i + 1]);
  }
  return twice;
}

// The area from ExactTwiceArea rounded once: converting the integer rounds
// once to the nearest double, and the scaling by a power of two is exact.
double RoundedArea(Int128 twice) { return std::ldexp(static_cast<double>(twice), -113); }

// Random small sets compared with the exact reference, corner by corner and
// to the last bit of the area. On integer grids collinear points, shared
// rows and columns and duplicates are common (on the larger grid the
// extremes along the diagonals, through which the points are sorted out
// before the chains, differ from those along the axes), and the exact area
// is a double; with coordinates of 53 random bits the area must be the exact
// one rounded once. The hull starts at the first lowest point of the input
// where that is a corner, otherwise at the bottom edge's left end.
TEST(TPointToolsTest, HullAndAreaOfRandomSetsAreTheExactOnes) {
  std::mt19937_64 random(7);
  for (int round = 0; round < 3000; ++round) {
    const int kind = round % 3;
    Points points(1 + random() % (kind == 1 ? 300 : 12));
    for (TPoint& p : points) {
      if (kind == 2) {
        p = {std::ldexp(double(random() >> 11), -49), std::ldexp(double(random() >> 11), -49)};
      } else {
        const unsigned side = kind == 0 ? 5 : 40;
        p = {double(random() % side), double(random() % side)};
      }
    }
    Points expected = ExactHull(points);
    TPoint start = points[0];
    for (const TPoint& p : points) {
      if (p.Y < start.Y) start = p;
    }
    const auto corner = std::find(expected.begin(), expected.end(), start);
    if (corner != expected.end()) std::rotate(expected.begin(), corner, expected.end());

    const Points hull = TPointTools::FindConvexHull(points);
    ASSERT_EQ(hull, expected) << "round " << round;
    EXPECT_EQ(TPointTools::FindConvexPolygonArea(hull), RoundedArea(ExactTwiceArea(expected)))
        << "round " << round;
  }
}

// Where X + Y or X - Y overflows, the points found along the diagonals are
// only near the hull: the hull loses no corner.
TEST(TPointToolsTest, HullOfPointsWhoseSumsOverflowKeepsEveryCorner) {
  const double big = 1.5e308;
  Points points = {{0, 0}, {big, big}, {-big, big}, {big / 2, -big / 3}, {-big, -big}, {big, -big}};
  for (int i = -4; i <= 4; ++i) points.push_back({big / 5 * i, big / 7 * i});
  const Points hull = TPointTools::FindConvexHull(points);
  EXPECT_EQ(hull, (Points{{-big, -big}, {big, -big}, {big, big}, {-big, big}}));
}

// One scratch kept from hull to hull, through hulls larger and smaller than
// the last, gives each hull as fresh memory does.
TEST(TPointToolsTest, ScratchKeptFromHullToHullChangesNoHull) {
  std::mt19937 random(11);
  THullScratch scratch;
  for (std::size_t size : {500u, 3u, 40u, 1u, 2000u, 7u, 2000u}) {
    Points points(size);
    for (TPoint& p : points) p = {double(random() % 1000), double(random() % 1000)};
    TPoint start = points[0];
    for (const TPoint& p : points) {
      if (p.Y < start.Y) start = p;
    }
    Points sorted = points;
    std::sort(sorted.begin(), sorted.end(), [](const TPoint& a, const TPoint& b) {
      return a.X < b.X || (a.X == b.X && a.Y < b.Y);
    });
    EXPECT_EQ(TPointTools::FindConvexHullOfSorted(sorted, start, scratch),
              TPointTools::FindConvexHull(points))
        << size << " points";
  }
}

// Threads that take hulls and end, round after round, as the yearly analyses'
// threads do: nothing a hull leaves behind may harm the end of its thread.
// (Memory kept per thread once made the Windows build free memory that was
// no longer there when such a thread ended.)
TEST(TPointToolsTest, HullsOnThreadsThatEndAreTheSameAsOnOne) {
  Points points;
  for (int i = 0; i < 300; ++i) {
    const double angle = 0.02 * i;
    points.push_back({std::cos(angle) * 1000, std::sin(angle) * 1000});
  }
  const Points expected = TPointTools::FindConvexHull(points);
  for (int round = 0; round < 2000; ++round) {
    std::vector<Points> hulls(7);
    std::vector<std::thread> threads;
    for (Points& hull : hulls) {
      threads.emplace_back([&points, &hull] { hull = TPointTools::FindConvexHull(points); });
    }
    for (std::thread& thread : threads) thread.join();
    for (const Points& hull : hulls) ASSERT_EQ(hull, expected) << "round " << round;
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

Points Scaled(const Points& points, int exponent) {
  Points scaled;
  for (const TPoint& p : points)
    scaled.push_back({std::ldexp(p.X, exponent), std::ldexp(p.Y, exponent)});
  return scaled;
}

double HullArea(const Points& points) {
  return TPointTools::FindConvexPolygonArea(TPointTools::FindConvexHull(points));
}

// Thin shapes, as patches along a river or a coast make them, and plain ones.
// Every expected area is that of the given doubles, rounded once: measuring
// the fan's triangles by the cross products of their edges from the centre,
// taken exactly, keeps every digit however thin the shape.
TEST(TPointToolsTest, AreaOfThinAndPlainShapesIsExact) {
  struct Case {
    const char* what;
    Points points;
    double area;
  } cases[] = {
      {"square 10 x 10", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {3, 4}}, 100},
      {"square 20 x 20 off the origin", {{-10, 0}, {10, 0}, {10, 20}, {-10, 20}}, 400},
      {"triangle 4 x 3", {{4, 0}, {0, 0}, {0, 3}}, 6},
      // Integer corners whose mean no double holds: a fan around it rounds.
      {"quadrilateral with a patch inside its bottom edge",
       {{1, 0}, {0, 0}, {3, 0}, {3, 1}, {1, 2}},
       4},
      {"integer pentagon", {{15, 1}, {19, 4}, {6, 17}, {2, 9}, {9, 3}}, 124.5},
      // Areas halfway between two doubles round to the even one.
      {"tie below 2^52 + 1", {{0, 0}, {3, 0}, {0, 3002399751580331}}, 0x1p52},
      {"tie above 2^52 + 1", {{0, 0}, {5, 0}, {0, 1801439850948199}}, 0x1p52 + 2},
      {"strip 100 km x 1 m", {{0, 0}, {1e5, 0}, {1e5, 1}, {0, 1}}, 1e5},
      {"strip 100 km x 1 m at map coordinates",
       {{5e5, 4e6}, {6e5, 4e6}, {6e5, 4e6 + 1}, {5e5, 4e6 + 1}},
       1e5},
      {"strip 1000 km x 1 cm", {{0, 0}, {1e6, 0}, {1e6, 0.01}, {0, 0.01}}, 1e6 * 0.01},
      {"parallelogram 1e9 x 1", {{0, 0}, {1e9, 1e9}, {1e9, 1e9 + 1}, {0, 1}}, 1e9},
      {"parallelogram 1e9 x 1, on its side", {{0, 0}, {1, 0}, {1e9 + 1, 1e9}, {1e9, 1e9}}, 1e9},
      {"triangle 1e8 x 1", {{0, 0}, {1e8, 0}, {3e7, 1}}, 5e7},
      {"diagonal strip 3e8 x 1", {{0, 0}, {1, 0}, {1e8 + 1, 3e8}, {1e8, 3e8}}, 3e8},
      {"needle triangle along a diagonal",
       {{0, 0}, {1e12, 1e12 + 1}, {1e12 + 1, 1e12}},
       1e12 + 0.5},
      // Far thinner than the rounding of their length: the products of the
      // fan cancel to the last of their digits and beyond.
      {"sliver as long as the doubles reach", {{0, -1}, {1e27, 1.7e308}, {0, 0}}, 5e26},
      {"hair 1e300 long, 1e-300 wide", {{0, 0}, {1, 1e300}, {0, 1}}, 0.5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HullArea(c.points), c.area) << c.what;
    Points reversed = TPointTools::FindConvexHull(c.points);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(TPointTools::FindConvexPolygonArea(reversed), c.area) << c.what << ", reversed";
  }
}

// Points meant to lie on one line, whose doubles do not quite: their hull is
// a needle of area about 1e-14, which measures right only when every turn of
// the hull is judged exactly and the area keeps every digit.
TEST(TPointToolsTest, AreaOfPointsNearlyOnALineIsThatOfTheirExactHull) {
  Points points;
  for (int i = 0; i < 50; ++i) points.push_back({0.1 * i, 0.3 * i});
  const double exact = RoundedArea(ExactTwiceArea(ExactHull(points)));
  ASSERT_GT(exact, 0);
  EXPECT_DOUBLE_EQ(HullArea(points), exact);

  Points longer;
  for (int i = 0; i < 1000; ++i) longer.push_back({0.1 * i, 0.3 * i});
  const double area = HullArea(longer);
  EXPECT_GT(area, 1e-12);
  EXPECT_LT(area, 1e-11);  // 7e-6 when the needle's area is lost to rounding
}

// Only the extent of a shape matters, not its scale: scaling by a power of
// two is exact, so the area must scale with it exactly, from an extent of
// 1e-300 to 1e300, until the area itself leaves the doubles (below the
// smallest one it is 0, above the largest inf). The hull keeps its corners.
TEST(TPointToolsTest, AreaAndHullAreExactAtEveryScale) {
  struct Shape {
    const char* what;
    Points points;
    Points hull;
    double area;
  } shapes[] = {
      {"square with an inner point",
       {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 2}, {1.5, 0}},
       {{0, 0}, {3, 0}, {3, 3}, {0, 3}},
       9},
      {"triangle", {{0, 0}, {4, 0}, {1, 3}}, {{0, 0}, {4, 0}, {1, 3}}, 6},
      {"strip 2^40 x 1",
       {{0, 0}, {0x1p40, 0}, {0x1p40, 1}, {0, 1}, {5, 0.5}},
       {{0, 0}, {0x1p40, 0}, {0x1p40, 1}, {0, 1}},
       0x1p40},
      {"points nearly on a line",
       {{0, 0}, {0x1p30, 0x1p30 + 1}, {0x1p31, 0x1p31 + 1}},
       {{0, 0}, {0x1p31, 0x1p31 + 1}, {0x1p30, 0x1p30 + 1}},
       0x1p29},
  };
  for (const Shape& shape : shapes) {
    for (int exponent = -1000; exponent <= 950; exponent += 25) {
      const double area = std::ldexp(shape.area, 2 * exponent);
      EXPECT_EQ(HullArea(Scaled(shape.points, exponent)), area)
          << shape.what << " times 2^" << exponent;
      EXPECT_EQ(TPointTools::FindConvexHull(Scaled(shape.points, exponent)),
                Scaled(shape.hull, exponent))
          << shape.what << " times 2^" << exponent;
    }
  }
  // Decimal extents: the exact area of the rounded corners, next to the
  // product of the rounded sides.
  for (double extent : {1e-300, 1e-200, 1e-100, 2.5e-81, 1e-10, 1e10, 2.3e77, 1.34e154, 1e300}) {
    const double side = extent / 2;
    const Points rectangle{{0, 0}, {extent, 0}, {extent, side}, {0, side}};
    EXPECT_EQ(HullArea(rectangle), extent * side) << extent;
  }
}

TEST(TPointToolsTest, SmallShapeFarFromTheOriginIsExact) {
  struct Case {
    const char* what;
    TPoint offset;
    double unit;
  } cases[] = {
      {"1e10 away", {1e10, -1e10}, 1},
      {"2^-420 away, unit 2^-450", {0x1p-420, 0x1p-420}, 0x1p-450},
      {"2^530 away, unit 2^500", {-0x1p530, 0x1p530}, 0x1p500},
  };
  const Points shape{{0, 0}, {4, 0}, {4, 1}, {1, 3}, {2, 1}};  // area 7.5
  for (const Case& c : cases) {
    Points points;
    for (const TPoint& p : shape) {
      points.push_back({c.offset.X + p.X * c.unit, c.offset.Y + p.Y * c.unit});
    }
    EXPECT_EQ(HullArea(points), 7.5 * c.unit * c.unit) << c.what;
  }
}

TEST(TPointToolsTest, AreaOverflowsOnlyWhenItLeavesTheDoubles) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double huge = 0x1.8p1023;  // 1.5 * 2^1023, about 1.35e308
  struct Case {
    const char* what;
    Points points;
    double area;
  } cases[] = {
      {"square of side 1e200", {{0, 0}, {1e200, 0}, {1e200, 1e200}, {0, 1e200}}, kInf},
      {"square over the whole plane",
       {{-huge, -huge}, {huge, -huge}, {huge, huge}, {-huge, huge}},
       kInf},
      {"strip across the whole X axis, 2^-100 wide",
       {{-huge, 0}, {huge, 0}, {huge, 0x1p-100}, {-huge, 0x1p-100}},
       0x1.8p924},
      {"square of side 2^511", {{0, 0}, {0x1p511, 0}, {0x1p511, 0x1p511}, {0, 0x1p511}}, 0x1p1022},
  };
  for (const Case& c : cases) EXPECT_EQ(HullArea(c.points), c.area) << c.what;
}

// Truly collinear points enclose nothing at every scale: exactly 0, as the
// hull's exact turns say; a hair off the line they do enclose something.
TEST(TPointToolsTest, CollinearPointsHaveAreaZeroAtEveryScale) {
  for (int exponent : {-1060, -600, 0, 600, 1000}) {
    const Points line = Scaled({{0, 0}, {1, 3}, {2, 6}, {5, 15}}, exponent);
    EXPECT_EQ(TPointTools::FindConvexPolygonArea(line), 0) << exponent;
    const Points flat = Scaled({{3, 1}, {1, 1}, {7, 1}}, exponent);
    EXPECT_EQ(HullArea(flat), 0) << exponent;
  }
  const Points offLine{{0, 0}, {1, 3}, {2, 6 + 0x1p-50}};
  EXPECT_GT(TPointTools::FindConvexPolygonArea(offLine), 0);
}

}  // namespace
}  // namespace zavoduzad
