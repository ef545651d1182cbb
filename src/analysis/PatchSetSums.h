#pragma once

#include <cstdint>
#include <vector>

#include "analysis/TCentroidSums.h"
#include "model/TPatches.h"

namespace zavoduzad {

// The sums of every year of `years`, the year span of `patches`, in one walk
// over every stored value; the patches come in name order, so each year's
// sums add up exactly as the one-year analyses add them.
std::vector<TCentroidSums> SumsOverSpan(const TPatches& patches, const std::vector<int32_t>& years);

// The sums of `year` alone.
TCentroidSums SumsOfYear(const TPatches& patches, int32_t year);

// The weighted centroid of `year` from its `sums` (WeightedCentroidOf).
TPoint WeightedCentroidOfYear(const TPatches& patches, const TCentroidSums& sums, int32_t year);

}  // namespace zavoduzad
