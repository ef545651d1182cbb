/*
 * Holds the run engine (TRun, TRunTools) to the patch-set analyses of TCentroidTools. Random MP
 * files are read both ways, and their yearly areas, totals, occupied counts, centroids, edge
 * centroids and cleaned sets must agree bit for bit. The engine's point-series operations must
 * match the TCentroids operations of the same names, with years the library leaves out shown as
 * NaN points. Other tests pin the inputs the engine refuses and weighted centroids whose plain
 * sums would overflow.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "TestPatches.h"
#include "TestPoints.h"
#include "analysis/TCentroidTools.h"
#include "analysis/TRunTools.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

void ExpectSameBits(const std::vector<double>& engine, const std::vector<double>& library,
                    const char* what) {
  // A size mismatch ends only this helper, so the calling test goes on with its next check.
  ASSERT_EQ(engine.size(), library.size()) << what;
  for (std::size_t i = 0; i < engine.size(); ++i) {
    EXPECT_TRUE(SameBits(engine[i], library[i]))
        << what << " " << i << ": " << engine[i] << " " << library[i];
  }
}

// The engine's series holds every year of `years`; the library's series the
// same points, where a year it lacks is the engine's NaN point.
void ExpectSameSeries(const TPointSeries& engine, const TCentroids& library,
                      const std::vector<int32_t>& years, const char* what) {
  ASSERT_EQ(engine.Size(), years.size()) << what;
  for (std::size_t i = 0; i < years.size(); ++i) {
    ASSERT_EQ(engine.YearAt(i), years[i]) << what;
    const TPoint expected =
        library.YearExists(years[i]) ? library.GetCoords(years[i]) : TPoint{kNaN, kNaN};
    EXPECT_TRUE(SameBits(engine.Points[i].X, expected.X) &&
                SameBits(engine.Points[i].Y, expected.Y))
        << what << " " << years[i] << ": " << ::testing::PrintToString(engine.Points[i]) << " "
        << ::testing::PrintToString(expected);
  }
}

TCentroids ToCentroids(const TPointSeries& series) {
  TCentroids centroids;
  // Every point is copied in, NaN ones included, so both sides start from the same years.
  for (std::size_t i = 0; i < series.Size(); ++i) {
    centroids.SetCoords(series.YearAt(i), series.Points[i]);
  }
  return centroids;
}

// Every analysis of the engine gives, on random files, what the library's
// analysis of the patch set read from the same file gives, to the last bit.
TEST(TRunToolsTest, AgreesWithThePatchSetAnalysesOnRandomFiles) {
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    const std::string text = RandomMPFile(random);
    // Start years from -1000 to 1999 cover negative years.
    const int32_t startYear = static_cast<int32_t>(random() % 3000) - 1000;
    SCOPED_TRACE(text);
    const TRun run = RunOf(text, startYear);
    const TPatches patches = PatchesOfText(text, startYear);
    const std::vector<int32_t> years = TCentroidTools::MakeYearList(patches);
    ASSERT_EQ(run.Years(), years);
    EXPECT_EQ(run.PatchCount(), patches.Size());

    ExpectSameBits(TRunTools::YearlyMcpAreas(run), TCentroidTools::Zavoduzad(patches), "area");
    // An occupancy-only run must give the same yearly areas as a full run.
    ExpectSameBits(TRunTools::YearlyMcpAreas(RunOf(text, startYear, TRun::TContent::kOccupancy)),
                   TCentroidTools::Zavoduzad(patches), "area from occupancy");
    const TRunSums sums = TRunTools::Sums(run);
    for (std::size_t i = 0; i < years.size(); ++i) {
      EXPECT_TRUE(SameBits(sums.Totals[i], TCentroidTools::SumPopulations(patches, years[i])));
      // The occupied count is the number of patches whose population GetNonzeroPoints keeps for
      // that year.
      EXPECT_EQ(sums.OccupiedCounts[i],
                static_cast<int64_t>(TCentroidTools::GetNonzeroPoints(patches, years[i]).size()));
    }
    ExpectSameSeries(sums.Centroids, TCentroidTools::Means(patches), years, "centroid");
    ExpectSameSeries(sums.WeightedCentroids, TCentroidTools::WeightedMeans(patches), years,
                     "weighted");

    // Share 0 and 0.001 cover an empty or tiny subpopulation beside larger ones.
    const double share = std::vector<double>{0.1, 0.5, 1, 0.001, 0}[random() % 5];
    const char axis = random() % 2 ? 'X' : 'Y';
    const bool fromLow = random() % 2 == 0;
    ExpectSameSeries(TRunTools::EdgeCentroids(run, share, axis, fromLow),
                     TCentroidTools::GetSubpopulationWeightedMeans(patches, share, axis, fromLow),
                     years, "edge");

    // Run lengths range from -1 to 3, so zero and negative lengths reach Clean too.
    const int32_t runLength = static_cast<int32_t>(random() % 5) - 1;
    const TRun cleaned = TRunTools::Clean(run, runLength);
    const TPatches cleanedPatches = TCentroidTools::CleanPatches(patches, runLength);
    std::vector<std::string> names;
    // The engine lists cleaned patches by slot, and read in SlotsByName order their names must
    // equal the cleaned set's name order.
    for (std::size_t slot : cleaned.SlotsByName()) names.emplace_back(cleaned.Name(slot));
    EXPECT_EQ(names, cleanedPatches.GetNames());
    const std::vector<int32_t> cleanedYears = TCentroidTools::MakeYearList(cleanedPatches);
    EXPECT_EQ(cleaned.Years(), cleanedYears);
    ExpectSameSeries(
        TRunTools::EdgeCentroids(cleaned, share, axis, fromLow),
        TCentroidTools::GetSubpopulationWeightedMeans(cleanedPatches, share, axis, fromLow),
        cleanedYears, "edge of the cleaned");
    ExpectSameBits(TRunTools::YearlyMcpAreas(cleaned), TCentroidTools::Zavoduzad(cleanedPatches),
                   "area of the cleaned");
  }
}

// The series operations give the points of the TCentroids operations of the
// same names, the years these leave out holding the NaN point.
TEST(TRunToolsTest, SeriesOperationsAgreeWithThoseOfCentroidSeries) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> coordinate(-50, 50);
  const double specials[] = {kNaN, std::numeric_limits<double>::infinity(), -0.0};
  for (int round = 0; round < 200; ++round) {
    TPointSeries series{static_cast<int32_t>(random() % 100) - 50, {}};
    const std::size_t size = random() % 9;
    for (std::size_t i = 0; i < size; ++i) {
      series.Points.push_back({coordinate(random), coordinate(random)});
      // About one point in six has its x replaced by NaN, infinity or -0.
      if (random() % 6 == 0) series.Points.back().X = specials[random() % 3];
    }
    const TCentroids centroids = ToCentroids(series);
    std::vector<int32_t> years;
    for (std::size_t i = 0; i < size; ++i) years.push_back(series.YearAt(i));
    const int32_t window = 1 + static_cast<int32_t>(random() % 5);
    // Alpha falls in [-1, 1), so it takes values outside 0 to 1 as well.
    const double alpha = coordinate(random) / 50;
    ExpectSameSeries(TRunTools::MedianSmoothing(series, window),
                     TCentroidTools::MedianSmoothing(centroids, window), years, "median");
    ExpectSameSeries(TRunTools::MovingAverage(series, window),
                     TCentroidTools::MovingAverage(centroids, window), years, "mean");
    ExpectSameSeries(TRunTools::ExponentialSmoothing(series, alpha),
                     TCentroidTools::ExponentialSmoothing(centroids, alpha), years, "exponential");
    ExpectSameSeries(TRunTools::YearlyShifts(series),
                     TCentroidTools::GetYearlyRangeCoordShifts(centroids), years, "shifts");
    if (size > 0) {
      // The base index lies in [0, size).
      const int32_t base = static_cast<int32_t>(random() % size);
      ExpectSameSeries(TRunTools::RangeCoordShifts(series, base),
                       TCentroidTools::GetRangeCoordShifts(centroids, base), years, "drift");
    }
  }
}

TEST(TRunToolsTest, RefusesWhatItCannotDo) {
  // Two patches, one year, 5 each.
  const std::string text = "A,0,0.KCH\nB,4,0\nMigration\nPop. ALL\nt\nPop. 1\n5\nPop. 2\n5\n";
  const TRun occupancy = RunOf(text, 2000, TRun::TContent::kOccupancy);
  // Two occupied points enclose no area, so the single year gives 0.
  EXPECT_EQ(TRunTools::YearlyMcpAreas(occupancy), (std::vector<double>{0}));
  // A run read for occupancy alone is refused by every analysis that needs populations.
  EXPECT_THROW(TRunTools::Sums(occupancy), TZavoduzadError);
  EXPECT_THROW(TRunTools::EdgeCentroids(occupancy, 0.5, 'X', true), TZavoduzadError);
  EXPECT_THROW(TRunTools::Clean(occupancy, 1), TZavoduzadError);
  const TPointSeries series{2000, {{1, 2}, {3, 4}}};
  EXPECT_THROW(TRunTools::MedianSmoothing(series, 0), TZavoduzadError);
  EXPECT_THROW(TRunTools::MovingAverage(series, -1), TZavoduzadError);
  // The series has 2 points, so base 2 is past its end and -1 before its start.
  EXPECT_THROW(TRunTools::RangeCoordShifts(series, 2), TZavoduzadError);
  EXPECT_THROW(TRunTools::RangeCoordShifts(series, -1), TZavoduzadError);
}

// Populations near the largest double overflow the plain sums; the weighted
// centroids are then found on values scaled by powers of two, by the engine
// and by the patch-set analyses alike, where they gave NaN before.
TEST(TRunToolsTest, HugePopulationsKeepTheirWeightedCentroid) {
  struct TCase {
    const char* name;
    std::vector<double> populations;  // of patches at (0, 0), (10, 0) and (5, 4)
    TPoint weighted;
  };
  const TCase cases[] = {
      {"two huge, one small", {1e308, 1e308, 1}, {5, 2e-308}},
      {"one huge", {1.7e308, 0, 0}, {0, 0}},
      {"every one huge", {1e308, 1e308, 1e308}, {5, 4.0 / 3}},
      {"ordinary", {1, 1, 2}, {5, 2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream text;
    // Seventeen significant digits write each population so that it reads back as the same double.
    text.precision(17);
    text << "a,0,0.KCH\nb,10,0\nc,5,4\nMigration\nPop. ALL\nt\n";
    for (std::size_t i = 0; i < 3; ++i)
      text << "Pop. " << i + 1 << "\n" << c.populations[i] << "\n";
    const TRun run = RunOf(text.str(), 2000);
    const TPatches patches = PatchesOfText(text.str(), 2000);
    const TPoint engine = TRunTools::WeightedCentroids(run).Points.at(0);
    EXPECT_NEAR(engine.X, c.weighted.X, 1e-12);
    EXPECT_NEAR(engine.Y, c.weighted.Y, 1e-12);
    // Beyond being close to the expected value, the engine and the library must give the identical
    // point.
    EXPECT_EQ(engine, TCentroidTools::WeightedMeans(patches, 2000));
    // The whole population at either end is the weighted centroid again.
    for (const bool fromLow : {true, false}) {
      // A share of 1 takes the whole population from either end.
      const TPoint edge = TRunTools::EdgeCentroids(run, 1, 'X', fromLow).Points.at(0);
      EXPECT_NEAR(edge.X, c.weighted.X, 1e-12);
      EXPECT_NEAR(edge.Y, c.weighted.Y, 1e-12);
      EXPECT_EQ(
          edge,
          TCentroidTools::GetSubpopulationWeightedMeans(patches, 1, 'X', fromLow).GetCoords(2000));
    }
  }
  // Huge coordinates times ordinary populations overflow as well.
  const TRun far =
      RunOf("a,1e300,0.KCH\nb,1.5e308,1\nMigration\nPop. ALL\nt\nPop. 1\n3\nPop. 2\n1\n", 0);
  // The expected x is (3·1e300 + 1·1.5e308)/4.
  EXPECT_DOUBLE_EQ(TRunTools::WeightedCentroids(far).Points.at(0).X, 1.5e308 / 4 + 0.75e300);
  // An infinite population has no centroid to find: it stays NaN.
  const TRun infinite =
      RunOf("a,0,0.KCH\nb,1,0\nMigration\nPop. ALL\nt\nPop. 1\ninf\nPop. 2\n1\n", 0);
  EXPECT_TRUE(std::isnan(TRunTools::WeightedCentroids(infinite).Points.at(0).X));
}

}  // namespace
}  // namespace zavoduzad
