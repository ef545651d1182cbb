#include <cstddef>
#include <cstdint>

#include "analysis/TCentroidTools.h"
#include "analysis/TOccupancyGrid.h"
#include "geometry/TPointTools.h"

namespace zavoduzad {

double TCentroidTools::Hullroll(const TPatches& patches, int32_t year) {
  const std::vector<TPoint> hull = TPointTools::FindConvexHull(GetNonzeroPoints(patches, year));
  return hull.empty() ? 0.0 : TPointTools::FindConvexPolygonArea(hull);
}

// Equal to Hullroll year by year, but sorts the patches by position once,
// walking each patch's populations forward through the blocks of years.
std::vector<double> TCentroidTools::Zavoduzad(const TPatches& patches) {
  const std::vector<int32_t> years = MakeYearList(patches);
  if (years.empty()) return {};
  std::vector<TOccupancyGrid::TSite> sites;
  std::vector<const TYearPopulation*> next;  // per site: first population not yet placed
  std::vector<const TYearPopulation*> end;
  sites.reserve(patches.Size());
  for (const auto& [name, patch] : patches.Patches()) {
    sites.push_back({patch.Coordinates(), sites.size()});
    next.push_back(patch.Populations().data());
    end.push_back(patch.Populations().data() + patch.Populations().size());
  }
  auto fill = [&](TOccupancyGrid& grid, std::size_t first, std::size_t count) {
    const int64_t firstYear = int64_t{years.front()} + static_cast<int64_t>(first);
    const int64_t lastYear = firstYear + static_cast<int64_t>(count) - 1;
    for (std::size_t site = 0; site < sites.size(); ++site) {
      for (; next[site] != end[site] && next[site]->Year <= lastYear; ++next[site]) {
        grid.SetOccupied(static_cast<std::size_t>(next[site]->Year - firstYear), site,
                         next[site]->Population > 0);
      }
    }
  };
  return TOccupancyGrid::YearlyAreas(sites, years.size(), fill);
}

}  // namespace zavoduzad
