#pragma once

#include <cstdint>
#include <vector>

#include "model/TCentroids.h"
#include "model/TPatches.h"

namespace zavoduzad {

// The columns of the range table that every run prints: one entry per year
// of the year span of a patch set, in year order.
struct TBaseTable {
  std::vector<int32_t> Years;            // TCentroidTools::MakeYearList
  std::vector<double> TotalPopulation;   // TCentroidTools::SumPopulations
  std::vector<int64_t> OccupiedPatches;  // patches with a population > 0
  std::vector<double> McpArea;           // TCentroidTools::Zavoduzad
  TCentroids Centroids;                  // TCentroidTools::Means
  TCentroids WeightedCentroids;          // TCentroidTools::WeightedMeans

  // The columns of `patches`, computed by the library's analyses.
  static TBaseTable FromPatches(const TPatches& patches);
};

}  // namespace zavoduzad
