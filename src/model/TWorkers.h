#pragma once

#include <cstddef>
#include <functional>

namespace zavoduzad {

// Splits work on indices 0 ... count - 1 between threads. Each thread takes
// one contiguous range, so a caller that writes each index's result in its
// own place and joins ranges in index order gets the same result for every
// number of threads.
class TWorkers {
 public:
  TWorkers() = delete;

  // The number of processors this process may run on (at least 1): the
  // default number of threads.
  static unsigned Available();

  // Calls work(begin, end) on consecutive ranges that cover [0, count), at
  // most `threads` of them and none shorter than `grain` (bar the only one),
  // the calling thread taking the first. Returns when all have returned.
  // When ranges fail, rethrows the failure of the first failed range, so the
  // failure seen does not depend on timing. `threads` 0 counts as 1.
  static void ForRanges(std::size_t count, unsigned threads, std::size_t grain,
                        const std::function<void(std::size_t begin, std::size_t end)>& work);
};

}  // namespace zavoduzad
