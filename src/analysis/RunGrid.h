#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <type_traits>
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

// The observer of ForEachOccupancyOfRun that observes nothing.
struct TIgnoreOccupancy {
  void operator()(std::size_t, std::size_t, bool) const {}
};

// Calls visit(grid, row, yearIndex) for every year of the run's span, the
// grid's row holding the patches occupied in that year
// (TOccupancyGrid::ForEachYear). The years are split into ranges between up
// to `parallelism`'s threads (ForYearRanges); each range has the visitor that
// makeVisit() gives, with scratch of its own, and visits its years in year
// order. Needs no populations, only occupancy. While the grid is filled,
// observe(slot, yearIndex, occupied) sees the occupancy of every patch that
// holds years, with or without a position, in every year, from the thread
// of the year's range: an analysis that counts patches spares a walk of its
// own.
template <typename MakeVisit, typename Observe = TIgnoreOccupancy>
void ForEachOccupancyOfRun(const TRun& run, TParallelism parallelism, MakeVisit makeVisit,
                           Observe observe = {}) {
  constexpr bool kObserving = !std::is_same_v<Observe, TIgnoreOccupancy>;
  auto fill = [&](TOccupancyGrid& grid, std::size_t first, std::size_t count) {
    for (std::size_t slot = 0; slot < run.PatchCount(); ++slot) {
      if (!run.HoldsYears(slot)) continue;
      std::optional<TOccupancyGrid::TColumn> column = grid.Column(slot);
      if constexpr (kObserving) {
        run.ForEachYearOccupancy(slot, first, count, [&](std::size_t yearIndex, bool occupied) {
          if (column) column->Mark(yearIndex - first, occupied);
          observe(slot, yearIndex, occupied);
        });
      } else {
        if (!column) continue;
        run.ForEachYearOccupancy(slot, first, count, [&](std::size_t yearIndex, bool occupied) {
          column->Mark(yearIndex - first, occupied);
        });
      }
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
