#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "analysis/RunGrid.h"
#include "analysis/TRunTools.h"
#include "geometry/TPointTools.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

// Whether each slot's patch is occupied in the year at `yearIndex`.
std::vector<char> OccupiedInYear(const TRun& run, std::size_t yearIndex) {
  std::vector<char> occupied(run.PatchCount(), 0);
  for (std::size_t slot = 0; slot < run.PatchCount(); ++slot) {
    if (!run.HoldsYears(slot)) continue;
    run.ForEachYearOccupancy(slot, yearIndex, 1,
                             [&](std::size_t, bool isOccupied) { occupied[slot] = isOccupied; });
  }
  return occupied;
}

// The MCP of the patches marked in `occupied`, as YearlyMcpHulls gives it:
// the hull of their positions in name order.
std::vector<TPoint> HullOf(const TRun& run, const std::vector<char>& occupied) {
  std::vector<TPoint> positions;
  for (std::size_t slot : run.SlotsByName()) {
    if (occupied[slot]) positions.push_back(run.Position(slot));
  }
  return TPointTools::FindConvexHull(positions);
}

}  // namespace

TRunChange TRunTools::ChangeAgainst(const TRun& run, std::size_t baselineIndex,
                                    TParallelism parallelism) {
  if (baselineIndex >= run.YearCount()) {
    throw TZavoduzadError("The baseline year is not among the run's years");
  }
  const std::size_t years = run.YearCount();
  const std::vector<char> baseline = OccupiedInYear(run, baselineIndex);
  TRunChange change;
  change.Gained.assign(years, 0);
  change.Lost.assign(years, 0);
  change.Kept.assign(years, 0);
  change.BaselineHull = HullOf(run, baseline);
  const double baselineArea = TPointTools::FindConvexPolygonArea(change.BaselineHull);
  change.McpAreas.assign(years, 0.0);
  change.OverlapAreas.assign(years, 0.0);
  // The patches are counted while the grid is filled, every patch whether
  // or not it has a position, so that the counts add up to those of
  // occupied_patches.
  ForEachOccupancyOfRun(
      run, parallelism,
      [&] {
        return [&](TOccupancyGrid& grid, std::size_t row, std::size_t year) {
          const std::vector<TPoint> hull = grid.Hull(row);
          if (hull.empty()) return;
          change.McpAreas[year] = TPointTools::FindConvexPolygonArea(hull);
          change.OverlapAreas[year] = TPointTools::FindConvexOverlapArea(hull, change.BaselineHull);
        };
      },
      [&](std::size_t slot, std::size_t year, bool occupied) {
        const int64_t was = baseline[slot];
        const int64_t is = occupied;
        change.Kept[year] += is & was;
        change.Gained[year] += is & (1 - was);
        change.Lost[year] += (1 - is) & was;
      });
  constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
  const int64_t base = change.Lost[baselineIndex] + change.Kept[baselineIndex];
  change.OccupiedChangePercent.assign(years, kMissing);
  change.Jaccard.assign(years, kMissing);
  for (std::size_t year = 0; year < years; ++year) {
    if (base > 0) {
      const int64_t occupied = change.Gained[year] + change.Kept[year];
      change.OccupiedChangePercent[year] =
          100.0 * static_cast<double>(occupied - base) / static_cast<double>(base);
    }
    const double overlap = change.OverlapAreas[year];
    const double united = change.McpAreas[year] + baselineArea - overlap;
    if (united != 0) change.Jaccard[year] = overlap / united;
  }
  return change;
}

}  // namespace zavoduzad
