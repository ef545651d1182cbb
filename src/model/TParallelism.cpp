/*
 * Builds the thread count that stands for the whole machine.
 */
#include "model/TParallelism.h"

#include "platform/TProcessors.h"

namespace zavoduzad {

TParallelism TParallelism::Machine() { return TParallelism(TProcessors::Available()); }

}  // namespace zavoduzad
