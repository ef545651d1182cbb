#include "app/TBaseTable.h"

#include "analysis/TCentroidTools.h"

namespace zavoduzad {

TBaseTable TBaseTable::FromPatches(const TPatches& patches) {
  TBaseTable table;
  table.Years = TCentroidTools::MakeYearList(patches);
  table.TotalPopulation.assign(table.Years.size(), 0.0);
  table.OccupiedPatches.assign(table.Years.size(), 0);
  // One walk over every stored value instead of a search per patch and year.
  // The outer walk is in name order, so each year's total adds its values in
  // the order SumPopulations does, and comes out the same to the last bit.
  const int64_t firstYear = table.Years.empty() ? 0 : table.Years.front();
  for (const auto& [name, patch] : patches.Patches()) {
    for (const TYearPopulation& entry : patch.Populations()) {
      const std::size_t row = static_cast<std::size_t>(entry.Year - firstYear);
      table.TotalPopulation[row] += entry.Population;
      if (entry.Population > 0) ++table.OccupiedPatches[row];
    }
  }
  table.McpArea = TCentroidTools::Zavoduzad(patches);
  table.Centroids = TCentroidTools::Means(patches);
  table.WeightedCentroids = TCentroidTools::WeightedMeans(patches);
  return table;
}

}  // namespace zavoduzad
