/*
 * Randomised checks of TRun's occupancy threshold and of TRunTools::ChangeAgainst. The first test
 * compares a run thresholded by WithOccupiedAbove with a copy whose low populations
 * WithPopulations has zeroed, and expects bit-identical occupancy-based results. Its weighted
 * measures must equal those of the unchanged run. The second lists thresholds that are refused.
 * The third recomputes each year's patch counts, overlap, percent change and Jaccard index from
 * populations and hulls, and compares them with ChangeAgainst on default parallelism and on three
 * threads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "TestPatches.h"
#include "analysis/TRunTools.h"
#include "geometry/TPointTools.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {
namespace {

// The run with every population passed through `change`, names, positions
// and scale kept.
template <typename Change>
TRun WithPopulations(const TRun& run, Change change) {
  // Names and positions are copied for every slot, so slot numbers in the new run match the old
  // one.
  std::vector<std::string> names;
  std::vector<TPoint> positions;
  TPopulationRows rows(run.PatchCount(), run.YearCount());
  // One buffer of YearCount values is reused and overwritten for each slot that holds years.
  std::vector<double> values(run.YearCount());
  for (std::size_t slot = 0; slot < run.PatchCount(); ++slot) {
    names.emplace_back(run.Name(slot));
    positions.push_back(run.Position(slot));
    // Slots without years keep no row in `rows`, as in the source run.
    if (!run.HoldsYears(slot)) continue;
    // Loads all years, from year 0, for this slot.
    run.LoadPopulations(slot, 0, values.size(), values.data());
    for (double& value : values) value = change(value);
    rows.Store(slot, values);
  }
  // The rows are moved in; scale and first year are taken from the source run.
  return TRun(names, positions, run.Scale(), run.FirstYear(), std::move(rows));
}

void ExpectSameBits(const std::vector<double>& a, const std::vector<double>& b, const char* what) {
  // ASSERT_EQ returns from this helper on a size mismatch, so the loop never reads past the
  // shorter vector.
  ASSERT_EQ(a.size(), b.size()) << what;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_TRUE(SameBits(a[i], b[i])) << what << " " << i << ": " << a[i] << " " << b[i];
  }
}

void ExpectSamePoints(const TPointSeries& a, const TPointSeries& b, const char* what) {
  // As above, the size check stops the loop from indexing past the shorter series.
  ASSERT_EQ(a.Size(), b.Size()) << what;
  for (std::size_t i = 0; i < a.Size(); ++i) {
    EXPECT_TRUE(SameBits(a.Points[i].X, b.Points[i].X) && SameBits(a.Points[i].Y, b.Points[i].Y))
        << what << " " << i;
  }
}

// A threshold N counts and encloses exactly the patches that a threshold of
// 0 counts once every population of at most N is made 0; the weighted
// measures keep the populations as they are.
TEST(RunChangeTest, ThresholdCountsWhatZeroingTheLowPopulationsWouldCount) {
  // A fixed seed makes the 300 random files the same on every run.
  std::mt19937 random(22);
  for (int round = 0; round < 300; ++round) {
    const std::string text = RandomMPFile(random);
    SCOPED_TRACE(text);
    const TRun run = RunOf(text, 2000);
    const double threshold = std::vector<double>{0.5, 1, 3, 1e10}[random() % 4];
    const TRun above = TRun::WithOccupiedAbove(run, threshold);
    // Values strictly above the threshold survive, which matches "at most N is made 0" in the
    // test's comment.
    const TRun zeroed =
        WithPopulations(run, [threshold](double value) { return value > threshold ? value : 0.0; });
    const TRunSums sums = TRunTools::Sums(above);
    const TRunSums zeroedSums = TRunTools::Sums(zeroed);
    // The untouched run, for the measures that weigh by population and so must ignore the
    // threshold.
    const TRunSums plainSums = TRunTools::Sums(run);
    // Counts and unweighted centroids depend only on which patches are occupied, so they follow
    // the threshold.
    EXPECT_EQ(sums.OccupiedCounts, zeroedSums.OccupiedCounts);
    ExpectSamePoints(sums.Centroids, zeroedSums.Centroids, "centroid");
    ExpectSameBits(sums.Totals, plainSums.Totals, "total");
    ExpectSamePoints(sums.WeightedCentroids, plainSums.WeightedCentroids, "weighted");
    ExpectSameBits(TRunTools::YearlyMcpAreas(above), TRunTools::YearlyMcpAreas(zeroed), "area");
    ExpectSameBits(TRunTools::YearlyMcpAreasOfPercent(above, 50),
                   TRunTools::YearlyMcpAreasOfPercent(zeroed, 50), "percent area");
    // Cleaning is checked at two run lengths; the cleaned run must keep the threshold it was
    // given.
    for (const int32_t runLength : {1, 2}) {
      const TRun cleaned = TRunTools::Clean(above, runLength);
      const TRun cleanedZeroed = TRunTools::Clean(zeroed, runLength);
      EXPECT_EQ(cleaned.PatchCount(), cleanedZeroed.PatchCount());
      EXPECT_EQ(cleaned.OccupiedAbove(), threshold);
      ExpectSameBits(TRunTools::YearlyMcpAreas(cleaned), TRunTools::YearlyMcpAreas(cleanedZeroed),
                     "area of the cleaned");
    }
  }
}

TEST(RunChangeTest, ThresholdIsRefusedWhereItCannotApply) {
  const std::string text = "A,0,0.KCH\nB,4,0\nMigration\nPop. ALL\nt\nPop. 1\n5\nPop. 2\n5\n";
  // Negative, NaN and infinite thresholds are refused.
  for (const double threshold : {-1.0, std::nan(""), HUGE_VAL}) {
    EXPECT_THROW(TRun::WithOccupiedAbove(RunOf(text, 2000), threshold), TZavoduzadError);
  }
  const TRun occupancy = RunOf(text, 2000, TRun::TContent::kOccupancy);
  // An occupancy-only run refuses a threshold of 1 but accepts 0.
  EXPECT_THROW(TRun::WithOccupiedAbove(occupancy, 1), TZavoduzadError);
  EXPECT_EQ(
      TRun::WithOccupiedAbove(RunOf(text, 2000, TRun::TContent::kOccupancy), 0).OccupiedAbove(), 0);
}

// The change against each year of random files, patch by patch and hull by
// hull, on one thread and on three.
TEST(RunChangeTest, ChangeCountsEachPatchAndClipsTheYearlyHulls) {
  std::mt19937 random(23);
  for (int round = 0; round < 200; ++round) {
    const std::string text = RandomMPFile(random);
    SCOPED_TRACE(text);
    // Threshold 0 or 1 at random, so both the plain and the thresholded occupancy are exercised.
    const TRun run = TRun::WithOccupiedAbove(RunOf(text, 2000), random() % 2 ? 0.0 : 1.0);
    // Without years, even base 0 is out of range and must throw.
    if (run.YearCount() == 0) {
      EXPECT_THROW(TRunTools::ChangeAgainst(run, 0), TZavoduzadError);
      continue;
    }
    // The base is drawn from 0 to YearCount-1.
    const std::size_t base = random() % run.YearCount();
    const TRunChange change = TRunTools::ChangeAgainst(run, base);
    const TRunChange threaded = TRunTools::ChangeAgainst(run, base, TParallelism(3));
    const std::vector<std::vector<TPoint>> hulls = TRunTools::YearlyMcpHulls(run);
    const std::vector<double> areas = TRunTools::YearlyMcpAreas(run);
    const std::vector<int64_t> counts = TRunTools::Sums(run).OccupiedCounts;
    EXPECT_EQ(change.BaselineHull, hulls[base]);
    ExpectSameBits(change.McpAreas, areas, "area");
    for (std::size_t year = 0; year < run.YearCount(); ++year) {
      int64_t gained = 0;
      int64_t lost = 0;
      int64_t kept = 0;
      for (std::size_t slot = 0; slot < run.PatchCount(); ++slot) {
        if (!run.HoldsYears(slot)) continue;
        // Occupancy is judged by the run's own IsOccupied, so the threshold applies to both years.
        const bool is = run.IsOccupied(run.Population(slot, year));
        const bool was = run.IsOccupied(run.Population(slot, base));
        gained += is && !was;
        lost += was && !is;
        kept += is && was;
      }
      EXPECT_EQ(change.Gained[year], gained) << year;
      EXPECT_EQ(change.Lost[year], lost) << year;
      EXPECT_EQ(change.Kept[year], kept) << year;
      // Every patch occupied this year was either gained or kept, so together they give the year's
      // occupied count.
      EXPECT_EQ(gained + kept, counts[year]);
      const double overlap = TPointTools::FindConvexOverlapArea(hulls[year], hulls[base]);
      EXPECT_TRUE(SameBits(change.OverlapAreas[year], overlap)) << year;
      // NaN when the base year has no occupied patch; otherwise, for example, a base of 4 and a
      // year of 6 give 100*2/4 = 50.
      const double percent = counts[base] == 0
                                 ? std::nan("")
                                 : 100.0 * static_cast<double>(counts[year] - counts[base]) /
                                       static_cast<double>(counts[base]);
      EXPECT_TRUE(SameBits(change.OccupiedChangePercent[year], percent)) << year;
      // The union area is both areas less their overlap; when it is 0 the index is NaN rather than
      // 0/0.
      const double united = areas[year] + areas[base] - overlap;
      EXPECT_TRUE(SameBits(change.Jaccard[year], united == 0 ? std::nan("") : overlap / united))
          << year;
    }
    // Only counts and overlap areas are compared for the threaded result.
    EXPECT_EQ(threaded.Gained, change.Gained);
    EXPECT_EQ(threaded.Lost, change.Lost);
    EXPECT_EQ(threaded.Kept, change.Kept);
    ExpectSameBits(threaded.OverlapAreas, change.OverlapAreas, "threaded overlap");
    // A base equal to YearCount is one past the last year and must be refused.
    EXPECT_THROW(TRunTools::ChangeAgainst(run, run.YearCount()), TZavoduzadError);
  }
}

}  // namespace
}  // namespace zavoduzad
