#pragma once

#include "app/TRangeSettings.h"
#include "app/TRangeTable.h"
#include "model/TParallelism.h"

namespace zavoduzad {

// The yearly range table that Zavoduzad-range prints: reads the MP file and
// runs the analyses that the settings ask for.
class TRangeReport {
 public:
  TRangeReport() = delete;

  // Reads and analyses on up to `parallelism`'s threads; the table is the
  // same for every number. Fails as the MP file reader fails.
  static TRangeTable Make(const TRangeSettings& settings, TParallelism parallelism = {});
};

}  // namespace zavoduzad
