/*
 * Tests which patches TCentroidTools::CleanPatches keeps and how it copies them. A patch passes
 * when its stored years, taken in order, hold a run of at least the given length in which no
 * population is 0. Negative and NaN populations count as non-zero. A run length of 0 always
 * passes, and a negative one never does. Passing patches are copied whole into a new set that
 * keeps the scale.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "analysis/TCentroidTools.h"

namespace zavoduzad {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Builds one patch named "patch" with tag "tag" at (3, 4), storing the populations from 2000 on,
// yearStep years apart: {1, 1, 1} with step 5 fills 2000, 2005 and 2010.
TPatch PatchWith(const std::vector<double>& populations, int32_t yearStep = 1) {
  TPatch patch("patch", "tag", 3, 4);
  int32_t year = 2000;
  for (double population : populations) {
    patch.SetYear(year, population);
    year += yearStep;
  }
  return patch;
}

// Puts the patch alone in a fresh set and reports whether the cleaned set still holds its name.
bool Passes(const TPatch& patch, int32_t runLength) {
  TPatches patches;
  patches.AddPatch(patch);
  return TCentroidTools::CleanPatches(patches, runLength).PatchExists(patch.Name());
}

TEST(PatchCleaningTest, KeepsPatchesWithARunOfNonZeroYears) {
  struct Case {
    std::vector<double> populations;
    int32_t runLength;
    bool passes;
  } cases[] = {
      {{5, 0, 2, 2, 2}, 3, true},  // the run ends with the last year
      {{5, 5, 0, 5, 5}, 3, false},
      {{2, 2, 2, 0, 5}, 3, true},
      {{0, 0, 7}, 1, true},
      {{0, 0, 0}, 1, false},
      {{1, 1}, 3, false},  // longer than the years held
      {{-1, -1, -1}, 3, true},
      {{kNaN, kNaN}, 2, true},  // only 0 breaks a run
      {{}, 1, false},
      {{}, 0, true},  // an empty run is always there
      {{0, 0}, 0, true},
      {{1, 1}, -1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Passes(PatchWith(c.populations), c.runLength), c.passes)
        << ::testing::PrintToString(c.populations) << " run " << c.runLength;
  }
  // Successive stored years make a run, whatever their distance.
  EXPECT_TRUE(Passes(PatchWith({1, 1, 1}, 5), 3));
}

TEST(PatchCleaningTest, CopiesPassingPatchesWholeIntoANewSet) {
  TPatches patches;
  patches.SetScale(2.5);
  TPatch kept = PatchWith({4, 0, 6, 6});
  patches.AddPatch(kept);
  TPatch dropped("brief", "", 0, 0);
  dropped.SetYear(2000, 9);
  patches.AddPatch(dropped);

  // With run length 2, "patch" passes on its 6, 6 after the 0, while "brief", holding a single
  // year, fails.
  const TPatches cleaned = TCentroidTools::CleanPatches(patches, 2);
  EXPECT_EQ(cleaned.Scale(), 2.5);
  EXPECT_EQ(cleaned.GetNames(), std::vector<std::string>{"patch"});
  const TPatch& copy = cleaned.GetPatch("patch");
  EXPECT_EQ(copy.Tag(), "tag");
  EXPECT_EQ(copy.Coordinates(), kept.Coordinates());
  EXPECT_EQ(copy.GetYearList(), kept.GetYearList());  // the year with 0 stays
  EXPECT_EQ(copy.GetYear(2001), 0);

  const TPatches none = TCentroidTools::CleanPatches(TPatches(), 1);
  EXPECT_EQ(none.Size(), 0u);
}

}  // namespace
}  // namespace zavoduzad
