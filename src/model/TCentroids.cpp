/*
 * Keeps one point per year in points_, looked up by year, and lists the years it holds.
 */
#include "model/TCentroids.h"

#include "model/TZavoduzadError.h"

namespace zavoduzad {

std::vector<int32_t> TCentroids::GetYearList() const {
  std::vector<int32_t> years;
  years.reserve(points_.size());
  for (const auto& [year, point] : points_) years.push_back(year);
  return years;
}

TPoint TCentroids::GetCoords(int32_t year) const {
  auto it = points_.find(year);
  // A year with no point throws instead of giving back a default point.
  if (it == points_.end()) throw TZavoduzadError("Year does not exist.");
  return it->second;
}

}  // namespace zavoduzad
