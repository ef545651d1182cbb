#pragma once

#include <cstddef>
#include <vector>

#include "analysis/TCentroidSums.h"
#include "model/TRun.h"

namespace zavoduzad {

// Throws unless the run gives its populations back (it was not read for its
// occupancy only).
void RequirePopulations(const TRun& run);

// The sums of every year of the run's span, each year's patches added in
// name order, as SumsOverSpan adds those of a patch set.
std::vector<TCentroidSums> SumsByYear(const TRun& run);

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
