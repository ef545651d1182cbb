/*
 * Checks TPatch, a named and tagged point that holds populations by year: year order, the first
 * and last year bounds, a failed lookup, and the three ways to copy a patch. A patch without years
 * reports FirstYear 99999999 and LastYear 0. Once a year is stored, both bounds come from the
 * stored years alone.
 */
#include <gtest/gtest.h>

#include "model/TPatch.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {
namespace {

TEST(TPatchTest, NewPatchHoldsNoYear) {
  const TPatch patch("North", "", 1.5, -2.0);
  EXPECT_EQ(patch.Name(), "North");
  EXPECT_EQ(patch.Coordinates(), (TPoint{1.5, -2.0}));
  EXPECT_FALSE(patch.HasYear(0));
  EXPECT_TRUE(patch.GetYearList().empty());
  // These values are what a patch without years reports as its bounds.
  EXPECT_EQ(patch.FirstYear(), 99999999);
  EXPECT_EQ(patch.LastYear(), 0);
}

TEST(TPatchTest, YearsAreKeptInOrderWhateverTheOrderOfStoring) {
  TPatch patch("A", "", 0, 0);
  patch.SetYear(1999, 5.0);
  patch.SetYear(1997, 0.0);
  patch.SetYear(2003, 2.5);
  EXPECT_EQ(patch.GetYearList(), (std::vector<int32_t>{1997, 1999, 2003}));
  EXPECT_EQ(patch.FirstYear(), 1997);
  EXPECT_EQ(patch.LastYear(), 2003);
  EXPECT_TRUE(patch.HasYear(1997));  // a population of 0 is a stored year
  EXPECT_EQ(patch.GetYear(2003), 2.5);

  patch.SetYear(1999, 7.0);  // replaces, adds no year
  EXPECT_EQ(patch.GetYear(1999), 7.0);
  EXPECT_EQ(patch.GetYearList().size(), 3u);
}

// The bounds are the stored years themselves, also for negative years and for
// years beyond the 99999999 that a patch without years reports.
TEST(TPatchTest, BoundsAreTheSmallestAndLargestStoredYear) {
  struct Case {
    int32_t year;
  } cases[] = {{-5}, {0}, {100000000}, {-2147483647 - 1}, {2147483647}};
  for (const Case& c : cases) {
    TPatch patch("A", "", 0, 0);
    patch.SetYear(c.year, 1.0);
    EXPECT_EQ(patch.FirstYear(), c.year);
    EXPECT_EQ(patch.LastYear(), c.year);
  }
}

TEST(TPatchTest, GetYearOfAMissingYearFailsAndChangesNothing) {
  TPatch patch("A", "", 0, 0);
  patch.SetYear(2000, 1.0);
  try {
    patch.GetYear(2001);
    FAIL() << "no failure";
  } catch (const TZavoduzadError& error) {
    // This message has no full stop, unlike the one from TCentroids.
    EXPECT_STREQ(error.what(), "Year does not exist");
  }
  EXPECT_FALSE(patch.HasYear(2001));
  EXPECT_EQ(patch.GetYearList().size(), 1u);
}

TEST(TPatchTest, ClonesCopyWhatTheyPromise) {
  TPatch patch("A", "tag", 3, 4);
  patch.SetYear(1997, 1.0);
  patch.SetYear(2003, 2.0);

  // ShallowClone copies the name, tag and coordinates but no years, so its bounds fall back to the
  // values for a patch without years.
  const TPatch shallow = patch.ShallowClone();
  EXPECT_EQ(shallow.Name(), "A");
  EXPECT_EQ(shallow.Tag(), "tag");
  EXPECT_EQ(shallow.Coordinates(), patch.Coordinates());
  EXPECT_TRUE(shallow.GetYearList().empty());
  EXPECT_EQ(shallow.FirstYear(), 99999999);

  // Clone copies the years too, and with them the bounds.
  const TPatch full = patch.Clone();
  EXPECT_EQ(full.GetYearList(), patch.GetYearList());
  EXPECT_EQ(full.GetYear(2003), 2.0);
  EXPECT_EQ(full.FirstYear(), 1997);
  EXPECT_EQ(full.LastYear(), 2003);
}

TEST(TPatchTest, DeepCloneMergesYearsIntoTheTarget) {
  TPatch source("S", "", 0, 0);
  source.SetYear(2000, 7.0);
  source.SetYear(2001, 8.0);
  TPatch target("T", "t", 5, 5);
  target.SetYear(1990, 1.0);
  target.SetYear(2000, 3.0);

  // DeepClone writes into its argument. A source year overwrites the same year in the target (2000
  // becomes 7), a year only the target has stays (1990), and a new year is added (2001). The
  // target's name and position do not change.
  source.DeepClone(target);
  EXPECT_EQ(target.GetYearList(), (std::vector<int32_t>{1990, 2000, 2001}));
  EXPECT_EQ(target.GetYear(1990), 1.0);
  EXPECT_EQ(target.GetYear(2000), 7.0);
  EXPECT_EQ(target.GetYear(2001), 8.0);
  EXPECT_EQ(target.FirstYear(), 1990);
  EXPECT_EQ(target.LastYear(), 2001);
  EXPECT_EQ(target.Name(), "T");
  EXPECT_EQ(target.Coordinates(), (TPoint{5, 5}));
  // The source is left as it was.
  EXPECT_EQ(source.GetYearList().size(), 2u);
}

}  // namespace
}  // namespace zavoduzad
