/*
 * Tests the centroids of TCentroidTools and TRunTools: the plain mean of occupied patch positions,
 * the population-weighted mean and the population total, for one year and as series over a patch
 * set's whole span. It checks how zero, negative and missing populations enter each form, and that
 * empty or cancelling weights give the NaN or infinity of plain floating-point division. The span
 * series must equal the one-year forms bit for bit. Means must be the exact mean rounded once,
 * whether taken from a patch set, a subpopulation or a run read from text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "TestPatches.h"
#include "TestPoints.h"
#include "analysis/TCentroidTools.h"
#include "analysis/TRunTools.h"

namespace zavoduzad {

namespace {

constexpr int32_t kYear = 2000;

struct PatchRow {
  std::string name;
  double x;
  double y;
  std::optional<double> population;  // in kYear; none: the patch lacks it
};

TPatches MakePatches(const std::vector<PatchRow>& rows) {
  std::vector<TTestPatch> patches;
  for (const PatchRow& row : rows) {
    // Each patch also stores the year before kYear with population 1000, so the set spans more
    // than one year and kYear's results must ignore that extra year.
    patches.push_back({row.name, row.x, row.y, {{kYear - 1, 1000}}});  // other years too
    if (row.population) patches.back().Populations[kYear] = *row.population;
  }
  return PatchesOf(patches);
}

const std::vector<PatchRow> kTriangle = {{"a", 0, 0, 1}, {"b", 2, 0, 1}, {"c", 0, 2, 2}};

std::vector<PatchRow> TriangleWith(PatchRow extra) {
  std::vector<PatchRow> rows = kTriangle;
  rows.push_back(extra);
  return rows;
}

TEST(PopulationCentroidsTest, OneYearCentroidsAndTotal) {
  struct Case {
    const char* what;
    std::vector<PatchRow> patches;
    TPoint means;
    TPoint weightedMeans;
    double sum;
  } cases[] = {
      {"triangle", kTriangle, {2.0 / 3, 2.0 / 3}, {0.5, 1}, 4},
      {"zero population", TriangleWith({"d", 10, 10, 0}), {2.0 / 3, 2.0 / 3}, {0.5, 1}, 4},
      {"lacks the year",
       TriangleWith({"d", 10, 10, std::nullopt}),
       {2.0 / 3, 2.0 / 3},
       {0.5, 1},
       4},
      // Not occupied, but weighted with its sign.
      {"negative population",
       TriangleWith({"d", 10, 10, -1}),
       {2.0 / 3, 2.0 / 3},
       {-8.0 / 3, -2},
       3},
  };
  // In the negative case d at (10, 10) weighs -1. The weighted X is (2 - 10) / 3 = -8/3 and the Y
  // is (4 - 10) / 3 = -2, with a total of 3. The plain means leave d out because it is not
  // occupied.
  for (const Case& c : cases) {
    const TPatches patches = MakePatches(c.patches);
    EXPECT_EQ(TCentroidTools::Means(patches, kYear), c.means) << c.what;
    EXPECT_EQ(TCentroidTools::WeightedMeans(patches, kYear), c.weightedMeans) << c.what;
    EXPECT_EQ(TCentroidTools::SumPopulations(patches, kYear), c.sum) << c.what;
  }
}

TEST(PopulationCentroidsTest, NothingToAverageFollowsFloatingPointDivision) {
  const TPatches patches = MakePatches({{"a", 1, 5, 1}, {"b", 3, 5, -1}, {"c", 7, 7, 0}});
  // The weights cancel out: a non-zero weighted sum over 0, then 0 / 0.
  const TPoint weighted = TCentroidTools::WeightedMeans(patches, kYear);
  // X sums 1 * 1 + 3 * (-1) = -2 over a total of 0, giving -infinity; Y sums 5 - 5 = 0 over 0,
  // giving NaN.
  EXPECT_EQ(weighted.X, -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(weighted.Y));

  // A year that no patch holds.
  EXPECT_EQ(TCentroidTools::SumPopulations(patches, 1990), 0);
  for (const TPoint& point :
       {TCentroidTools::Means(patches, 1990), TCentroidTools::WeightedMeans(patches, 1990)}) {
    EXPECT_TRUE(std::isnan(point.X) && std::isnan(point.Y));
  }
  EXPECT_TRUE(std::isnan(TCentroidTools::Means(TPatches(), kYear).X));
}

TEST(PopulationCentroidsTest, SeriesHoldEveryYearOfTheSpan) {
  TPatches patches;
  TPatch west("west", "", 0, 0);
  west.SetYear(1990, 2);
  west.SetYear(1991, 0);  // 1991 has nobody to average
  TPatch east("east", "", 4, 2);
  east.SetYear(1990, 6);
  east.SetYear(1992, 1);
  patches.AddPatch(west);
  patches.AddPatch(east);

  // 1990 holds both patches: the plain mean is (2, 1) and the weighted one is ((0 * 2 + 4 * 6) /
  // 8, (2 * 6) / 8) = (3, 1.5). 1991 holds only west's 0, so it stays in the span as NaN. 1992
  // holds only east, at (4, 2).
  const TCentroids means = TCentroidTools::Means(patches);
  const TCentroids weighted = TCentroidTools::WeightedMeans(patches);
  for (const TCentroids* series : {&means, &weighted}) {
    EXPECT_EQ(series->Label(), "");
    EXPECT_EQ(series->GetYearList(), (std::vector<int32_t>{1990, 1991, 1992}));
    EXPECT_TRUE(std::isnan(series->GetCoords(1991).X));
    EXPECT_EQ(series->GetCoords(1992), (TPoint{4, 2}));
  }
  EXPECT_EQ(means.GetCoords(1990), (TPoint{2, 1}));
  EXPECT_EQ(weighted.GetCoords(1990), (TPoint{3, 1.5}));

  EXPECT_EQ(TCentroidTools::Means(TPatches()).Size(), 0u);
  EXPECT_EQ(TCentroidTools::WeightedMeans(TPatches()).Size(), 0u);
}

// Compares bit patterns rather than values, so 0 and -0 differ and a NaN matches a NaN with the
// same bits.
bool SameBits(const TPoint& a, const TPoint& b) {
  return std::bit_cast<uint64_t>(a.X) == std::bit_cast<uint64_t>(b.X) &&
         std::bit_cast<uint64_t>(a.Y) == std::bit_cast<uint64_t>(b.Y);
}

TEST(PopulationCentroidsTest, SeriesMatchTheOneYearFormsBitForBit) {
  // Populations of many magnitudes and signs, zeros and missing years, so
  // that adding the patches in any order but name order shows in the bits.
  std::mt19937 random(5);
  std::uniform_real_distribution<double> coordinate(-1000, 1000);
  std::uniform_real_distribution<double> exponent(-3, 6);
  std::uniform_int_distribution<int> kind(0, 9);
  TPatches patches;
  for (int i = 0; i < 80; ++i) {
    TPatch patch(std::string("p").append(std::to_string(random() % 100000)), "", coordinate(random),
                 coordinate(random));
    // Kind 0 leaves the year out, 1 stores 0, 2 a negative magnitude and 3 to 9 a positive one;
    // magnitudes lie between 10^-3 and 10^6.
    for (int32_t year = -3; year < 12; ++year) {
      const int k = kind(random);
      const double magnitude = std::pow(10.0, exponent(random));
      if (k > 0) patch.SetYear(year, k == 1 ? 0.0 : k == 2 ? -magnitude : magnitude);
    }
    patches.AddPatch(std::move(patch));
  }
  const TCentroids means = TCentroidTools::Means(patches);
  const TCentroids weighted = TCentroidTools::WeightedMeans(patches);
  // The series cover exactly the years that MakeYearList finds in the set, gaps included.
  ASSERT_EQ(means.GetYearList(), TCentroidTools::MakeYearList(patches));
  ASSERT_EQ(weighted.GetYearList(), TCentroidTools::MakeYearList(patches));
  for (int32_t year : means.GetYearList()) {
    EXPECT_TRUE(SameBits(means.GetCoords(year), TCentroidTools::Means(patches, year))) << year;
    EXPECT_TRUE(SameBits(weighted.GetCoords(year), TCentroidTools::WeightedMeans(patches, year)))
        << year;
  }
}

// The centroid is the exact mean of the occupied positions rounded once, in
// every form (one year or the span of a patch set, a run, a subpopulation
// that holds every patch): the plain sum overflowed near the largest
// doubles, cancelled 1 between 1e300 and -1e300, and rounded at every step.
TEST(PopulationCentroidsTest, MeansAreTheExactMeanRoundedOnce) {
  const double huge = std::numeric_limits<double>::max();
  struct TCase {
    std::vector<double> Xs;
    double Mean;
  } cases[] = {
      {{9e307, 9.5e307, 1e308, 1e308}, 9.625e307},
      {{1e300, 1, -1e300}, 1.0 / 3},
      {{-1e308, -1e308}, -1e308},
      {{huge, huge, huge}, huge},
      {{0.1, 0.2, 0.3}, 0.2},  // plainly 0.20000000000000004
      {{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, 0.1},
      {{1e16, 1, 1, 1}, 2500000000000001.0},
      {{2.5e-323, 5e-324}, 1.5e-323},
      {{5e-324, 5e-324, 0}, 5e-324},
      {{1, 2, 4}, 7.0 / 3},
  };
  for (const TCase& c : cases) {
    // Each case builds the same positions twice, once as a patch set and once as the text of a run
    // file, so that every form of the mean is checked against one expected point.
    std::vector<TTestPatch> patches;
    std::string text = "Centroid case\n";
    for (std::size_t i = 0; i < c.Xs.size(); ++i) {
      const std::string name = std::string("p").append(std::to_string(i));
      patches.push_back({name, c.Xs[i], 2.0 * static_cast<double>(i), {{kYear, 1}}});
      char digits[32];
      text.append(name).append(",");
      // std::to_chars writes the shortest decimal that reads back as the same double, so the run
      // sees exactly the positions in the patch set.
      text.append(digits, std::to_chars(digits, digits + sizeof digits, c.Xs[i]).ptr);
      text.append(",").append(std::to_string(2 * i)).append(i == 0 ? ",1,h.KCH\n" : "\n");
    }
    text += "Migration\nPop. ALL\nt\n";
    for (std::size_t i = 0; i < c.Xs.size(); ++i) {
      text.append("Pop. ").append(std::to_string(i + 1)).append("\n1\n");
    }
    // The Ys 0, 2, ..., 2(n - 1) average exactly to n - 1: with three patches, (0 + 2 + 4) / 3 =
    // 2.
    const double meanY = static_cast<double>(c.Xs.size() - 1);
    const TPatches set = PatchesOf(patches);
    const TPoint expected{c.Mean, meanY};
    EXPECT_TRUE(SameBits(TCentroidTools::Means(set, kYear), expected)) << c.Mean;
    EXPECT_TRUE(SameBits(TCentroidTools::Means(set).GetCoords(kYear), expected)) << c.Mean;
    EXPECT_TRUE(SameBits(TCentroidTools::GetSubpopulationMeans(set, 1, 'Y', true).GetCoords(kYear),
                         expected))
        << c.Mean;
    // The run is read and averaged with two threads; its text holds a single year, so the series
    // holds one point.
    const TPointSeries run = TRunTools::Centroids(RunOf(text, kYear), TParallelism(2));
    ASSERT_EQ(run.Size(), 1u);
    EXPECT_TRUE(SameBits(run.Points[0], expected)) << c.Mean << " " << run.Points[0].X;
  }
}

}  // namespace
}  // namespace zavoduzad
