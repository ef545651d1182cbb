#include "io/TPatchSetBuilder.h"

#include <string>
#include <utility>

namespace zavoduzad {

TPatches TPatchSetBuilder::Take() {
  bySlot_.clear();
  return std::move(patches_);
}

void TPatchSetBuilder::SetScale(double scale) { patches_.SetScale(scale); }

void TPatchSetBuilder::AddPatch(std::size_t slot, TPatch patch) {
  const std::string name = patch.Name();
  patches_.AddPatch(std::move(patch));
  TPatch* stored = &patches_.GetPatch(name);
  if (slot == bySlot_.size()) {
    bySlot_.push_back(stored);
  } else {
    bySlot_[slot] = stored;
  }
}

void TPatchSetBuilder::BeginPopulations(int32_t, int64_t) {}

void TPatchSetBuilder::SetPopulations(std::size_t slot, int32_t firstYear,
                                      const std::vector<double>& populations) {
  TPatch& patch = *bySlot_[slot];
  // Room for the block, taken when the block has arrived: memory follows
  // the values that the file holds, not the sizes it announces.
  patch.ReserveYears(populations.size());
  for (std::size_t i = 0; i < populations.size(); ++i) {
    patch.SetYear(static_cast<int32_t>(firstYear + static_cast<int64_t>(i)), populations[i]);
  }
}

}  // namespace zavoduzad
