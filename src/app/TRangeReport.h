#pragma once

#include "app/TRangeSettings.h"
#include "app/TRangeTable.h"

namespace zavoduzad {

// The yearly range table that Zavoduzad-range prints: reads the MP file and
// runs the analyses that the settings ask for.
class TRangeReport {
 public:
  TRangeReport() = delete;

  // Reads and analyses on up to `threads` threads; the table is the same
  // for every number. Fails as the MP file reader fails.
  static TRangeTable Make(const TRangeSettings& settings, unsigned threads = 1);
};

}  // namespace zavoduzad
