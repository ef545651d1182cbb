/*
 * Copies into a new set, with the same scale, each patch whose populations, fed in stored order to
 * a TOccupiedRun of `runLength`, make it report Found.
 */
#include <cstdint>

#include "analysis/TCentroidTools.h"
#include "analysis/TOccupiedRun.h"

namespace zavoduzad {

TPatches TCentroidTools::CleanPatches(const TPatches& patches, int32_t runLength) {
  TPatches cleaned;
  cleaned.SetScale(patches.Scale());
  for (const auto& [name, patch] : patches.Patches()) {
    TOccupiedRun run(runLength);
    // Feeding stops at the first Found, so later years are never read.
    for (auto entry = patch.Populations().begin();
         entry != patch.Populations().end() && !run.Found(); ++entry) {
      run.Add(entry->Population);
    }
    if (run.Found()) cleaned.AddPatch(patch.Clone());
  }
  return cleaned;
}

}  // namespace zavoduzad
