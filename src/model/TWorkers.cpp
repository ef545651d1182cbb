#include "model/TWorkers.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

#include "platform/THelperThread.h"

namespace zavoduzad {

void TWorkers::ForRanges(std::size_t count, TParallelism parallelism, std::size_t grain,
                         const std::function<void(std::size_t begin, std::size_t end)>& work) {
  if (count == 0) return;
  const std::size_t mostRanges = std::max<std::size_t>(1, count / std::max<std::size_t>(grain, 1));
  const std::size_t workers = std::min<std::size_t>(parallelism.Threads(), mostRanges);
  if (workers == 1) {
    work(0, count);
    return;
  }
  const std::size_t ranges = std::min(workers * kRangesPerThread, mostRanges);
  std::vector<std::exception_ptr> failures(ranges);
  std::atomic<std::size_t> next{0};
  // Each thread takes the next range not yet taken until none is left, so a
  // thread that runs faster (its processor less busy) takes more of them.
  auto takeRanges = [&] {
    for (std::size_t range = next++; range < ranges; range = next++) {
      try {
        work(count * range / ranges, count * (range + 1) / ranges);
      } catch (...) {
        failures[range] = std::current_exception();
      }
    }
  };
  std::vector<std::unique_ptr<THelperThread>> helpers;
  helpers.reserve(workers - 1);
  try {
    while (helpers.size() + 1 < workers) {
      helpers.push_back(std::make_unique<THelperThread>(takeRanges));
    }
  } catch (...) {
    // No more threads to be had: those started and this one take every range.
  }
  takeRanges();
  helpers.clear();  // joins them
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace zavoduzad
