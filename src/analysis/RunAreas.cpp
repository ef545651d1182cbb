/*
 * Gives one MCP area or hull per year of a run, read from the occupancy grid row that
 * ForEachOccupancyOfRun fills for that year, with one visitor per year range.
 */
#include <cstddef>
#include <vector>

#include "analysis/RunGrid.h"
#include "analysis/TRunTools.h"

namespace zavoduzad {

std::vector<double> TRunTools::YearlyMcpAreas(const TRun& run, TParallelism parallelism) {
  std::vector<double> areas(run.YearCount());
  ForEachOccupancyOfRun(run, parallelism, [&] {
    return [&](TOccupancyGrid& grid, std::size_t row, std::size_t yearIndex) {
      // Each year index is visited once, so the threads of separate ranges write separate elements
      // of the vector sized beforehand.
      areas[yearIndex] = grid.Area(row);
    };
  });
  return areas;
}

std::vector<std::vector<TPoint>> TRunTools::YearlyMcpHulls(const TRun& run,
                                                           TParallelism parallelism) {
  std::vector<std::vector<TPoint>> hulls(run.YearCount());
  ForEachOccupancyOfRun(run, parallelism, [&] {
    return [&](TOccupancyGrid& grid, std::size_t row, std::size_t yearIndex) {
      hulls[yearIndex] = grid.Hull(row);
    };
  });
  return hulls;
}

}  // namespace zavoduzad
