#include <cstddef>
#include <vector>

#include "analysis/RunGrid.h"
#include "analysis/TRunTools.h"

namespace zavoduzad {

std::vector<double> TRunTools::YearlyMcpAreas(const TRun& run) {
  std::vector<double> areas;
  areas.reserve(run.YearCount());
  ForEachOccupancyOfRun(run, [&](TOccupancyGrid& grid, std::size_t row, std::size_t) {
    areas.push_back(grid.Area(row));
  });
  return areas;
}

std::vector<std::vector<TPoint>> TRunTools::YearlyMcpHulls(const TRun& run) {
  std::vector<std::vector<TPoint>> hulls;
  hulls.reserve(run.YearCount());
  ForEachOccupancyOfRun(run, [&](TOccupancyGrid& grid, std::size_t row, std::size_t) {
    hulls.push_back(grid.Hull(row));
  });
  return hulls;
}

}  // namespace zavoduzad
