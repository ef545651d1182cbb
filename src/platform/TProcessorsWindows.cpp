// The Windows form of TProcessors.
#include <algorithm>
#include <thread>

#include "platform/TProcessors.h"

namespace zavoduzad {

unsigned TProcessors::Available() { return std::max(1u, std::thread::hardware_concurrency()); }

}  // namespace zavoduzad
