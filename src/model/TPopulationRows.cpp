/*
 * Reads values from per-slot rows held in TPopulationRow's forms through WithValues, and builds a
 * table from chosen slots.
 */
#include "model/TPopulationRows.h"

#include <limits>
#include <utility>

namespace zavoduzad {

void TPopulationRows::Load(std::size_t slot, std::size_t first, std::size_t count,
                           double* out) const {
  WithValues(rows_[slot], [&](const auto& values) {
    // Each stored form is turned into a double as it is copied to out.
    for (std::size_t i = 0; i < count; ++i) out[i] = values[first + i];
  });
}

double TPopulationRows::Value(std::size_t slot, std::size_t index) const {
  // NaN remains the result whenever WithValues does not call the lambda.
  double value = std::numeric_limits<double>::quiet_NaN();
  WithValues(rows_[slot], [&](const auto& values) { value = values[index]; });
  return value;
}

TPopulationRows TPopulationRows::Select(TPopulationRows rows,
                                        const std::vector<std::size_t>& slots) {
  TPopulationRows selected(slots.size(), rows.length_);
  // With no rows stored, the selection keeps its size and length but holds no rows.
  if (rows.rows_.empty()) return selected;
  selected.rows_.reserve(slots.size());
  for (std::size_t slot : slots) selected.rows_.push_back(std::move(rows.rows_[slot]));
  return selected;
}

}  // namespace zavoduzad
