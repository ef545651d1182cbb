#pragma once

namespace zavoduzad {

// The processors of the machine that this process may use.
// TProcessorsPosix.cpp and TProcessorsWindows.cpp hold the two forms.
class TProcessors {
 public:
  TProcessors() = delete;

  // The number of processors this process may run on, at least 1: a process
  // limited to some of them (taskset, a container's cpuset) counts those.
  static unsigned Available();
};

}  // namespace zavoduzad
