/*
 * Keeps patches keyed by their name in patches_, and AddPatch replaces any patch with the same
 * name. Each listing method walks patches_ once in its iteration order, so names, sizes and
 * coordinates line up entry for entry.
 */
#include "model/TPatches.h"

#include <utility>

#include "model/TZavoduzadError.h"

namespace zavoduzad {

void TPatches::AddPatch(TPatch patch) {
  // The name is copied first because the patch is moved into the map in the same call.
  std::string name = patch.Name();
  patches_.insert_or_assign(std::move(name), std::move(patch));
}

const TPatch& TPatches::GetPatch(std::string_view name) const {
  auto it = patches_.find(name);
  if (it == patches_.end()) throw TZavoduzadError("Patch does not exist");
  return it->second;
}

TPatch& TPatches::GetPatch(std::string_view name) {
  // The non-const form reuses the const lookup; casting back is allowed because the object itself
  // is not const here.
  return const_cast<TPatch&>(std::as_const(*this).GetPatch(name));
}

bool TPatches::PatchExists(std::string_view name) const { return patches_.contains(name); }

std::vector<std::string> TPatches::GetNames() const {
  std::vector<std::string> names;
  names.reserve(patches_.size());
  for (const auto& [name, patch] : patches_) names.push_back(name);
  return names;
}

std::vector<double> TPatches::GetPatchSizes(int32_t year) const {
  std::vector<double> sizes;
  sizes.reserve(patches_.size());
  // Throws, through TPatch::GetYear, if any patch has no value for `year`.
  for (const auto& [name, patch] : patches_) sizes.push_back(patch.GetYear(year));
  return sizes;
}

std::vector<TPoint> TPatches::GetCoordinates() const {
  std::vector<TPoint> points;
  points.reserve(patches_.size());
  for (const auto& [name, patch] : patches_) points.push_back(patch.Coordinates());
  return points;
}

}  // namespace zavoduzad
