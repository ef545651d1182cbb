/*
 * Tests TCentroidTools' range-shift functions on small point series built with SeriesOf. These are
 * yearly shifts, shifts against a base position, differences of two series, differences from A's
 * initial point, and the proportional forms of these. Each check compares the year-keyed map of
 * points that a call returns. The last test runs every call through FailureOf, so an expected
 * message of "" asserts that the call returns normally.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <string>

#include "TestPoints.h"
#include "analysis/TCentroidTools.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

using Points = std::map<int32_t, TPoint>;

// The expected coordinate where a nonzero shift is divided by a zero difference.
const double kInfinity = std::numeric_limits<double>::infinity();

// The message of the failure that `operation` raises; empty if none.
std::string FailureOf(const std::function<void()>& operation) {
  // Only TZavoduzadError is caught here; any other exception escapes and fails the test instead of
  // becoming a message.
  try {
    operation();
  } catch (const TZavoduzadError& error) {
    return error.what();
  }
  return "";
}

// Three consecutive years shared by several tests; its positions are 0 to 2.
const TCentroids kS = SeriesOf({{2000, {0, 0}}, {2001, {1, 2}}, {2002, {4, 2}}});

TEST(RangeShiftsTest, ShiftsOfOneSeries) {
  // Each shift is keyed by the later year, so the first year gets none: 2001 gives (1,2)-(0,0) =
  // (1,2) and 2002 gives (4,2)-(1,2) = (3,0).
  EXPECT_EQ(TCentroidTools::GetYearlyRangeCoordShifts(kS).Points(),
            (Points{{2001, {1, 2}}, {2002, {3, 0}}}));  // later minus earlier
  // With fewer than two years there is no pair to subtract, so the result is empty rather than an
  // error.
  EXPECT_EQ(TCentroidTools::GetYearlyRangeCoordShifts(SeriesOf({{2000, {5, 5}}})).Size(), 0u);
  EXPECT_EQ(TCentroidTools::GetYearlyRangeCoordShifts(TCentroids()).Size(), 0u);

  // The base is a position in the series, not a year. Years before it are left out, and the base
  // year itself maps to (0,0); for base 0, 2001 gives (0,0)-(1,2) = (-1,-2).
  struct Case {
    int32_t base;
    Points expected;  // base minus later
  } cases[] = {
      {0, {{2000, {0, 0}}, {2001, {-1, -2}}, {2002, {-4, -2}}}},
      {1, {{2001, {0, 0}}, {2002, {-3, 0}}}},
      {2, {{2002, {0, 0}}}},
  };
  for (const Case& c : cases) {
    const TCentroids shifts = TCentroidTools::GetRangeCoordShifts(kS, c.base);
    EXPECT_EQ(shifts.Points(), c.expected) << c.base;
    // The shifted series comes back without a label.
    EXPECT_EQ(shifts.Label(), "");
  }
}

// Only A's years are read, so B's 1999 is ignored: 2000 gives (5,1)-(2,3) = (3,-2) and 2001 gives
// (7,7)-(7,10) = (0,-3).
TEST(RangeShiftsTest, DiffsAreAMinusBOverTheYearsOfA) {
  const TCentroids a = SeriesOf({{2000, {5, 1}}, {2001, {7, 7}}});
  const TCentroids b = SeriesOf({{1999, {9, 9}}, {2000, {2, 3}}, {2001, {7, 10}}});
  EXPECT_EQ(TCentroidTools::GetDiffs(a, b).Points(), (Points{{2000, {3, -2}}, {2001, {0, -3}}}));
  EXPECT_EQ(TCentroidTools::GetDiffs(kS, kS).Points(),
            (Points{{2000, {0, 0}}, {2001, {0, 0}}, {2002, {0, 0}}}));
}

// Positions count B's years, and A is read only at the year of position first-1, or of position 0
// when first is 0. So A's missing 2002 never matters: first 2 takes A's 2001 (30,40), and 2002
// gives (30,40)-(3,3) = (27,37).
TEST(RangeShiftsTest, DiffInitialStartsAtThePositionBeforeTheFirst) {
  const TCentroids a = SeriesOf({{2000, {10, 20}}, {2001, {30, 40}}, {2003, {0, 0}}});
  const TCentroids b = SeriesOf({{2000, {1, 1}}, {2001, {2, 2}}, {2002, {3, 3}}, {2003, {4, 4}}});
  struct Case {
    int32_t first;
    Points expected;  // A's initial point minus B
  } cases[] = {
      {0, {{2000, {9, 19}}, {2001, {8, 18}}, {2002, {7, 17}}, {2003, {6, 16}}}},
      {1, {{2001, {8, 18}}, {2002, {7, 17}}, {2003, {6, 16}}}},
      {2, {{2002, {27, 37}}, {2003, {26, 36}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TCentroidTools::GetDiffInitial(a, b, c.first).Points(), c.expected) << c.first;
  }
  // With first equal to B's size (four years), A is still read at B's position 3, but no year
  // follows it.
  EXPECT_EQ(TCentroidTools::GetDiffInitial(b, b, 4).Size(), 0u);  // reads b's 2003 only
  // An empty B accepts only position 0 and gives an empty result, not an error.
  EXPECT_EQ(TCentroidTools::GetDiffInitial(a, TCentroids(), 0).Size(), 0u);
}

TEST(RangeShiftsTest, PercentOfTheInitialDifference) {
  // With A's initial point at the origin, D = -B: (-2, 4), (-3, 2), (1, 4).
  const TCentroids a = SeriesOf({{2000, {0, 0}}});
  const TCentroids b = SeriesOf({{2000, {2, -4}}, {2001, {3, -2}}, {2002, {-1, -4}}});
  EXPECT_EQ(TCentroidTools::GetPropInitialRangeCoordShifts(a, b, 0).Points(),
            (Points{{2000, {0, 0}}, {2001, {50, 50}}, {2002, {50, 0}}}));
  // First position 3 equals B's year count, so no year follows and the result is empty.
  EXPECT_EQ(TCentroidTools::GetPropInitialRangeCoordShifts(b, b, 3).Size(), 0u);
  // Divided first, then times 100: 33.33333333333333, not 33.333333333333336.
  const TCentroids thirds = SeriesOf({{2000, {-3, 3}}, {2001, {-4, 4}}});
  EXPECT_EQ(TCentroidTools::GetPropInitialRangeCoordShifts(a, thirds, 0).GetCoords(2001).X,
            33.33333333333333);

  // A zero first difference in X: 0 / 0, then 1 / 0; Y as usual.
  const TCentroids level = SeriesOf({{2000, {0, 2}}, {2001, {1, 1}}});
  const TCentroids percents = TCentroidTools::GetPropInitialRangeCoordShifts(a, level, 0);
  EXPECT_TRUE(std::isnan(percents.GetCoords(2000).X));
  // The numerator 1 is positive, so the quotient is positive infinity.
  EXPECT_EQ(percents.GetCoords(2001), (TPoint{kInfinity, 50}));
}

TEST(RangeShiftsTest, YearlyShiftOfBAsPercentOfTheDifference) {
  const TCentroids a = SeriesOf({{2000, {0, 0}}, {2001, {7, -3}}});
  const TCentroids b = SeriesOf({{2000, {2, 0}}, {2001, {3, -1}}});
  // B moves by (1, -1) into 2001, where A - B is (4, -2).
  EXPECT_EQ(TCentroidTools::GetPropYearlyRangeCoordShifts(a, b).Points(),
            (Points{{2001, {25, 50}}}));
  // No difference: the IEEE quotient, signed.
  const TCentroids same = TCentroidTools::GetPropYearlyRangeCoordShifts(b, b);
  // With A equal to B every difference is 0, and B's shift (1,-1) divides into (+inf, -inf).
  EXPECT_EQ(same.GetCoords(2001), (TPoint{kInfinity, -kInfinity}));
  // Divided first, then times 100.
  const TCentroids thirds = SeriesOf({{2000, {0, 0}}, {2001, {6, 0}}});
  // In 2001, A - B is (6,0)-(3,-1) = (3,1), and B's X shift of 1 divides into a third of it.
  EXPECT_EQ(TCentroidTools::GetPropYearlyRangeCoordShifts(thirds, b).GetCoords(2001).X,
            33.33333333333333);
  const TCentroids single = SeriesOf({{2000, {1, 1}}});
  // A single year has no yearly shift, so the result is empty.
  EXPECT_EQ(TCentroidTools::GetPropYearlyRangeCoordShifts(single, single).Size(), 0u);
}

// Range messages give base positions as 0 to size-1 but first positions as 0 to size; an empty
// series has its own message for a base. Cases expecting "" pin down which missing years are
// tolerated: a gap for a base shift, B's extra years for diffs, and A lacking only B's first year
// for proportional yearly shifts.
TEST(RangeShiftsTest, FailuresAndTheirMessages) {
  const std::string missing = "Year does not exist.";
  const TCentroids gap = SeriesOf({{2000, {0, 0}}, {2001, {1, 1}}, {2003, {3, 3}}});
  const TCentroids full =
      SeriesOf({{2000, {0, 0}}, {2001, {1, 1}}, {2002, {2, 2}}, {2003, {3, 3}}});
  const TCentroids late = SeriesOf({{2001, {1, 1}}, {2002, {2, 2}}});
  const TCentroids early = SeriesOf({{2000, {0, 0}}, {2001, {1, 1}}});
  const TCentroids only2001 = SeriesOf({{2001, {5, 5}}});
  const TCentroids empty;
  using T = TCentroidTools;
  struct Case {
    const char* what;
    std::function<void()> operation;
    std::string message;
  } cases[] = {
      {"yearly over a gap", [&] { T::GetYearlyRangeCoordShifts(gap); }, missing},
      {"base over a gap", [&] { T::GetRangeCoordShifts(gap, 0); }, ""},
      {"base below 0", [&] { T::GetRangeCoordShifts(kS, -1); },
       "Base position -1 is outside the positions 0 to 2"},
      {"base past the end", [&] { T::GetRangeCoordShifts(kS, 3); },
       "Base position 3 is outside the positions 0 to 2"},
      {"base in an empty series", [&] { T::GetRangeCoordShifts(empty, 0); },
       "Base position 0 given for a series without years"},
      {"diffs, B lacks a year of A", [&] { T::GetDiffs(full, gap); }, missing},
      {"diffs, A lacks a year of B", [&] { T::GetDiffs(gap, full); }, ""},
      {"initial year missing in A", [&] { T::GetDiffInitial(late, full, 1); }, missing},
      {"initial year missing, nothing follows", [&] { T::GetDiffInitial(late, full, 4); }, missing},
      {"first below 0", [&] { T::GetDiffInitial(full, full, -1); },
       "First position -1 is outside the positions 0 to 4"},
      {"first past the end", [&] { T::GetDiffInitial(full, full, 5); },
       "First position 5 is outside the positions 0 to 4"},
      {"first past an empty B", [&] { T::GetDiffInitial(full, empty, 1); },
       "First position 1 is outside the positions 0 to 0"},
      {"proportional initial", [&] { T::GetPropInitialRangeCoordShifts(late, full, 0); }, missing},
      {"proportional initial, position", [&] { T::GetPropInitialRangeCoordShifts(full, full, 5); },
       "First position 5 is outside the positions 0 to 4"},
      {"proportional yearly, B lacks a year of A",
       [&] { T::GetPropYearlyRangeCoordShifts(full, gap); }, missing},
      {"proportional yearly, B has a gap", [&] { T::GetPropYearlyRangeCoordShifts(only2001, gap); },
       missing},
      {"proportional yearly, A lacks a year of B",
       [&] { T::GetPropYearlyRangeCoordShifts(late, full); }, missing},
      {"proportional yearly, A lacks B's first year only",
       [&] { T::GetPropYearlyRangeCoordShifts(only2001, early); }, ""},
  };
  // The `what` text names the case in the failure output.
  for (const Case& c : cases) EXPECT_EQ(FailureOf(c.operation), c.message) << c.what;
}

}  // namespace
}  // namespace zavoduzad
