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

std::vector<TCentroidSums> SumsByYear(const TRun& run) {
  RequirePopulations(run);
  const std::size_t years = run.YearCount();
  std::vector<TCentroidSums> sums(years);
  // A row at a time, decoded into doubles once: the rows are walked in name
  // order, each year's sums in the order of the patch set's.
  std::vector<double> row(years);
  for (std::size_t slot : run.SlotsByName()) {
    if (!run.HoldsYears(slot)) continue;
    run.LoadPopulations(slot, row.data());
    const TPoint& at = run.Position(slot);
    for (std::size_t i = 0; i < years; ++i) sums[i].Add(at, row[i]);
  }
  return sums;
}

TRunSums TRunTools::Sums(const TRun& run) {
  const std::vector<TCentroidSums> sums = SumsByYear(run);
  TRunSums result;
  result.Totals.reserve(sums.size());
  result.OccupiedCounts.reserve(sums.size());
  result.Centroids.FirstYear = run.FirstYear();
  result.Centroids.Points.reserve(sums.size());
  result.WeightedCentroids.FirstYear = run.FirstYear();
  result.WeightedCentroids.Points.reserve(sums.size());
  for (std::size_t i = 0; i < sums.size(); ++i) {
    result.Totals.push_back(sums[i].Total);
    result.OccupiedCounts.push_back(sums[i].OccupiedCount());
    result.Centroids.Points.push_back(sums[i].Centroid());
    result.WeightedCentroids.Points.push_back(WeightedCentroidOf(sums[i], ValuesOfRunYear(run, i)));
  }
  return result;
}

std::vector<double> TRunTools::YearlyTotals(const TRun& run) { return Sums(run).Totals; }

std::vector<int64_t> TRunTools::OccupiedCounts(const TRun& run) { return Sums(run).OccupiedCounts; }

TPointSeries TRunTools::Centroids(const TRun& run) { return Sums(run).Centroids; }

TPointSeries TRunTools::WeightedCentroids(const TRun& run) { return Sums(run).WeightedCentroids; }

}  // namespace zavoduzad
