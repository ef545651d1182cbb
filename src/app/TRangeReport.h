#pragma once

#include "app/TRangeSettings.h"
#include "app/TRangeTable.h"

namespace zavoduzad {

// The yearly range table that Zavoduzad-range prints: reads the MP file and
// runs the analyses that the settings ask for.
class TRangeReport {
 public:
  TRangeReport() = delete;

  // Fails as the MP file reader fails.
  static TRangeTable Make(const TRangeSettings& settings);
};

}  // namespace zavoduzad
