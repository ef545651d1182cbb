#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "analysis/RunRanges.h"
#include "analysis/RunValues.h"
#include "analysis/TOccupiedRun.h"
#include "analysis/TRunTools.h"

namespace zavoduzad {

TRun TRunTools::Clean(TRun run, int32_t runLength, TParallelism parallelism) {
  RequirePopulations(run);
  // Each patch is tested on its own, so the slots are split between threads,
  // each writing its verdicts in place.
  std::vector<char> passes(run.PatchCount(), 0);
  ForSlotRanges(run, parallelism, [&](std::size_t begin, std::size_t end) {
    // Rows are decoded a piece at a time, and only until the run is found.
    constexpr std::size_t kPiece = 4096;
    std::vector<double> piece;
    for (std::size_t slot = begin; slot < end; ++slot) {
      TOccupiedRun occupied(runLength, run.OccupiedAbove());
      for (std::size_t first = 0;
           run.HoldsYears(slot) && first < run.YearCount() && !occupied.Found(); first += kPiece) {
        piece.resize(std::min(kPiece, run.YearCount() - first));
        run.LoadPopulations(slot, first, piece.size(), piece.data());
        for (std::size_t i = 0; i < piece.size() && !occupied.Found(); ++i) {
          occupied.Add(piece[i]);
        }
      }
      passes[slot] = occupied.Found();
    }
  });
  std::vector<std::size_t> kept;
  for (std::size_t slot = 0; slot < run.PatchCount(); ++slot) {
    if (passes[slot]) kept.push_back(slot);
  }
  return TRun::Select(std::move(run), kept);
}

}  // namespace zavoduzad
