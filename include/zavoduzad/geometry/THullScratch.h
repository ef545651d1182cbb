#pragma once

#include <vector>

#include "model/TPoint.h"

namespace zavoduzad {

// Working memory of the convex hull of sorted points, for a caller that takes
// many hulls of similar size one after another (one a year): fresh memory for
// every hull costs more than the work. It carries nothing from one hull to
// the next that changes a result. One scratch serves one thread at a time.
//
// The caller owns it, rather than each thread keeping its own: destructors of
// thread-local objects run at thread exit, which the MinGW-w64 runtime does
// unreliably (it may free memory that is no longer there).
struct THullScratch {
  std::vector<TPoint> Lower;
  std::vector<TPoint> Upper;
};

}  // namespace zavoduzad
