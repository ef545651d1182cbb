#include <cstddef>
#include <utility>
#include <vector>

#include "analysis/RunValues.h"
#include "analysis/TOccupiedRun.h"
#include "analysis/TRunTools.h"

namespace zavoduzad {

TRun TRunTools::Clean(TRun run, int32_t runLength) {
  RequirePopulations(run);
  std::vector<std::size_t> kept;
  for (std::size_t slot = 0; slot < run.PatchCount(); ++slot) {
    TOccupiedRun occupied(runLength);
    if (run.HoldsYears(slot)) {
      for (std::size_t i = 0; i < run.YearCount() && !occupied.Found(); ++i) {
        occupied.Add(run.Population(slot, i));
      }
    }
    if (occupied.Found()) kept.push_back(slot);
  }
  return TRun::Select(std::move(run), kept);
}

}  // namespace zavoduzad
