#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "analysis/RunGrid.h"
#include "analysis/ScaledCentroid.h"
#include "analysis/TExactFixed.h"
#include "analysis/TRunTools.h"
#include "geometry/TPointTools.h"
#include "model/TShortestText.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

void RequirePercent(double percent) {
  if (!(percent > 0 && percent <= 100)) {
    throw TZavoduzadError("The percent of an MCP must be greater than 0 and at most 100: " +
                          TShortestText::Of(percent));
  }
}

// -1, 0 or 1 as `a` lies nearer to `centre` than `b`, as far or farther,
// exactly: the sign of |a - c|^2 - |b - c|^2 = xa^2 - xb^2 - 2 cx (xa - xb)
// + (the same in y), a sum of products of doubles, none of which can
// overflow or lose a bit.
int CompareDistancesExactly(const TPoint& a, const TPoint& b, const TPoint& centre) {
  TExactFixed difference;
  difference.AddProduct(a.X, a.X);
  difference.AddProduct(-b.X, b.X);
  difference.AddProduct(-centre.X, a.X, 1);
  difference.AddProduct(centre.X, b.X, 1);
  difference.AddProduct(a.Y, a.Y);
  difference.AddProduct(-b.Y, b.Y);
  difference.AddProduct(-centre.Y, a.Y, 1);
  difference.AddProduct(centre.Y, b.Y, 1);
  return difference.Sign();
}

// Bounds of a squared distance from the centre, in a frame scaled by a power
// of two, `scale` (ScaleOfFrame), that keeps every coordinate below 2^400 in
// magnitude, so that nothing overflows however large the coordinates: the
// true one lies strictly between Low and High. The rounded distance is
// within 4 units of the last place, plus what underflow takes (below
// 2^-1070); the margins are wider.
struct TDistanceBounds {
  double Low;
  double High;
};

TDistanceBounds BoundsOfDistance(const TPoint& at, const TPoint& centre, double scale) {
  const double dx = at.X * scale - centre.X * scale;
  const double dy = at.Y * scale - centre.Y * scale;
  const double squared = dx * dx + dy * dy;
  constexpr double kRelative = 0x1p-48;
  constexpr double kAbsolute = 0x1p-1000;
  return {squared - squared * kRelative - kAbsolute, squared + squared * kRelative + kAbsolute};
}

// The power of two that brings `largest` (finite, not 0) into
// [2^-400, 2^400), or 1 where it lies there already. A product by a power of
// two is exact, but for coordinates so much smaller than the largest that
// they fall among the subnormals, whose loss the bounds allow for.
double ScaleOfFrame(double largest) {
  const int exponent = ExponentAbove(largest);
  if (exponent >= -400 && exponent <= 400) return 1;
  return std::ldexp(1.0, std::min(-exponent, 1000));
}

// Scratch of the MCP of a share, kept from year to year: fresh memory every
// year costs more than the work.
struct TPercentScratch {
  std::vector<TOccupancyGrid::TSite> Occupied;
  std::vector<double> Distances;
  std::vector<TDistanceBounds> Bounds;
  std::vector<std::size_t> Order;
  std::vector<char> Keep;
  std::vector<TOccupancyGrid::TSite> Kept;
  THullScratch Hull;
};

// Puts the `count` sites of `occupied` nearest to `centre` first in
// scratch.Order, ties to the earlier name. Distances are compared exactly
// where every coordinate is finite: the rounded distances decide where they
// are far enough apart, CompareDistancesExactly where they are not. A year with an
// infinite or NaN coordinate compares rounded distances, a NaN distance
// coming last.
void SelectNearest(const std::vector<TOccupancyGrid::TSite>& occupied, const TPoint& centre,
                   std::size_t count, TPercentScratch& scratch) {
  std::vector<std::size_t>& order = scratch.Order;
  order.resize(occupied.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto nth = order.begin() + static_cast<std::ptrdiff_t>(count - 1);
  double largest = std::max(std::abs(centre.X), std::abs(centre.Y));
  for (const TOccupancyGrid::TSite& site : occupied) {
    largest = std::max({largest, std::abs(site.Position.X), std::abs(site.Position.Y)});
  }
  if (!std::isfinite(largest) || !std::isfinite(centre.X) || !std::isfinite(centre.Y)) {
    std::vector<double>& distances = scratch.Distances;
    distances.resize(occupied.size());
    for (std::size_t i = 0; i < occupied.size(); ++i) {
      const double distance = occupied[i].Position.Distance(centre);
      distances[i] = std::isnan(distance) ? std::numeric_limits<double>::infinity() : distance;
    }
    std::nth_element(order.begin(), nth, order.end(), [&](std::size_t a, std::size_t b) {
      return distances[a] < distances[b] ||
             (distances[a] == distances[b] && occupied[a].NameRank < occupied[b].NameRank);
    });
    return;
  }
  const double scale = ScaleOfFrame(largest);
  std::vector<TDistanceBounds>& bounds = scratch.Bounds;
  bounds.resize(occupied.size());
  for (std::size_t i = 0; i < occupied.size(); ++i) {
    bounds[i] = BoundsOfDistance(occupied[i].Position, centre, scale);
  }
  std::nth_element(order.begin(), nth, order.end(), [&](std::size_t a, std::size_t b) {
    if (bounds[a].High < bounds[b].Low) return true;
    if (bounds[b].High < bounds[a].Low) return false;
    const int order = CompareDistancesExactly(occupied[a].Position, occupied[b].Position, centre);
    return order < 0 || (order == 0 && occupied[a].NameRank < occupied[b].NameRank);
  });
}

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
    SelectNearest(occupied, centre, count, scratch);
    scratch.Keep.assign(occupied.size(), 0);
    for (std::size_t i = 0; i < count; ++i) scratch.Keep[scratch.Order[i]] = 1;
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
  // P as its shortest decimal text, digits * 10^exponent (the text typed,
  // for any P typed with 15 digits or fewer), and then
  // ceil(digits * occupied / 10^(2 - exponent)) in whole numbers: in
  // doubles, 64.4 * 250 / 100 comes out 161.00000000000003.
  const std::string shortest = TShortestText::Of(percent);
  const char* const text = shortest.data();
  const char* const end = text + shortest.size();
  uint64_t digits = 0;
  int exponent = 0;
  bool afterPoint = false;
  const char* at = text;
  for (; at != end && *at != 'e'; ++at) {
    if (*at == '.') {
      afterPoint = true;
      continue;
    }
    digits = digits * 10 + static_cast<uint64_t>(*at - '0');  // 17 digits at most
    if (afterPoint) --exponent;
  }
  if (at != end) {
    int written = 0;
    std::from_chars(at + 1 + (at[1] == '+' ? 1 : 0), end, written);
    exponent += written;
  }
  // percent <= 100, so exponent <= 2; the product stays below 2^121.
  __extension__ typedef unsigned __int128 TWide;
  const TWide product = TWide{digits} * occupied;
  TWide divisor = 1;
  for (int i = exponent; i < 2 && divisor <= product; ++i) divisor *= 10;
  const TWide kept = product / divisor + (product % divisor != 0 ? 1 : 0);
  return kept < occupied ? static_cast<std::size_t>(kept) : occupied;
}

std::vector<double> TRunTools::YearlyMcpAreasOfPercent(const TRun& run, double percent,
                                                       TParallelism parallelism) {
  RequirePercent(percent);
  return YearlyMcpAreasOfPercent(run, Centroids(run, parallelism), percent, parallelism);
}

std::vector<double> TRunTools::YearlyMcpAreasOfPercent(const TRun& run,
                                                       const TPointSeries& centroids,
                                                       double percent, TParallelism parallelism) {
  RequirePercent(percent);
  if (centroids.Size() != run.YearCount()) {
    throw TZavoduzadError("The centroids cover " + std::to_string(centroids.Size()) +
                          " years of a run of " + std::to_string(run.YearCount()));
  }
  std::vector<double> areas(run.YearCount());
  ForEachOccupancyOfRun(run, parallelism, [&] {
    return [&, scratch = TPercentScratch()](TOccupancyGrid& grid, std::size_t row,
                                            std::size_t yearIndex) mutable {
      areas[yearIndex] = AreaOfPercent(grid, row, centroids.Points[yearIndex], percent, scratch);
    };
  });
  return areas;
}

}  // namespace zavoduzad
