#include "model/TPopulationRow.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

TPopulationRow TPopulationRow::Of(const std::vector<double>& values) {
  TPopulationRow row;
  // Each assign converts the doubles to the form found to hold them exactly.
  if (std::all_of(values.begin(), values.end(), IsSmallWhole)) {
    row.values_.emplace<std::vector<uint16_t>>(values.begin(), values.end());
  } else if (std::all_of(values.begin(), values.end(), IsFloat)) {
    row.values_.emplace<std::vector<float>>(values.begin(), values.end());
  } else {
    row.values_.emplace<std::vector<double>>(values);
  }
  return row;
}

TPopulationRow TPopulationRow::OccupancyOf(const std::vector<double>& values) {
  TPopulationRow row;
  std::vector<uint64_t>& words =
      row.values_.emplace<std::vector<uint64_t>>(OccupancyWords(values.size()));
  WriteOccupancy(values, words.data());
  return row;
}

void TPopulationRow::WriteOccupancy(const std::vector<double>& values, uint64_t* words) {
  std::fill_n(words, OccupancyWords(values.size()), uint64_t{0});
  for (std::size_t i = 0; i < values.size(); ++i) {
    words[i / 64] |= uint64_t{values[i] > 0} << (i % 64);
  }
}

TPopulationRow TPopulationRow::OccupancyOfWords(const uint64_t* words, std::size_t count) {
  TPopulationRow row;
  row.values_.emplace<std::vector<uint64_t>>(words, words + count);
  return row;
}

}  // namespace zavoduzad
