/*
 * Collects per-year columns for the range table and writes them as delimited text. The constructor
 * adds the "year" column, and every other column goes through Add, which rejects a column whose
 * length differs from the number of years. Write then emits the header of column names and one row
 * per year, formatting each cell by its column's kind.
 */
#include "app/TRangeTable.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <utility>

#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

void AppendCell(std::string& text, double value, bool whole) {
  // NaN gives an empty cell; every other value of a whole column is cast to int64_t, so 3.0 prints
  // as "3".
  if (std::isnan(value)) return;  // the empty cell of a missing value
  char digits[32];
  // Shortest round trip; infinities come out as "inf" and "-inf".
  const std::to_chars_result result =
      whole ? std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(value))
            : std::to_chars(digits, digits + sizeof digits, value);
  // result.ptr marks the end of the digits; 32 bytes hold any double or int64_t in these forms.
  text.append(digits, result.ptr);
}

void AppendTextCell(std::string& text, const std::string& cell, const std::string& delimiter) {
  if (cell.empty()) return;
  // With a comma delimiter every non-empty cell is quoted, so commas inside Well-Known Text stay
  // in one cell. With another delimiter a cell is quoted only when it holds that delimiter or a
  // quote; a"b becomes "a""b".
  if (delimiter != "," && cell.find(delimiter) == std::string::npos &&
      cell.find('"') == std::string::npos) {
    text += cell;
    return;
  }
  text += '"';
  for (char c : cell) {
    if (c == '"') text += '"';
    text += c;
  }
  text += '"';
}

}  // namespace

TRangeTable::TRangeTable(const std::vector<int32_t>& years) : years_(years) {
  Add({"year", std::vector<double>(years.begin(), years.end()), true, {}});
}

void TRangeTable::AddWholeColumn(const std::string& name, std::vector<int64_t> values) {
  Add({name, std::vector<double>(values.begin(), values.end()), true, {}});
}

void TRangeTable::AddColumn(const std::string& name, std::vector<double> values) {
  Add({name, std::move(values), false, {}});
}

void TRangeTable::AddPointColumns(const std::string& name, const TPointSeries& series) {
  std::vector<double> xs;
  std::vector<double> ys;
  xs.reserve(series.Size());
  ys.reserve(series.Size());
  for (const TPoint& point : series.Points) {
    xs.push_back(point.X);
    ys.push_back(point.Y);
  }
  Add({name + "_x", std::move(xs), false, {}});
  Add({name + "_y", std::move(ys), false, {}});
}

void TRangeTable::AddTextColumn(const std::string& name, std::vector<std::string> cells) {
  TColumn column{name, {}, false, std::move(cells)};
  Add(std::move(column));
}

void TRangeTable::Add(TColumn column) {
  // A text column's length is that of its Texts, and a number column's that of its Values.
  const std::size_t size = column.Texts.empty() ? column.Values.size() : column.Texts.size();
  if (size != years_.size()) {
    throw TZavoduzadError("Column " + column.Name + " has " + std::to_string(size) +
                          " values for " + std::to_string(years_.size()) + " years");
  }
  columns_.push_back(std::move(column));
}

void TRangeTable::Write(TTextWriter& out, const std::string& delimiter) const {
  std::string row;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    if (c > 0) row += delimiter;
    row += columns_[c].Name;
  }
  row += '\n';
  out.Append(row);
  for (std::size_t r = 0; r < years_.size(); ++r) {
    row.clear();
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      if (c > 0) row += delimiter;
      // An empty Texts marks a number column; Add has made sure every column has a cell for row r.
      // The header names above are written without quoting.
      if (columns_[c].Texts.empty()) {
        AppendCell(row, columns_[c].Values[r], columns_[c].Whole);
      } else {
        AppendTextCell(row, columns_[c].Texts[r], delimiter);
      }
    }
    row += '\n';
    out.Append(row);
  }
}

}  // namespace zavoduzad
