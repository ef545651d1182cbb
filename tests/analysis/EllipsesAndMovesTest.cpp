#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "TestPatches.h"
#include "analysis/TRunTools.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Equal within `relative` of the expected value; NaN only for NaN.
void ExpectClose(double actual, double expected, double relative, const char* what) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << what << ": " << actual;
    return;
  }
  EXPECT_LE(std::fabs(actual - expected), relative * std::fabs(expected))
      << what << ": " << actual << " (expected " << expected << ")";
}

TEST(MovesTest, DistanceAndBearingOfEachYearsMove) {
  const double big = std::numeric_limits<double>::max();
  struct TCase {
    const char* name;
    TPoint from;
    TPoint to;
    double distance;
    double bearing;  // NaN: none
  };
  const TCase cases[] = {
      {"north", {0, 0}, {0, 2}, 2, 0},
      {"east", {0, 0}, {2, 0}, 2, 90},
      {"south", {1, 1}, {1, -1}, 2, 180},
      {"west", {0, 0}, {-2, 0}, 2, 270},
      // 3-4-5: atan(3 / 4) = 36.869897645844... degrees east of north.
      {"north-east", {0, 0}, {3, 4}, 5, 36.86989764584402},
      // The same to the west: 360 - 36.869897645844.
      {"north-west", {3, -4}, {0, 0}, 5, 323.13010235415598},
      // The bearing of a hair west of north rounds to 360 once turned: 0.
      {"a hair west of north", {0, 0}, {-1e-300, 1}, 1, 0},
      {"no move", {5, 5}, {5, 5}, 0, kNaN},
      {"from nowhere", {kNaN, kNaN}, {1, 1}, kNaN, kNaN},
      {"to infinity", {0, 0}, {std::numeric_limits<double>::infinity(), 0}, kNaN, kNaN},
      // The squares overflow; the hypotenuse does not.
      {"far", {0, 0}, {3e200, 4e200}, 5e200, 36.86989764584402},
      // The differences overflow: the distance lies beyond the doubles, but
      // the bearing is that of (1.5, 2), not the (inf, inf) of 45 degrees.
      {"beyond the doubles",
       {-big / 2, -big},
       {big, big},
       std::numeric_limits<double>::infinity(),
       36.86989764584402},
      {"tiny", {0, 0}, {-3e-310, -4e-310}, 5e-310, 216.86989764584402},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TMoves moves = TRunTools::YearlyMoves({2000, {c.from, c.to}});
    ASSERT_EQ(moves.Distances.size(), 2u);
    EXPECT_TRUE(std::isnan(moves.Distances[0]) && std::isnan(moves.Bearings[0]));
    if (std::isinf(c.distance)) {
      EXPECT_EQ(moves.Distances[1], c.distance);
    } else {
      ExpectClose(moves.Distances[1], c.distance, 1e-15, "distance");
    }
    ExpectClose(moves.Bearings[1], c.bearing, 1e-14, "bearing");
    EXPECT_TRUE(std::isnan(moves.Bearings[1]) ||
                (moves.Bearings[1] >= 0 && moves.Bearings[1] < 360));
  }
}

TEST(MovesTest, MovesFromTheBasePoint) {
  const TPointSeries series{2000, {{kNaN, kNaN}, {1, 1}, {1, 4}, {-3, 1}}};
  const TMoves moves = TRunTools::MovesFrom(series, 1);
  EXPECT_TRUE(std::isnan(moves.Distances[0]) && std::isnan(moves.Bearings[0]));
  EXPECT_EQ(moves.Distances[1], 0);
  EXPECT_TRUE(std::isnan(moves.Bearings[1]));
  EXPECT_EQ(moves.Distances[2], 3);
  EXPECT_EQ(moves.Bearings[2], 0);
  EXPECT_EQ(moves.Distances[3], 4);
  EXPECT_EQ(moves.Bearings[3], 270);
  EXPECT_THROW(TRunTools::MovesFrom(series, 4), TZavoduzadError);
  EXPECT_THROW(TRunTools::MovesFrom(series, -1), TZavoduzadError);
}

// The run of one year of patches at `positions` with `populations`.
TRun OneYearRun(const std::vector<TPoint>& positions, const std::vector<double>& populations) {
  std::ostringstream text;
  text.precision(17);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    text << "p" << i << "," << positions[i].X << "," << positions[i].Y << (i == 0 ? ".KCH" : "")
         << "\n";
  }
  text << "Migration\nPop. ALL\nt\n";
  for (std::size_t i = 0; i < populations.size(); ++i) {
    text << "Pop. " << i + 1 << "\n" << populations[i] << "\n";
  }
  return RunOf(text.str(), 2000);
}

TPoint Scaled(TPoint point, double factor) { return {point.X * factor, point.Y * factor}; }

// The ellipses of hand-made years, whose covariances (population-weighted,
// about the weighted centroid, divided by the sum of the populations) work
// out by hand.
TEST(EllipsesTest, AxesAndBearingOfHandMadeYears) {
  const double root2 = std::sqrt(2.0);
  const double big = std::numeric_limits<double>::max();
  const std::vector<TPoint> cross{{2, 0}, {-2, 0}, {0, 1}, {0, -1}};
  struct TCase {
    const char* name;
    std::vector<TPoint> positions;
    std::vector<double> populations;
    double major;
    double minor;
    double bearing;
    double relative = 4e-16;
  };
  const TCase cases[] = {
      // Variance along X (4 + 4) / 4 = 2, along Y (1 + 1) / 4 = 0.5, no
      // covariance: semi-axes sqrt(2) and sqrt(0.5), the major one east.
      {"cross", cross, {1, 1, 1, 1}, root2, 1 / root2, 90},
      // Offsets (2, 2), (-2, -2), (1, -1), (-1, 1) from (3, 4): variances
      // 10 / 4 = 2.5, covariance 6 / 4 = 1.5, eigenvalues 2.5 +- 1.5 = 4 and
      // 1 along (1, 1) and (1, -1): axes 2 and 1, bearing 45.
      {"turned", {{5, 6}, {1, 2}, {4, 3}, {2, 5}}, {1, 1, 1, 1}, 2, 1, 45},
      // (-3, 4) once and (6, -8) twice: centroid (3, -4), offsets (-6, 8) and
      // (3, -4), on one line along (3, -4); variance (100 + 2 * 25) / 3 = 50
      // along it and 0 across: sqrt(50), 0, bearing atan2(3, -4) = 143.13...
      {"weighted line", {{-3, 4}, {6, -8}}, {1, 2}, std::sqrt(50.0), 0, 143.13010235415598},
      // On the line y = 3x at t (1, 3), t = 0.1, 1 and 2.5 weighing 1, 3
      // and 7, whose centroid no double holds: mean t 103 / 55, variance of t
      // 90 / 121, times |(1, 3)|^2 = 10 along the line: major 30 / 11; the
      // minor axis is still exactly 0, the bearing atan2(1, 3).
      {"line y = 3x",
       {{0.1, 0.3}, {1, 3}, {2.5, 7.5}},
       {1, 3, 7},
       30.0 / 11,
       0,
       18.43494882292201,
       1e-15},
      {"circle", {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}, {1, 1, 1, 1}, 1 / root2, 1 / root2, kNaN},
      {"one patch", {{7, 7}}, {3}, 0, 0, kNaN},
      // 0.1 + 0.2 of 0.1 is not 0.3 of it: the centroid is not the place,
      // but one place is still a point.
      {"one place", {{0.1, 0.1}, {0.1, 0.1}}, {1, 2}, 0, 0, kNaN},
      // A near-circle keeps the difference of its axes: variances a^2 / 2
      // and 1 / 2, a = 1 + 2^-30.
      {"near-circle",
       {{1 + 0x1p-30, 0}, {-1 - 0x1p-30, 0}, {0, 1}, {0, -1}},
       {1, 1, 1, 1},
       (1 + 0x1p-30) / root2,
       1 / root2,
       90},
      // A thin strip keeps its width: variances 1e16 / 2 and 1e-16 / 2,
      // where the mean minus the half-difference would give 0.
      {"thin strip",
       {{1e8, 0}, {-1e8, 0}, {0, 1e-8}, {0, -1e-8}},
       {1, 1, 1, 1},
       1e8 / root2,
       1e-8 / root2,
       90},
      // The cross at the ends of the doubles: the squares overflow or vanish.
      {"huge",
       {Scaled(cross[0], 1e300), Scaled(cross[1], 1e300), Scaled(cross[2], 1e300),
        Scaled(cross[3], 1e300)},
       {1, 1, 1, 1},
       root2 * 1e300,
       1e300 / root2,
       90},
      {"tiny",
       {Scaled(cross[0], 1e-300), Scaled(cross[1], 1e-300), Scaled(cross[2], 1e-300),
        Scaled(cross[3], 1e-300)},
       {1, 1, 1, 1},
       root2 * 1e-300,
       1e-300 / root2,
       90},
      {"huge populations", cross, {1e308, 1e308, 1e308, 1e308}, root2, 1 / root2, 90},
      {"tiny populations", cross, {1e-320, 1e-320, 1e-320, 1e-320}, root2, 1 / root2, 90},
      // Positions further apart than the largest double: offsets of 0.75 of
      // it either way from the centre 0.
      {"wider than the doubles", {{big * 0.75, 0}, {-big * 0.75, 0}}, {1, 1}, big * 0.75, 0, 90},
      // Unoccupied patches weigh nothing, however far.
      {"with empty patches",
       {{2, 0}, {-2, 0}, {0, 1}, {0, -1}, {1e6, 1e6}},
       {1, 1, 1, 1, 0},
       root2,
       1 / root2,
       90},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TEllipse> ellipses =
        TRunTools::YearlyEllipses(OneYearRun(c.positions, c.populations));
    ASSERT_EQ(ellipses.size(), 1u);
    const TEllipse& e = ellipses[0];
    ExpectClose(e.Major, c.major, c.relative, "major");
    if (c.minor == 0) {
      EXPECT_EQ(e.Minor, 0);
    } else {
      ExpectClose(e.Minor, c.minor, c.relative, "minor");
    }
    ExpectClose(e.Bearing, c.bearing, 1e-14, "bearing");
    EXPECT_TRUE(std::isnan(e.Bearing) || (e.Bearing >= 0 && e.Bearing < 180)) << e.Bearing;
  }
}

TEST(EllipsesTest, CentredOnTheWeightedCentroidAndMissingWithoutOccupiedPatch) {
  const TRun run = RunOf(
      "a,2,0.KCH\nb,-2,0\nc,4,2\nMigration\nPop. ALL\nt\nt\nPop. 1\n1\n0\nPop. 2\n3\n0\n"
      "Pop. 3\n0\n0\n",
      2000);
  const std::vector<TEllipse> ellipses = TRunTools::YearlyEllipses(run);
  ASSERT_EQ(ellipses.size(), 2u);
  EXPECT_EQ(ellipses[0].Centre, TRunTools::WeightedCentroids(run).Points[0]);
  EXPECT_EQ(ellipses[0].Centre, (TPoint{-1, 0}));
  // Offsets 3 (once) and -1 (three times): variance (9 + 3) / 4 = 3.
  ExpectClose(ellipses[0].Major, std::sqrt(3.0), 4e-16, "major");
  EXPECT_EQ(ellipses[0].Minor, 0);
  EXPECT_EQ(ellipses[0].Bearing, 90);
  EXPECT_TRUE(std::isnan(ellipses[1].Major) && std::isnan(ellipses[1].Minor) &&
              std::isnan(ellipses[1].Bearing) && std::isnan(ellipses[1].Centre.X));
  EXPECT_THROW(TRunTools::YearlyEllipses(run, TPointSeries{2000, {{0, 0}}}), TZavoduzadError);
}

// A negative population pulls the weighted centroid away from the occupied
// patches but adds nothing to their spread: a (2, 0) and b (-2, 0) hold 1,
// c (100, 0) -1, so the centroid is (2 - 2 - 100) / 1 = -100, and the
// ellipse there has the shape of a and b about their own mean 0: a line of
// variance 4, semi-axes 2 and 0. Alone on one place, a is a point.
TEST(EllipsesTest, NegativePopulationsMoveTheCentreOnly) {
  const TRun run = RunOf(
      "a,2,0.KCH\nb,-2,0\nc,100,0\nMigration\nPop. ALL\nt\nt\nPop. 1\n1\n1\nPop. 2\n1\n0\n"
      "Pop. 3\n-1\n-1\n",
      2000);
  const std::vector<TEllipse> ellipses = TRunTools::YearlyEllipses(run);
  EXPECT_EQ(ellipses[0].Centre, (TPoint{-100, 0}));
  EXPECT_EQ(ellipses[0].Major, 2);
  EXPECT_EQ(ellipses[0].Minor, 0);
  EXPECT_EQ(ellipses[0].Bearing, 90);
  // 2001: a holds 1 and c -1, a total of 0: no centroid, no ellipse.
  EXPECT_TRUE(std::isnan(ellipses[1].Major));
}

}  // namespace
}  // namespace zavoduzad
