#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "analysis/TCentroidSums.h"
#include "model/TRun.h"

namespace zavoduzad {

// Throws unless the run gives its populations back (it was not read for its
// occupancy only).
void RequirePopulations(const TRun& run);

// The sums of the years `begin` to `end` - 1 of the run's span, each year's
// patches added in name order, as SumsOverSpan adds those of a patch set,
// occupied as the run counts them (TRun::IsOccupied): for
// each block of years in turn, use(first, sums) gets the sums of the years at
// `first` to `first + sums.size() - 1`. Blocks keep the working memory small
// however many years the run has; fresh memory is what a long run costs
// most.
template <typename UseBlock>
void ForEachBlockOfSums(const TRun& run, std::size_t begin, std::size_t end, UseBlock use) {
  RequirePopulations(run);
  // Positions on a grid sum exactly as plain doubles, which spares the
  // centroids their error terms, a third of the work of the sums.
  double largest = 0;
  int lowestBit = 1 << 20;
  double patches = 0;
  for (std::size_t slot : run.SlotsByName()) {
    if (!run.HoldsYears(slot)) continue;
    patches += 1;
    for (double coordinate : {run.Position(slot).X, run.Position(slot).Y}) {
      largest = std::max(largest, std::abs(coordinate));
      if (coordinate != 0 && std::isfinite(coordinate)) {
        lowestBit = std::min(lowestBit, TCentroidSums::LowestBit(coordinate));
      }
    }
  }
  const bool exactPositions = TCentroidSums::PlainSumsAreExact(largest, lowestBit, patches);
  const double above = run.OccupiedAbove();
  constexpr std::size_t kBlockYears = std::size_t{1} << 14;
  std::vector<TCentroidSums> sums;
  std::vector<double> row;
  for (std::size_t first = begin; first < end; first += kBlockYears) {
    const std::size_t count = std::min(kBlockYears, end - first);
    sums.assign(count, TCentroidSums());
    row.resize(count);
    for (std::size_t slot : run.SlotsByName()) {
      if (!run.HoldsYears(slot)) continue;
      run.LoadPopulations(slot, first, count, row.data());
      const TPoint& at = run.Position(slot);
      if (exactPositions) {
        for (std::size_t i = 0; i < count; ++i) sums[i].AddExactPosition(at, row[i], above);
      } else {
        for (std::size_t i = 0; i < count; ++i) sums[i].Add(at, row[i], above);
      }
    }
    use(first, sums);
  }
}

// Hands visit(position, population) every patch of the run that holds years,
// with its population of the year at `yearIndex`, in name order.
inline auto ValuesOfRunYear(const TRun& run, std::size_t yearIndex) {
  return [&run, yearIndex](auto visit) {
    for (std::size_t slot : run.SlotsByName()) {
      if (run.HoldsYears(slot)) visit(run.Position(slot), run.Population(slot, yearIndex));
    }
  };
}

}  // namespace zavoduzad
