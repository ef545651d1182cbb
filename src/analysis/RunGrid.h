#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/RunRanges.h"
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

// Calls visit(grid, row, yearIndex) for every year of the run's span, the
// grid's row holding the patches occupied in that year
// (TOccupancyGrid::ForEachYear). The years are split into ranges between up
// to `parallelism`'s threads (ForYearRanges); each range has the visitor that
// makeVisit() gives, with scratch of its own, and visits its years in year
// order. Needs no populations, only occupancy.
template <typename MakeVisit>
void ForEachOccupancyOfRun(const TRun& run, TParallelism parallelism, MakeVisit makeVisit) {
  auto fill = [&](TOccupancyGrid& grid, std::size_t first, std::size_t count) {
    for (std::size_t slot = 0; slot < run.PatchCount(); ++slot) {
      if (!run.HoldsYears(slot)) continue;
      std::optional<TOccupancyGrid::TColumn> column = grid.Column(slot);
      if (!column) continue;
      run.ForEachYearOccupancy(slot, first, count, [&](std::size_t yearIndex, bool occupied) {
        column->Mark(yearIndex - first, occupied);
      });
    }
  };
  // Without a year nothing is visited: placing the sites would sort every
  // patch by position for nothing, and take several times the run's memory.
  if (run.YearCount() == 0) return;
  // Sites are placed once; each range fills a copy. The grids of all
  // threads together hold no more bits than one grid alone would.
  const TOccupancyGrid placed(SitesOfRun(run), 0);
  const std::size_t gridWords = TOccupancyGrid::kMaxGridWords / parallelism.Threads();
  ForYearRanges(run, parallelism, [&](std::size_t begin, std::size_t end) {
    TOccupancyGrid::ForEachYearOfRange(placed, begin, end, gridWords, fill, makeVisit());
  });
}

}  // namespace zavoduzad
