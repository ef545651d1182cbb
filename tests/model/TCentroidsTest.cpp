/*
 * Checks TCentroids, a labelled series that holds one point per year: its label, its year list in
 * ascending order, the lookup of a year's point and the replacement of a stored point.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TestPoints.h"
#include "model/TCentroids.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

TEST(TCentroidsTest, NewSeriesHasItsLabelAndNoYears) {
  const TCentroids series("north");
  EXPECT_EQ(series.Label(), "north");
  EXPECT_TRUE(series.GetYearList().empty());
  EXPECT_FALSE(series.YearExists(0));
  // A default series has an empty label.
  EXPECT_EQ(TCentroids().Label(), "");
}

TEST(TCentroidsTest, YearsAreListedAscendingWhateverTheirSign) {
  TCentroids series;
  // Each point's x is its own year, so a lookup shows which year it came from.
  for (int32_t year : {1999, 1997, 2003, 0, -4}) series.SetCoords(year, {1.0 * year, 2.0});
  EXPECT_EQ(series.GetYearList(), (std::vector<int32_t>{-4, 0, 1997, 1999, 2003}));
  EXPECT_TRUE(series.YearExists(0));
  EXPECT_TRUE(series.YearExists(-4));
  EXPECT_FALSE(series.YearExists(1998));
  EXPECT_EQ(series.GetCoords(-4), (TPoint{-4, 2}));
}

TEST(TCentroidsTest, GetCoordsOfAMissingYearFailsWithFullStop) {
  TCentroids series;
  series.SetCoords(2000, {1, 2});
  try {
    // The message of this failure ends in a full stop, while TPatch's does not.
    series.GetCoords(2001);
    FAIL() << "no failure";
  } catch (const TZavoduzadError& error) {
    EXPECT_EQ(std::string(error.what()), "Year does not exist.");
  }
  // The failed lookup adds no year.
  EXPECT_EQ(series.GetYearList(), std::vector<int32_t>{2000});
}

TEST(TCentroidsTest, SetCoordsReplacesThePointOfAStoredYear) {
  TCentroids series;
  series.SetCoords(2000, {1, 2});
  series.SetCoords(2000, {3, 4});
  EXPECT_EQ(series.Size(), 1u);
  EXPECT_EQ(series.GetCoords(2000), (TPoint{3, 4}));
}

}  // namespace
}  // namespace zavoduzad
