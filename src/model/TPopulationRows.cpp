#include "model/TPopulationRows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace zavoduzad {

namespace {

bool IsSmallWhole(double value) {
  // The sign test keeps -0 out: it would come back as +0.
  return value >= 0 && value <= std::numeric_limits<uint16_t>::max() && !std::signbit(value) &&
         static_cast<double>(static_cast<uint16_t>(value)) == value;
}

bool IsFloat(double value) {
  // A double beyond the range of float has no float to convert to; NaN, never
  // equal to itself, goes to the doubles with its bits untouched.
  if (!(std::abs(value) <= std::numeric_limits<float>::max())) return std::isinf(value);
  return static_cast<double>(static_cast<float>(value)) == value;
}

}  // namespace

void TPopulationRows::Store(std::size_t slot, const std::vector<double>& values) {
  TRow& row = rows_[slot];
  row = TRow();  // a later block for the slot: the earlier row goes
  // Each assign converts the doubles to the form found to hold them exactly.
  if (std::all_of(values.begin(), values.end(), IsSmallWhole)) {
    row.Form = TForm::kSmallWhole;
    row.SmallWholes.assign(values.begin(), values.end());
  } else if (std::all_of(values.begin(), values.end(), IsFloat)) {
    row.Form = TForm::kFloat;
    row.Floats.assign(values.begin(), values.end());
  } else {
    row.Form = TForm::kDouble;
    row.Doubles = values;
  }
}

void TPopulationRows::StoreOccupancy(std::size_t slot, const std::vector<double>& values) {
  TRow& row = rows_[slot];
  row = TRow();
  row.Form = TForm::kOccupancy;
  row.OccupiedBits.assign((values.size() + 63) / 64, 0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    row.OccupiedBits[i / 64] |= uint64_t{values[i] > 0} << (i % 64);
  }
}

void TPopulationRows::Load(std::size_t slot, std::size_t first, std::size_t count,
                           double* out) const {
  WithValues(rows_[slot], [&](const auto& values) {
    for (std::size_t i = 0; i < count; ++i) out[i] = values[first + i];
  });
}

double TPopulationRows::Value(std::size_t slot, std::size_t index) const {
  double value = std::numeric_limits<double>::quiet_NaN();
  WithValues(rows_[slot], [&](const auto& values) { value = values[index]; });
  return value;
}

TPopulationRows TPopulationRows::Select(TPopulationRows rows,
                                        const std::vector<std::size_t>& slots) {
  TPopulationRows selected(0, rows.length_);
  selected.rows_.reserve(slots.size());
  for (std::size_t slot : slots) selected.rows_.push_back(std::move(rows.rows_[slot]));
  return selected;
}

}  // namespace zavoduzad
