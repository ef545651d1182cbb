/*
 * Tests TCentroidTools' smoothers on plain series of doubles. Moving averages return one mean per
 * full window and refuse windows below one with an exact message. Exponential smoothing keeps the
 * first value and then steps a fraction alpha of the way toward each next value.
 */
#include <gtest/gtest.h>

#include "analysis/TCentroidTools.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {
namespace {

using Series = std::vector<double>;

TEST(SeriesSmoothingTest, MovingAverageMeansEveryFullWindow) {
  const Series series{10, 20, 30, 40};
  struct Case {
    int32_t window;
    Series means;
  } cases[] = {{1, {10, 20, 30, 40}}, {2, {15, 25, 35}}, {3, {20, 30}}, {4, {25}}, {5, {}}};
  for (const Case& c : cases) {
    EXPECT_EQ(TCentroidTools::MovingAverageSmoothing(series, c.window), c.means) << c.window;
  }
  EXPECT_EQ(TCentroidTools::MovingAverageSmoothing({1, 2}, 2), Series{1.5});  // not integer
  EXPECT_TRUE(TCentroidTools::MovingAverageSmoothing({}, 1).empty());
}

TEST(SeriesSmoothingTest, MovingAverageRefusesWindowsBelowOne) {
  for (int32_t window : {0, -1}) {
    try {
      TCentroidTools::MovingAverageSmoothing({1, 2, 3}, window);
      // Reached only if no exception was thrown.
      FAIL() << window;
    } catch (const TZavoduzadError& error) {
      EXPECT_EQ(std::string(error.what()),
                "Moving average window must be at least 1, not " + std::to_string(window));
    }
  }
}

TEST(SeriesSmoothingTest, ExponentialSmoothingStepsTowardsEachValue) {
  const Series series{10, 20, 30, 40};
  // Each step adds alpha times the gap to the next value: 10, then 10+0.5*10 = 15, then 15+0.5*15
  // = 22.5, then 22.5+0.5*17.5 = 31.25.
  EXPECT_EQ(TCentroidTools::ExponentialSmoothing(series, 0.5), (Series{10, 15, 22.5, 31.25}));
  EXPECT_EQ(TCentroidTools::ExponentialSmoothing(series, 1), series);
  EXPECT_EQ(TCentroidTools::ExponentialSmoothing(series, 0), (Series{10, 10, 10, 10}));
  // Alpha is not limited to 0..1: at 2 each step overshoots, 10+2*10 = 30, 30+2*0 = 30, 30+2*10 =
  // 50.
  EXPECT_EQ(TCentroidTools::ExponentialSmoothing(series, 2), (Series{10, 30, 30, 50}));
  EXPECT_EQ(TCentroidTools::ExponentialSmoothing({7}, 0.3), Series{7});
  EXPECT_TRUE(TCentroidTools::ExponentialSmoothing(Series{}, 0.5).empty());
}

}  // namespace
}  // namespace zavoduzad
