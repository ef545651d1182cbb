#include <cstddef>
#include <cstdint>
#include <vector>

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

TRunSums TRunTools::Sums(const TRun& run) {
  const std::size_t years = run.YearCount();
  TRunSums result;
  result.Totals.reserve(years);
  result.OccupiedCounts.reserve(years);
  result.Centroids.FirstYear = run.FirstYear();
  result.Centroids.Points.reserve(years);
  result.WeightedCentroids.FirstYear = run.FirstYear();
  result.WeightedCentroids.Points.reserve(years);
  ForEachBlockOfSums(run, [&](std::size_t first, const std::vector<TCentroidSums>& sums) {
    for (std::size_t i = 0; i < sums.size(); ++i) {
      result.Totals.push_back(sums[i].Total);
      result.OccupiedCounts.push_back(sums[i].OccupiedCount());
      result.Centroids.Points.push_back(sums[i].Centroid());
      result.WeightedCentroids.Points.push_back(
          WeightedCentroidOf(sums[i], ValuesOfRunYear(run, first + i)));
    }
  });
  return result;
}

std::vector<double> TRunTools::YearlyTotals(const TRun& run) { return Sums(run).Totals; }

std::vector<int64_t> TRunTools::OccupiedCounts(const TRun& run) { return Sums(run).OccupiedCounts; }

TPointSeries TRunTools::Centroids(const TRun& run) { return Sums(run).Centroids; }

TPointSeries TRunTools::WeightedCentroids(const TRun& run) { return Sums(run).WeightedCentroids; }

}  // namespace zavoduzad
