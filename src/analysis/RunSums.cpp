/*
 * Finds, for each year of a run, the total population, the number of occupied patches, the mean
 * position of the occupied patches and the population-weighted centroid, all in one pass. Sums
 * sizes the four outputs to the year count and splits the years between threads through
 * ForYearRanges. Each thread sums its years in blocks through ForEachBlockOfSums and writes each
 * year's results into that year's own slot. The four single-series methods each run the whole pass
 * and keep one part of it.
 */
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/RunRanges.h"
#include "analysis/RunValues.h"
#include "analysis/ScaledCentroid.h"
#include "analysis/TRunTools.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

void RequirePopulations(const TRun& run) {
  if (!run.KeepsPopulations()) {
    throw TZavoduzadError("The run was read for its occupancy only and holds no populations");
  }
}

TRunSums TRunTools::Sums(const TRun& run, TParallelism parallelism) {
  RequirePopulations(run);
  const std::size_t years = run.YearCount();
  TRunSums result;
  result.Totals.resize(years);
  result.OccupiedCounts.resize(years);
  result.Centroids.FirstYear = run.FirstYear();
  result.Centroids.Points.resize(years);
  result.WeightedCentroids.FirstYear = run.FirstYear();
  result.WeightedCentroids.Points.resize(years);
  // Each range writes only the indices in [begin, end) of vectors sized beforehand, so threads
  // share no slot and need no lock.
  ForYearRanges(run, parallelism, [&](std::size_t begin, std::size_t end) {
    ForEachBlockOfSums(
        run, begin, end, [&](std::size_t first, const std::vector<TCentroidSums>& sums) {
          for (std::size_t i = 0; i < sums.size(); ++i) {
            result.Totals[first + i] = sums[i].Total;
            result.OccupiedCounts[first + i] = sums[i].OccupiedCount();
            // Passes the run's own threshold, the one the sums were added with. The year's values
            // are walked again only when CentroidOf must sum them exactly.
            result.Centroids.Points[first + i] =
                CentroidOf(sums[i], ValuesOfRunYear(run, first + i), run.OccupiedAbove());
            result.WeightedCentroids.Points[first + i] =
                WeightedCentroidOf(sums[i], ValuesOfRunYear(run, first + i));
          }
        });
  });
  return result;
}

// Each of these four runs the whole Sums pass, so a caller that needs two series saves a pass by
// calling Sums once.
std::vector<double> TRunTools::YearlyTotals(const TRun& run, TParallelism parallelism) {
  return Sums(run, parallelism).Totals;
}

std::vector<int64_t> TRunTools::OccupiedCounts(const TRun& run, TParallelism parallelism) {
  return Sums(run, parallelism).OccupiedCounts;
}

TPointSeries TRunTools::Centroids(const TRun& run, TParallelism parallelism) {
  return Sums(run, parallelism).Centroids;
}

TPointSeries TRunTools::WeightedCentroids(const TRun& run, TParallelism parallelism) {
  return Sums(run, parallelism).WeightedCentroids;
}

}  // namespace zavoduzad
