#pragma once

#include <cstddef>
#include <vector>

#include "analysis/TOccupancyGrid.h"
#include "model/TRun.h"

namespace zavoduzad {

// The run's patches as sites of an occupancy grid, numbered by slot, each
// with its place in name order, which decides ties for the hull's start point
// as the patch set's name order does.
inline std::vector<TOccupancyGrid::TSite> SitesOfRun(const TRun& run) {
  std::vector<TOccupancyGrid::TSite> sites(run.PatchCount());
  for (std::size_t rank = 0; rank < run.SlotsByName().size(); ++rank) {
    const std::size_t slot = run.SlotsByName()[rank];
    sites[slot] = {run.Position(slot), rank};
  }
  return sites;
}

// Calls visit(grid, row, yearIndex) for every year of the run's span, in
// year order, the grid's row holding the patches occupied in that year
// (TOccupancyGrid::ForEachYear). Needs no populations, only occupancy.
template <typename Visit>
void ForEachOccupancyOfRun(const TRun& run, Visit visit) {
  auto fill = [&](TOccupancyGrid& grid, std::size_t first, std::size_t count) {
    for (std::size_t slot = 0; slot < run.PatchCount(); ++slot) {
      if (!run.HoldsYears(slot)) continue;
      run.ForEachOccupiedYear(slot, first, count, [&](std::size_t yearIndex) {
        grid.SetOccupied(yearIndex - first, slot, true);
      });
    }
  };
  TOccupancyGrid::ForEachYear(SitesOfRun(run), run.YearCount(), fill, visit);
}

}  // namespace zavoduzad
