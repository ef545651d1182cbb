/*
 * Computes yearly population centroids of a patch set. A year's sums come either from SumsOfYear,
 * which walks every patch asking for that year, or from SumsOverSpan, one pass over every stored
 * population, each filed by its offset from the first year. ValuesOfYear builds a visitor over the
 * year's positions and populations, which CentroidOf and WeightedCentroidOf receive along with the
 * sums. The whole-series methods list the years with MakeYearList, sum the span once, then finish
 * each year from its sums and visitor.
 */
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/PatchSetSums.h"
#include "analysis/ScaledCentroid.h"
#include "analysis/TCentroidTools.h"

namespace zavoduzad {

namespace {

// Hands visit(position, population) every patch that holds `year`, in name
// order.
auto ValuesOfYear(const TPatches& patches, int32_t year) {
  // The visitor holds `patches` by reference, so it must not outlive them; every caller here uses
  // it within the same call.
  return [&patches, year](auto visit) {
    for (const auto& [name, patch] : patches.Patches()) {
      if (patch.HasYear(year)) visit(patch.Coordinates(), patch.GetYear(year));
    }
  };
}

}  // namespace

std::vector<TCentroidSums> SumsOverSpan(const TPatches& patches,
                                        const std::vector<int32_t>& years) {
  std::vector<TCentroidSums> sums(years.size());
  if (years.empty()) return sums;  // no patch holds a year
  for (const auto& [name, patch] : patches.Patches()) {
    for (const TYearPopulation& entry : patch.Populations()) {
      // The index is the offset from years.front(), subtracted in 64 bits: with a first year of
      // 1990, an entry for 1993 adds to sums[3]. `years` must span every stored year.
      sums[static_cast<std::size_t>(int64_t{entry.Year} - years.front())].Add(patch.Coordinates(),
                                                                              entry.Population);
    }
  }
  return sums;
}

TCentroidSums SumsOfYear(const TPatches& patches, int32_t year) {
  TCentroidSums sums;
  ValuesOfYear(patches,
               year)([&](const TPoint& at, double population) { sums.Add(at, population); });
  return sums;
}

TPoint WeightedCentroidOfYear(const TPatches& patches, const TCentroidSums& sums, int32_t year) {
  return WeightedCentroidOf(sums, ValuesOfYear(patches, year));
}

TPoint TCentroidTools::Means(const TPatches& patches, int32_t year) {
  return CentroidOf(SumsOfYear(patches, year), ValuesOfYear(patches, year));
}

TPoint TCentroidTools::WeightedMeans(const TPatches& patches, int32_t year) {
  return WeightedCentroidOfYear(patches, SumsOfYear(patches, year), year);
}

double TCentroidTools::SumPopulations(const TPatches& patches, int32_t year) {
  return SumsOfYear(patches, year).Total;
}

TCentroids TCentroidTools::Means(const TPatches& patches) {
  const std::vector<int32_t> years = MakeYearList(patches);
  const std::vector<TCentroidSums> sums = SumsOverSpan(patches, years);
  TCentroids centroids;
  for (std::size_t i = 0; i < years.size(); ++i) {
    centroids.SetCoords(years[i], CentroidOf(sums[i], ValuesOfYear(patches, years[i])));
  }
  return centroids;
}

TCentroids TCentroidTools::WeightedMeans(const TPatches& patches) {
  const std::vector<int32_t> years = MakeYearList(patches);
  const std::vector<TCentroidSums> sums = SumsOverSpan(patches, years);
  TCentroids centroids;
  for (std::size_t i = 0; i < years.size(); ++i) {
    centroids.SetCoords(years[i], WeightedCentroidOfYear(patches, sums[i], years[i]));
  }
  return centroids;
}

}  // namespace zavoduzad
