#include "app/TBaseTable.h"

#include "analysis/TCentroidTools.h"

namespace zavoduzad {

TBaseTable TBaseTable::FromPatches(const TPatches& patches) {
  TBaseTable table;
  table.Years = TCentroidTools::MakeYearList(patches);
  table.TotalPopulation.reserve(table.Years.size());
  table.OccupiedPatches.reserve(table.Years.size());
  for (int32_t year : table.Years) {
    table.TotalPopulation.push_back(TCentroidTools::SumPopulations(patches, year));
    table.OccupiedPatches.push_back(
        static_cast<int64_t>(TCentroidTools::GetNonzeroPoints(patches, year).size()));
  }
  table.McpArea = TCentroidTools::Zavoduzad(patches);
  table.Centroids = TCentroidTools::Means(patches);
  table.WeightedCentroids = TCentroidTools::WeightedMeans(patches);
  return table;
}

}  // namespace zavoduzad
