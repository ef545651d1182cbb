#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "analysis/RunGrid.h"
#include "analysis/TRunTools.h"
#include "geometry/TPointTools.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

void RequirePercent(double percent) {
  if (!(percent > 0 && percent <= 100)) {
    char digits[32];
    const std::to_chars_result shortest = std::to_chars(digits, digits + sizeof digits, percent);
    throw TZavoduzadError("The percent of an MCP must be greater than 0 and at most 100: " +
                          std::string(digits, shortest.ptr));
  }
}

// Scratch of the MCP of a share, kept from year to year: fresh memory every
// year costs more than the work.
struct TPercentScratch {
  std::vector<TOccupancyGrid::TSite> Occupied;
  std::vector<double> Distances;
  std::vector<std::size_t> Order;
  std::vector<char> Keep;
  std::vector<TOccupancyGrid::TSite> Kept;
  THullScratch Hull;
};

// The area of the hull around the `percent` % of the sites occupied in the
// grid's `row` that lie nearest to `centre`.
double AreaOfPercent(const TOccupancyGrid& grid, std::size_t row, const TPoint& centre,
                     double percent, TPercentScratch& scratch) {
  std::vector<TOccupancyGrid::TSite>& occupied = scratch.Occupied;
  occupied.clear();
  grid.ForEachOccupied(row, [&](const TOccupancyGrid::TSite& site) { occupied.push_back(site); });
  const std::size_t count = TRunTools::PercentKept(percent, occupied.size());
  if (count < 3) return 0.0;
  if (count == occupied.size()) {
    scratch.Kept = occupied;
  } else {
    // The `count` nearest, ties to the earlier name; a distance that is no
    // number (a centroid of an infinite sum) comes last.
    std::vector<double>& distances = scratch.Distances;
    distances.resize(occupied.size());
    for (std::size_t i = 0; i < occupied.size(); ++i) {
      const double distance = occupied[i].Position.Distance(centre);
      distances[i] = std::isnan(distance) ? std::numeric_limits<double>::infinity() : distance;
    }
    std::vector<std::size_t>& order = scratch.Order;
    order.resize(occupied.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::nth_element(
        order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count - 1), order.end(),
        [&](std::size_t a, std::size_t b) {
          return distances[a] < distances[b] ||
                 (distances[a] == distances[b] && occupied[a].NameRank < occupied[b].NameRank);
        });
    scratch.Keep.assign(occupied.size(), 0);
    for (std::size_t i = 0; i < count; ++i) scratch.Keep[order[i]] = 1;
    // Kept in the grid's order of position, which spares the hull a sort.
    scratch.Kept.clear();
    for (std::size_t i = 0; i < occupied.size(); ++i) {
      if (scratch.Keep[i]) scratch.Kept.push_back(occupied[i]);
    }
  }
  const std::vector<TPoint> hull = TOccupancyGrid::HullOfSorted(scratch.Kept, scratch.Hull);
  return hull.empty() ? 0.0 : TPointTools::FindConvexPolygonArea(hull);
}

}  // namespace

std::size_t TRunTools::PercentKept(double percent, std::size_t occupied) {
  RequirePercent(percent);
  // percent * occupied is exact for whole percents (and rounds back to the
  // decimal product for the others), and a whole quotient divides exactly:
  // 95 % of 20 is 19, not 19.000000000000004 rounded up to 20.
  const double kept = std::ceil(percent * static_cast<double>(occupied) / 100.0);
  return std::min(occupied, static_cast<std::size_t>(kept));
}

std::vector<double> TRunTools::YearlyMcpAreasOfPercent(const TRun& run, double percent,
                                                       unsigned threads) {
  RequirePercent(percent);
  return YearlyMcpAreasOfPercent(run, Centroids(run, threads), percent, threads);
}

std::vector<double> TRunTools::YearlyMcpAreasOfPercent(const TRun& run,
                                                       const TPointSeries& centroids,
                                                       double percent, unsigned threads) {
  RequirePercent(percent);
  if (centroids.Size() != run.YearCount()) {
    throw TZavoduzadError("The centroids cover " + std::to_string(centroids.Size()) +
                          " years of a run of " + std::to_string(run.YearCount()));
  }
  std::vector<double> areas(run.YearCount());
  ForEachOccupancyOfRun(run, threads, [&] {
    return [&, scratch = TPercentScratch()](TOccupancyGrid& grid, std::size_t row,
                                            std::size_t yearIndex) mutable {
      areas[yearIndex] = AreaOfPercent(grid, row, centroids.Points[yearIndex], percent, scratch);
    };
  });
  return areas;
}

}  // namespace zavoduzad
