/*
 * Pins two TCentroidTools helpers. MakeYearList gives every year from the earliest to the latest
 * stored in any patch, and GetNonzeroPoints gives the coordinates of patches with a positive
 * population in a year, in name order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "analysis/TCentroidTools.h"

namespace zavoduzad {
namespace {

TPatch PatchWithYears(const std::string& name, int32_t first, int32_t last) {
  TPatch patch(name, "", 0, 0);
  // If first is greater than last, the patch gets no years.
  for (int32_t year = first; year <= last; ++year) patch.SetYear(year, 1.0);
  return patch;
}

std::vector<int32_t> Range(int32_t first, int32_t last) {
  // Inclusive range; needs last >= first - 1, or the size cast wraps.
  std::vector<int32_t> years(static_cast<std::size_t>(last - first + 1));
  std::iota(years.begin(), years.end(), first);
  return years;
}

TEST(YearSpanTest, SpanCoversExactlyTheStoredYears) {
  TPatches patches;
  patches.AddPatch(PatchWithYears("A", 1990, 2000));
  patches.AddPatch(PatchWithYears("B", 1985, 2010));
  EXPECT_EQ(TCentroidTools::MakeYearList(patches), Range(1985, 2010));

  // Patches without years take no part: the span neither reaches
  // 99999999 nor stretches up to year 0.
  TPatches negative;
  negative.AddPatch(PatchWithYears("A", -10, -1));
  negative.AddPatch(TPatch("empty", "", 0, 0));
  // The patch without years adds nothing, so the span stays -10 to -1.
  EXPECT_EQ(TCentroidTools::MakeYearList(negative), Range(-10, -1));

  TPatches noYears;
  noYears.AddPatch(TPatch("empty", "", 0, 0));
  EXPECT_TRUE(TCentroidTools::MakeYearList(noYears).empty());
  EXPECT_TRUE(TCentroidTools::MakeYearList(TPatches()).empty());
}

TEST(YearSpanTest, OccupiedPointsArePositivePopulationsInNameOrder) {
  TPatches patches;
  const double populations[] = {3, 0, -1, 0.001};
  for (int i = 0; i < 4; ++i) {
    TPatch patch(std::string("p").append(std::to_string(i + 1)), "", i, 10 * i);
    patch.SetYear(2000, populations[i]);
    patches.AddPatch(std::move(patch));
  }
  TPatch nan("p0", "", 9, 9);
  nan.SetYear(2000, std::nan(""));
  patches.AddPatch(std::move(nan));
  patches.AddPatch(TPatch("p5", "", 7, 7));  // lacks the year

  // p1 (3) and p4 (0.001) are kept. 0 and -1 are not positive, p0's NaN fails the test even though
  // p0 comes first by name, and p5 lacks the year.
  EXPECT_EQ(TCentroidTools::GetNonzeroPoints(patches, 2000),
            (std::vector<TPoint>{{0, 0}, {3, 30}}));
  EXPECT_TRUE(TCentroidTools::GetNonzeroPoints(patches, 1999).empty());
}

}  // namespace
}  // namespace zavoduzad
