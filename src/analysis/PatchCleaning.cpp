#include <cstdint>

#include "analysis/TCentroidTools.h"

namespace zavoduzad {

namespace {

// Whether `runLength` successive stored years of the patch all hold a
// population other than 0 (NaN and negative values are not 0). An empty run
// is always there; a negative length never is.
bool HasOccupiedRun(const TPatch& patch, int32_t runLength) {
  if (runLength <= 0) return runLength == 0;
  int32_t run = 0;
  for (const TYearPopulation& entry : patch.Populations()) {
    run = entry.Population != 0 ? run + 1 : 0;
    if (run == runLength) return true;
  }
  return false;
}

}  // namespace

TPatches TCentroidTools::CleanPatches(const TPatches& patches, int32_t runLength) {
  TPatches cleaned;
  cleaned.SetScale(patches.Scale());
  for (const auto& [name, patch] : patches.Patches()) {
    if (HasOccupiedRun(patch, runLength)) cleaned.AddPatch(patch.Clone());
  }
  return cleaned;
}

}  // namespace zavoduzad
