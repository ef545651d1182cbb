#include "model/TWorkers.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

#include "model/THelperThread.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace zavoduzad {

unsigned TWorkers::Available() {
#ifdef __linux__
  // A process limited to some processors (taskset, a container's cpuset)
  // should not start a thread for each processor of the machine.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

void TWorkers::ForRanges(std::size_t count, unsigned threads, std::size_t grain,
                         const std::function<void(std::size_t begin, std::size_t end)>& work) {
  if (count == 0) return;
  const std::size_t mostRanges = std::max<std::size_t>(1, count / std::max<std::size_t>(grain, 1));
  const std::size_t ranges = std::min<std::size_t>(std::max(threads, 1u), mostRanges);
  if (ranges == 1) {
    work(0, count);
    return;
  }
  std::vector<std::exception_ptr> failures(ranges);
  auto run = [&](std::size_t range) {
    try {
      work(count * range / ranges, count * (range + 1) / ranges);
    } catch (...) {
      failures[range] = std::current_exception();
    }
  };
  std::vector<std::unique_ptr<THelperThread>> helpers;
  helpers.reserve(ranges - 1);
  try {
    for (std::size_t range = 1; range < ranges; ++range) {
      helpers.push_back(std::make_unique<THelperThread>([&run, range] { run(range); }));
    }
  } catch (...) {
    // No thread to be had: the ranges not started run here, in order.
    for (std::size_t range = helpers.size() + 1; range < ranges; ++range) run(range);
  }
  run(0);
  helpers.clear();  // joins them
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace zavoduzad
