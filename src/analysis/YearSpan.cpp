/*
 * Builds, from a patch set, every year from the earliest to the latest year that any patch holds,
 * and the coordinates of the patches with a population above 0 in a given year.
 */
#include <algorithm>
#include <cstdint>

#include "analysis/TCentroidTools.h"

namespace zavoduzad {

std::vector<int32_t> TCentroidTools::MakeYearList(const TPatches& patches) {
  bool anyYears = false;
  int32_t low = 0;
  int32_t high = 0;
  for (const auto& [name, patch] : patches.Patches()) {
    if (patch.Populations().empty()) continue;
    // A patch without populations is skipped, so it neither seeds nor widens the span.
    low = anyYears ? std::min(low, patch.FirstYear()) : patch.FirstYear();
    high = anyYears ? std::max(high, patch.LastYear()) : patch.LastYear();
    anyYears = true;
  }
  std::vector<int32_t> years;
  if (!anyYears) return years;
  // The count and the loop run in 64 bits, so a span ending at the top of the 32-bit range does
  // not overflow; e.g. 1990 to 1994 gives 5 years.
  years.reserve(static_cast<std::size_t>(int64_t{high} - low + 1));
  for (int64_t year = low; year <= high; ++year) years.push_back(static_cast<int32_t>(year));
  return years;
}

std::vector<TPoint> TCentroidTools::GetNonzeroPoints(const TPatches& patches, int32_t year) {
  std::vector<TPoint> points;
  for (const auto& [name, patch] : patches.Patches()) {
    if (patch.HasYear(year) && patch.GetYear(year) > 0) points.push_back(patch.Coordinates());
  }
  return points;
}

}  // namespace zavoduzad
