#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "io/TMPSink.h"
#include "model/TPatch.h"
#include "model/TPatches.h"

namespace zavoduzad {

// Builds the patch set that TMPParser::LoadMP returns from what the reader
// hands it: every patch under its name, each block's values under their
// years.
class TPatchSetBuilder : public TMPSink {
 public:
  // The patch set built so far; the builder is empty afterwards.
  TPatches Take();

  void SetScale(double scale) override;
  void AddPatch(std::size_t slot, TPatch patch) override;
  void BeginPopulations(int32_t firstYear, int64_t timeSteps) override;
  void SetPopulations(std::size_t slot, int32_t firstYear,
                      const std::vector<double>& populations) override;

 private:
  TPatches patches_;
  std::vector<TPatch*> bySlot_;  // the stored patch of each slot, owned by patches_
};

}  // namespace zavoduzad
