#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/TCentroidTools.h"

namespace zavoduzad {

namespace {

// The running sums of one year's centroid, taken patch by patch in name order.
struct TYearSums {
  double X = 0;
  double Y = 0;
  double Weight = 0;
};

using TAddPatch = void (*)(TYearSums& sums, const TPoint& at, double population);

// Unweighted: an occupied patch (population > 0) counts once. Counting in a
// double is exact, so the count divides as an integer count would.
void AddIfOccupied(TYearSums& sums, const TPoint& at, double population) {
  if (!(population > 0)) return;
  sums.X += at.X;
  sums.Y += at.Y;
  sums.Weight += 1;
}

void AddWeighted(TYearSums& sums, const TPoint& at, double population) {
  sums.X += at.X * population;
  sums.Y += at.Y * population;
  sums.Weight += population;
}

// No divisor check: nothing to average gives 0 / 0, the NaN point.
TPoint CentroidOf(const TYearSums& sums) { return {sums.X / sums.Weight, sums.Y / sums.Weight}; }

TPoint CentroidOfYear(const TPatches& patches, int32_t year, TAddPatch addPatch) {
  TYearSums sums;
  for (const auto& [name, patch] : patches.Patches()) {
    if (patch.HasYear(year)) addPatch(sums, patch.Coordinates(), patch.GetYear(year));
  }
  return CentroidOf(sums);
}

// One centroid per year of the span. Walks each patch's years once rather than
// looking every year up in every patch; the patches still come in name order,
// so each year's sums add up exactly as the one-year centroid's do.
TCentroids CentroidsOverSpan(const TPatches& patches, TAddPatch addPatch) {
  const std::vector<int32_t> years = TCentroidTools::MakeYearList(patches);
  std::vector<TYearSums> sums(years.size());
  if (years.empty()) return TCentroids();  // no patch holds a year
  for (const auto& [name, patch] : patches.Patches()) {
    for (const TYearPopulation& entry : patch.Populations()) {
      const auto offset = static_cast<std::size_t>(int64_t{entry.Year} - years.front());
      addPatch(sums[offset], patch.Coordinates(), entry.Population);
    }
  }
  TCentroids centroids;
  for (std::size_t i = 0; i < years.size(); ++i) centroids.SetCoords(years[i], CentroidOf(sums[i]));
  return centroids;
}

}  // namespace

TPoint TCentroidTools::Means(const TPatches& patches, int32_t year) {
  return CentroidOfYear(patches, year, &AddIfOccupied);
}

TPoint TCentroidTools::WeightedMeans(const TPatches& patches, int32_t year) {
  return CentroidOfYear(patches, year, &AddWeighted);
}

double TCentroidTools::SumPopulations(const TPatches& patches, int32_t year) {
  double total = 0;
  for (const auto& [name, patch] : patches.Patches()) {
    if (patch.HasYear(year)) total += patch.GetYear(year);
  }
  return total;
}

TCentroids TCentroidTools::Means(const TPatches& patches) {
  return CentroidsOverSpan(patches, &AddIfOccupied);
}

TCentroids TCentroidTools::WeightedMeans(const TPatches& patches) {
  return CentroidsOverSpan(patches, &AddWeighted);
}

}  // namespace zavoduzad
