// The Windows form of TProcessHeap: the heap stays as the C runtime sets it.
#include "platform/TProcessHeap.h"

namespace zavoduzad {

void TProcessHeap::PreferLargePages() {}

}  // namespace zavoduzad
