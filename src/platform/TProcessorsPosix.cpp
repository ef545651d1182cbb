// The POSIX form of TProcessors: Linux tells the processors that the process
// may run on; elsewhere the machine's count serves.
#include <algorithm>
#include <thread>

#include "platform/TProcessors.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace zavoduzad {

unsigned TProcessors::Available() {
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

}  // namespace zavoduzad
