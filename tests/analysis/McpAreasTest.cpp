#include <gtest/gtest.h>

#include <random>

#include "TestPatches.h"
#include "analysis/TCentroidTools.h"

namespace zavoduzad {
namespace {

struct Site {
  const char* name;
  double x, y;
  std::vector<double> populations;  // from year 2000 on
};

TPatches MakePatches(const std::vector<Site>& sites) {
  std::vector<TTestPatch> rows;
  for (const Site& site : sites) {
    rows.push_back({site.name, site.x, site.y, YearsFrom(2000, site.populations)});
  }
  return PatchesOf(rows);
}

TEST(McpAreasTest, AreaOfEachYearsOccupiedPatches) {
  // Years: none occupied, one, two, four on a line, the quadrilateral with an
  // inner patch and an unoccupied outer one.
  const TPatches patches = MakePatches({
      {"a", 0, 0, {0, 5, 5, 1, 1}},
      {"b", 4, 1, {0, 0, 5, 1, 1}},
      {"c", 3, 5, {0, 0, 0, 0, 1}},
      {"d", -1, 3, {0, 0, 0, 0, 1}},
      {"inner", 1, 2, {0, 0, 0, 0, 1}},
      {"outer", 50, 50, {0, 0, 0, 0, 0}},
      {"e", 8, 2, {0, 0, 0, 1, 0}},
      {"f", 12, 3, {0, 0, 0, 1, 0}},
  });
  const std::vector<double> areas = TCentroidTools::Zavoduzad(patches);
  ASSERT_EQ(areas.size(), 5u);
  EXPECT_EQ(areas[0], 0);
  EXPECT_EQ(areas[1], 0);
  EXPECT_EQ(areas[2], 0);
  EXPECT_EQ(areas[3], 0);
  EXPECT_NEAR(areas[4], 15.5, 1e-12);
  for (int32_t year = 2000; year < 2005; ++year) {
    EXPECT_EQ(TCentroidTools::Hullroll(patches, year),
              areas[static_cast<std::size_t>(year - 2000)]);
  }
}

// Occupied patches on a square grid: every patch on the boundary lies on a
// hull edge, and the true area is the whole square, whatever the names.
TEST(McpAreasTest, GridAreaDoesNotDependOnPatchNames) {
  for (int naming = 0; naming < 3; ++naming) {
    TPatches patches;
    for (int i = 0; i < 25; ++i) {
      const int key = naming == 0 ? i : naming == 1 ? 24 - i : (i * 7) % 25;
      TPatch patch(std::string("p").append(std::to_string(key)), "", i % 5, i / 5);
      patch.SetYear(1990, 1);
      patches.AddPatch(std::move(patch));
    }
    EXPECT_NEAR(TCentroidTools::Zavoduzad(patches).at(0), 16, 1e-12) << naming;
  }
}

TEST(McpAreasTest, EmptySetsAndSpans) {
  EXPECT_TRUE(TCentroidTools::Zavoduzad(TPatches()).empty());
  TPatches noYears;
  noYears.AddPatch(TPatch("a", "", 1, 1));
  EXPECT_TRUE(TCentroidTools::Zavoduzad(noYears).empty());
  EXPECT_EQ(TCentroidTools::Hullroll(noYears, 2000), 0);
}

// The yearly scan sorts the patches once and must give, bit for bit, the
// area that the plain hull of each year gives: on random sets with shared
// rows and columns, duplicates, ties for the lowest point, gaps in years and
// a range of sizes.
TEST(McpAreasTest, YearlyScanEqualsThePlainHullOfEveryYear) {
  std::mt19937 random(11);
  for (int round = 0; round < 60; ++round) {
    const int patchCount = 1 + static_cast<int>(random() % (round < 40 ? 12 : 150));
    const int grid = 2 + static_cast<int>(random() % 6);
    TPatches patches;
    for (int i = 0; i < patchCount; ++i) {
      const double scale = round % 2 ? 1.0 : 0.1;
      TPatch patch(std::string("n").append(std::to_string(random() % 1000)), "",
                   scale * (random() % grid), scale * (random() % grid));
      for (int32_t year = 0; year < 12; ++year) {
        if (random() % 5 == 0) continue;  // a gap
        const int draw = static_cast<int>(random() % 4);
        patch.SetYear(1995 + year, draw == 0 ? 0.0 : draw == 1 ? -1.0 : draw);
      }
      patches.AddPatch(std::move(patch));
    }
    const std::vector<int32_t> years = TCentroidTools::MakeYearList(patches);
    const std::vector<double> areas = TCentroidTools::Zavoduzad(patches);
    ASSERT_EQ(areas.size(), years.size());
    for (std::size_t i = 0; i < years.size(); ++i) {
      EXPECT_EQ(areas[i], TCentroidTools::Hullroll(patches, years[i])) << round << " " << years[i];
    }
  }
}

}  // namespace
}  // namespace zavoduzad
