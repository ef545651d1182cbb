#include <cstddef>
#include <vector>

#include "analysis/TOccupancyGrid.h"
#include "analysis/TRunTools.h"

namespace zavoduzad {

std::vector<double> TRunTools::YearlyMcpAreas(const TRun& run) {
  // Sites by slot, each with its place in name order, which decides ties for
  // the hull's start point as the patch set's name order does.
  std::vector<TOccupancyGrid::TSite> sites(run.PatchCount());
  for (std::size_t rank = 0; rank < run.SlotsByName().size(); ++rank) {
    const std::size_t slot = run.SlotsByName()[rank];
    sites[slot] = {run.Position(slot), rank};
  }
  auto fill = [&](TOccupancyGrid& grid, std::size_t first, std::size_t count) {
    for (std::size_t slot = 0; slot < run.PatchCount(); ++slot) {
      if (!run.HoldsYears(slot)) continue;
      run.ForEachOccupiedYear(slot, first, count, [&](std::size_t yearIndex) {
        grid.SetOccupied(yearIndex - first, slot, true);
      });
    }
  };
  return TOccupancyGrid::YearlyAreas(sites, run.YearCount(), fill);
}

}  // namespace zavoduzad
