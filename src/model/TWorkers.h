#pragma once

#include <cstddef>
#include <functional>

#include "model/TParallelism.h"

namespace zavoduzad {

// Splits work on indices 0 ... count - 1 between threads, in contiguous
// ranges, so a caller that writes each index's result in its own place and
// joins ranges in index order gets the same result for every number of
// threads and whichever thread takes which range.
class TWorkers {
 public:
  TWorkers() = delete;

  // Ranges a thread takes at most, on average: enough that a thread slowed
  // down by other work on its processor leaves the others a share to take,
  // few enough that what each range sets up (a copy of a grid, a buffer) is
  // small beside its work.
  static constexpr std::size_t kRangesPerThread = 4;

  // Calls work(begin, end) on consecutive ranges that cover [0, count), none
  // shorter than `grain` (bar the only one): on one thread, the calling
  // one, when `parallelism` is one thread or `count` holds one grain, with the
  // whole; else on up to its number of threads, the calling one among them, each
  // taking the next range not yet taken, up to kRangesPerThread ranges a
  // thread. So a thread whose processor is busier takes fewer: the ranges,
  // not the threads, share the work out. Returns when all have returned.
  // When ranges fail, rethrows the failure of the first failed range, so the
  // failure seen does not depend on timing.
  static void ForRanges(std::size_t count, TParallelism parallelism, std::size_t grain,
                        const std::function<void(std::size_t begin, std::size_t end)>& work);
};

}  // namespace zavoduzad
