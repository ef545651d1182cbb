#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "analysis/TCentroidTools.h"
#include "analysis/TOccupancyGrid.h"
#include "geometry/TPointTools.h"

namespace zavoduzad {

namespace {

// Rows of the occupancy grid filled at a time: bounds its memory for sets
// whose year span is far larger than their stored years.
constexpr std::size_t kMaxGridWords = std::size_t{1} << 20;

}  // namespace

double TCentroidTools::Hullroll(const TPatches& patches, int32_t year) {
  const std::vector<TPoint> hull = TPointTools::FindConvexHull(GetNonzeroPoints(patches, year));
  return hull.empty() ? 0.0 : TPointTools::FindConvexPolygonArea(hull);
}

// Equal to Hullroll year by year, but sorts the patches by position once,
// walking each patch's populations forward through the blocks of years.
std::vector<double> TCentroidTools::Zavoduzad(const TPatches& patches) {
  const std::vector<int32_t> years = MakeYearList(patches);
  std::vector<double> areas;
  if (years.empty()) return areas;
  areas.reserve(years.size());

  std::vector<TOccupancyGrid::TSite> sites;
  std::vector<const TYearPopulation*> next;  // per site: first population not yet placed
  std::vector<const TYearPopulation*> end;
  sites.reserve(patches.Size());
  for (const auto& [name, patch] : patches.Patches()) {
    sites.push_back({patch.Coordinates(), sites.size()});
    next.push_back(patch.Populations().data());
    end.push_back(patch.Populations().data() + patch.Populations().size());
  }
  const std::size_t words = std::max<std::size_t>(1, (sites.size() + 63) / 64);
  const std::size_t blockYears = std::max<std::size_t>(1, kMaxGridWords / words);
  TOccupancyGrid grid(sites, 0);

  for (std::size_t blockStart = 0; blockStart < years.size(); blockStart += blockYears) {
    const std::size_t blockSize = std::min(blockYears, years.size() - blockStart);
    const int64_t firstYear = years[blockStart];
    const int64_t lastYear = firstYear + static_cast<int64_t>(blockSize) - 1;
    grid.Reset(blockSize);
    for (std::size_t site = 0; site < sites.size(); ++site) {
      for (; next[site] != end[site] && next[site]->Year <= lastYear; ++next[site]) {
        grid.SetOccupied(static_cast<std::size_t>(next[site]->Year - firstYear), site,
                         next[site]->Population > 0);
      }
    }
    for (std::size_t row = 0; row < blockSize; ++row) areas.push_back(grid.Area(row));
  }
  return areas;
}

}  // namespace zavoduzad
