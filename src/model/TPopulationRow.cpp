#include "model/TPopulationRow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

std::size_t OccupancyWords(std::size_t values) { return (values + 63) / 64; }

// Calls put(w, word) for each word of the occupancy of `values`, value i
// being bit i % 64 of word i / 64.
template <typename Put>
void ForEachOccupancyWord(const std::vector<double>& values, Put put) {
  for (std::size_t w = 0; w < OccupancyWords(values.size()); ++w) {
    uint64_t word = 0;
    const std::size_t end = std::min(values.size(), (w + 1) * 64);
    for (std::size_t i = w * 64; i < end; ++i) word |= uint64_t{values[i] > 0} << (i % 64);
    put(w, word);
  }
}

// Appends the values, each converted to T, to `buffer` as bytes.
template <typename T>
void AppendAs(const std::vector<double>& values, std::vector<unsigned char>& buffer) {
  std::size_t at = buffer.size();
  buffer.resize(at + values.size() * sizeof(T));
  for (const double value : values) {
    const T converted = static_cast<T>(value);
    std::memcpy(buffer.data() + at, &converted, sizeof(T));
    at += sizeof(T);
  }
}

// The `count` elements of T from `bytes` on, as the alternative of a row.
template <typename T, typename Variant>
void AssignFrom(const unsigned char* bytes, std::size_t count, Variant& values) {
  std::vector<T>& out = values.template emplace<std::vector<T>>(count);
  if (count > 0) std::memcpy(out.data(), bytes, count * sizeof(T));
}

}  // namespace

TPopulationRow::TForm TPopulationRow::FormOf(const std::vector<double>& values) {
  if (std::all_of(values.begin(), values.end(), IsSmallWhole)) return TForm::kSmallWhole;
  if (std::all_of(values.begin(), values.end(), IsFloat)) return TForm::kFloat;
  return TForm::kDouble;
}

TPopulationRow TPopulationRow::Of(const std::vector<double>& values) {
  TPopulationRow row;
  // Each assign converts the doubles to the form found to hold them exactly.
  switch (FormOf(values)) {
    case TForm::kSmallWhole:
      row.values_.emplace<std::vector<uint16_t>>(values.begin(), values.end());
      break;
    case TForm::kFloat:
      row.values_.emplace<std::vector<float>>(values.begin(), values.end());
      break;
    default:
      row.values_.emplace<std::vector<double>>(values);
      break;
  }
  return row;
}

TPopulationRow TPopulationRow::OccupancyOf(const std::vector<double>& values) {
  TPopulationRow row;
  std::vector<uint64_t>& words =
      row.values_.emplace<std::vector<uint64_t>>(OccupancyWords(values.size()));
  ForEachOccupancyWord(values, [&](std::size_t w, uint64_t word) { words[w] = word; });
  return row;
}

TPopulationRow::TPacked TPopulationRow::Pack(const std::vector<double>& values, bool occupancy,
                                             std::vector<unsigned char>& buffer) {
  TPacked packed{buffer.size(), values.size(), 0};
  if (occupancy) {
    packed.Form = static_cast<uint8_t>(TForm::kOccupancy);
    buffer.resize(packed.Offset + OccupancyWords(values.size()) * sizeof(uint64_t));
    ForEachOccupancyWord(values, [&](std::size_t w, uint64_t word) {
      std::memcpy(buffer.data() + packed.Offset + w * sizeof(uint64_t), &word, sizeof(uint64_t));
    });
    return packed;
  }
  const TForm form = FormOf(values);
  packed.Form = static_cast<uint8_t>(form);
  switch (form) {
    case TForm::kSmallWhole:
      AppendAs<uint16_t>(values, buffer);
      break;
    case TForm::kFloat:
      AppendAs<float>(values, buffer);
      break;
    default:
      AppendAs<double>(values, buffer);
      break;
  }
  return packed;
}

TPopulationRow TPopulationRow::OfPacked(const TPacked& packed,
                                        const std::vector<unsigned char>& buffer) {
  TPopulationRow row;
  const unsigned char* bytes = buffer.data() + packed.Offset;
  switch (static_cast<TForm>(packed.Form)) {
    case TForm::kSmallWhole:
      AssignFrom<uint16_t>(bytes, packed.Count, row.values_);
      break;
    case TForm::kFloat:
      AssignFrom<float>(bytes, packed.Count, row.values_);
      break;
    case TForm::kDouble:
      AssignFrom<double>(bytes, packed.Count, row.values_);
      break;
    case TForm::kOccupancy:
      AssignFrom<uint64_t>(bytes, OccupancyWords(packed.Count), row.values_);
      break;
    case TForm::kNone:
      break;
  }
  return row;
}

}  // namespace zavoduzad
