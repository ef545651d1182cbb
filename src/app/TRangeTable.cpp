#include "app/TRangeTable.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

void AppendCell(std::string& text, double value, bool whole) {
  if (std::isnan(value)) return;  // the empty cell of a missing value
  char digits[32];
  // Shortest round trip; infinities come out as "inf" and "-inf".
  const std::to_chars_result result =
      whole ? std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(value))
            : std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, result.ptr);
}

}  // namespace

TRangeTable::TRangeTable(const std::vector<int32_t>& years) : years_(years) {
  Add({"year", std::vector<double>(years.begin(), years.end()), true});
}

void TRangeTable::AddWholeColumn(const std::string& name, const std::vector<int64_t>& values) {
  Add({name, std::vector<double>(values.begin(), values.end()), true});
}

void TRangeTable::AddColumn(const std::string& name, const std::vector<double>& values) {
  Add({name, values, false});
}

void TRangeTable::AddPointColumns(const std::string& name, const TCentroids& series) {
  constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> xs(years_.size(), kMissing);
  std::vector<double> ys(years_.size(), kMissing);
  for (std::size_t i = 0; i < years_.size(); ++i) {
    const auto point = series.Points().find(years_[i]);
    if (point == series.Points().end()) continue;
    xs[i] = point->second.X;
    ys[i] = point->second.Y;
  }
  Add({name + "_x", std::move(xs), false});
  Add({name + "_y", std::move(ys), false});
}

void TRangeTable::Add(TColumn column) {
  if (column.Values.size() != years_.size()) {
    throw TZavoduzadError("Column " + column.Name + " has " + std::to_string(column.Values.size()) +
                          " values for " + std::to_string(years_.size()) + " years");
  }
  columns_.push_back(std::move(column));
}

std::string TRangeTable::Format(const std::string& delimiter) const {
  std::string text;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    if (c > 0) text += delimiter;
    text += columns_[c].Name;
  }
  text += '\n';
  for (std::size_t row = 0; row < years_.size(); ++row) {
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      if (c > 0) text += delimiter;
      AppendCell(text, columns_[c].Values[row], columns_[c].Whole);
    }
    text += '\n';
  }
  return text;
}

}  // namespace zavoduzad
