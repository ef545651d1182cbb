#pragma once

#include <algorithm>
#include <cstddef>

#include "model/TParallelism.h"
#include "model/TRun.h"
#include "model/TWorkers.h"

namespace zavoduzad {

// The least work, in populations, worth a thread of its own: starting a
// thread costs about as much as going over a few thousand values.
inline constexpr std::size_t kValuesPerRange = std::size_t{1} << 12;

// Splits the years of the run's span between up to `parallelism`'s threads
// (TWorkers::ForRanges): work(begin, end) on consecutive ranges of year
// indices. Each year's result depends on that year's values alone, so a
// caller that writes it in its place gets the same results for every number
// of threads.
template <typename Work>
void ForYearRanges(const TRun& run, TParallelism parallelism, Work work) {
  const std::size_t grain =
      std::max<std::size_t>(1, kValuesPerRange / std::max<std::size_t>(1, run.PatchCount()));
  TWorkers::ForRanges(run.YearCount(), parallelism, grain, work);
}

// The same for the run's slots, work(begin, end) on consecutive ranges of
// slots.
template <typename Work>
void ForSlotRanges(const TRun& run, TParallelism parallelism, Work work) {
  const std::size_t grain =
      std::max<std::size_t>(1, kValuesPerRange / std::max<std::size_t>(1, run.YearCount()));
  TWorkers::ForRanges(run.PatchCount(), parallelism, grain, work);
}

}  // namespace zavoduzad
