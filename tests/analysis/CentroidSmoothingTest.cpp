/*
 * Checks the smoothing functions of TCentroidTools on series built by SeriesOf: median and
 * moving-average windows over consecutive points, and exponential smoothing. It also checks how
 * each treats gaps in the years, NaN coordinates, windows below one and empty series. Every
 * smoothed series comes back with an empty label.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "TestPoints.h"
#include "analysis/TCentroidTools.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

using Points = std::map<int32_t, TPoint>;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Years 2001 to 2005 with X = 1, 9, 2, 8, 3; Y runs the other way.
const Points kZigzag = {
    {2001, {1, 50}}, {2002, {9, 40}}, {2003, {2, 30}}, {2004, {8, 20}}, {2005, {3, 10}}};

// A window of w points is written under its middle year, the earlier one for even w. With window
// 3, the 2003 point takes X from 9, 2, 8, so the median is 8 and the mean 19/3. Window 4 at 2002
// sorts X to 1, 2, 8, 9, giving median 2 and mean 5. A window longer than the five years gives
// nothing.
TEST(CentroidSmoothingTest, WindowsCoverTheirCentreYears) {
  const TCentroids series = SeriesOf(kZigzag);
  struct Case {
    int32_t window;
    Points median;
    Points mean;
  } cases[] = {
      {1, kZigzag, kZigzag},
      {3,
       {{2002, {2, 40}}, {2003, {8, 30}}, {2004, {3, 20}}},
       {{2002, {4, 40}}, {2003, {19.0 / 3, 30}}, {2004, {13.0 / 3, 20}}}},
      // Even windows: the earlier middle position, the lower middle value.
      {4, {{2002, {2, 30}}, {2003, {3, 20}}}, {{2002, {5, 35}}, {2003, {5.5, 25}}}},
      {5, {{2003, {3, 30}}}, {{2003, {23.0 / 5, 30}}}},
      {6, {}, {}},
  };
  for (const Case& c : cases) {
    const TCentroids median = TCentroidTools::MedianSmoothing(series, c.window);
    const TCentroids mean = TCentroidTools::MovingAverage(series, c.window);
    EXPECT_EQ(median.Points(), c.median) << c.window;
    EXPECT_EQ(mean.Points(), c.mean) << c.window;
    EXPECT_EQ(median.Label(), "");
    EXPECT_EQ(mean.Label(), "");
  }
}

// The X values 5, 9, 0 and the Y values 0, 9, 5 each have median 5, so the result (5, 5) is none
// of the input points.
TEST(CentroidSmoothingTest, MedianTakesEachCoordinateApart) {
  // Median X comes from 2001, median Y from 2003.
  const TCentroids series = SeriesOf({{2001, {5, 0}}, {2002, {9, 9}}, {2003, {0, 5}}});
  EXPECT_EQ(TCentroidTools::MedianSmoothing(series, 3).Points(), (Points{{2002, {5, 5}}}));
}

// Windows count points, not years. The 1991 pair of window 2 includes 1995, giving (10 + 20) / 2 =
// 15. Exponential smoothing at 1995 steps from 5 by half of 15, to 12.5.
TEST(CentroidSmoothingTest, GapsInTheYearsGoUnnoticed) {
  const TCentroids series = SeriesOf({{1990, {0, 0}}, {1991, {10, 2}}, {1995, {20, 4}}});
  EXPECT_EQ(TCentroidTools::MovingAverage(series, 2).Points(),
            (Points{{1990, {5, 1}}, {1991, {15, 3}}}));
  EXPECT_EQ(TCentroidTools::MedianSmoothing(series, 3).Points(), (Points{{1991, {10, 2}}}));
  EXPECT_EQ(TCentroidTools::ExponentialSmoothing(series, 0.5).Points(),
            (Points{{1990, {0, 0}}, {1991, {5, 1}}, {1995, {12.5, 2.5}}}));
}

TEST(CentroidSmoothingTest, NaNMakesItsWindowsCoordinateNaN) {
  // The NaN years with nothing to average that centroid series carry.
  const TCentroids series =
      SeriesOf({{2001, {1, 1}}, {2002, {kNaN, 2}}, {2003, {3, 3}}, {2004, {4, 4}}});
  // Both windows of two that include 2002 have a NaN X, for the median as for the mean, so the
  // median does not pass over the NaN.
  for (const TCentroids& smoothed :
       {TCentroidTools::MedianSmoothing(series, 2), TCentroidTools::MovingAverage(series, 2)}) {
    // ASSERT stops the case before GetCoords is asked for a year that the result lacks.
    ASSERT_EQ(smoothed.GetYearList(), (std::vector<int32_t>{2001, 2002, 2003}));
    EXPECT_TRUE(std::isnan(smoothed.GetCoords(2001).X));
    EXPECT_TRUE(std::isnan(smoothed.GetCoords(2002).X));
  }
  // Windows without the NaN, and the other coordinate, are unaffected.
  EXPECT_EQ(TCentroidTools::MedianSmoothing(series, 2).GetCoords(2003).X, 3);
  EXPECT_EQ(TCentroidTools::MovingAverage(series, 2).GetCoords(2003).X, 3.5);
  EXPECT_EQ(TCentroidTools::MedianSmoothing(series, 2).GetCoords(2002).Y, 2);
  EXPECT_EQ(TCentroidTools::MovingAverage(series, 2).GetCoords(2002).Y, 2.5);
}

TEST(CentroidSmoothingTest, WindowsBelowOneAreRefused) {
  const TCentroids series = SeriesOf(kZigzag);
  for (int32_t window : {0, -3}) {
    const std::string suffix = " window must be at least 1, not " + std::to_string(window);
    try {
      TCentroidTools::MedianSmoothing(series, window);
      // Reached only when no exception is thrown, so an accepted window fails the case.
      FAIL() << window;
    } catch (const TZavoduzadError& error) {
      EXPECT_EQ(std::string(error.what()), "Median smoothing" + suffix);
    }
    try {
      TCentroidTools::MovingAverage(series, window);
      FAIL() << window;
    } catch (const TZavoduzadError& error) {
      EXPECT_EQ(std::string(error.what()), "Moving average" + suffix);
    }
  }
}

TEST(CentroidSmoothingTest, EmptySeriesGiveEmptyResults) {
  // A default-built series holds no points. Even window 1 then gives an empty result, not an
  // error.
  const TCentroids empty;
  EXPECT_EQ(TCentroidTools::MedianSmoothing(empty, 1).Size(), 0u);
  EXPECT_EQ(TCentroidTools::MovingAverage(empty, 1).Size(), 0u);
  EXPECT_EQ(TCentroidTools::ExponentialSmoothing(empty, 0.5).Size(), 0u);
}

TEST(CentroidSmoothingTest, ExponentialSmoothingStepsFromThePreviousValue) {
  const TCentroids series = SeriesOf({{1, {0, 4}}, {2, {10, 4}}, {3, {10, 8}}});
  // With alpha 2 each step overshoots: X goes 0, then 0 + 10 * 2 = 20, then 20 + (10 - 20) * 2 =
  // 0, and Y ends at 4 + 4 * 2 = 12. The first point is kept as given for every alpha.
  struct Case {
    double alpha;
    Points expected;
  } cases[] = {
      {0.5, {{1, {0, 4}}, {2, {5, 4}}, {3, {7.5, 6}}}},
      {1, {{1, {0, 4}}, {2, {10, 4}}, {3, {10, 8}}}},
      {0, {{1, {0, 4}}, {2, {0, 4}}, {3, {0, 4}}}},
      {2, {{1, {0, 4}}, {2, {20, 4}}, {3, {0, 12}}}},  // overshoot is not refused
  };
  for (const Case& c : cases) {
    const TCentroids smoothed = TCentroidTools::ExponentialSmoothing(series, c.alpha);
    EXPECT_EQ(smoothed.Points(), c.expected) << c.alpha;
    EXPECT_EQ(smoothed.Label(), "");
  }
  // previous + (P - previous) * alpha keeps a constant series exact, where
  // alpha * P + (1 - alpha) * previous would drift to 0.09999999999999999.
  const TCentroids constant = SeriesOf({{1, {0.1, 0.1}}, {2, {0.1, 0.1}}});
  EXPECT_EQ(TCentroidTools::ExponentialSmoothing(constant, 0.3).GetCoords(2), (TPoint{0.1, 0.1}));
}

}  // namespace
}  // namespace zavoduzad
