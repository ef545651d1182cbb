#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/TTextWriter.h"
#include "model/TPointSeries.h"

namespace zavoduzad {

// A table with one row per year, written as delimited text for R's read.csv
// or pandas: a header row, then the rows in year order. Every number is
// written in the shortest form that reads back to the same double; a value
// that does not exist (NaN) is an empty cell; infinities are "inf" and "-inf".
class TRangeTable {
 public:
  // The table's first column, "year".
  explicit TRangeTable(const std::vector<int32_t>& years);

  // A column of whole numbers, one per year.
  void AddWholeColumn(const std::string& name, std::vector<int64_t> values);

  // A column of numbers, one per year.
  void AddColumn(const std::string& name, std::vector<double> values);

  // Two columns, name_x and name_y, from the points of `series`, which covers
  // the table's years; a NaN coordinate is an empty cell.
  void AddPointColumns(const std::string& name, const TPointSeries& series);

  // A column of text, one cell per year, such as a shape as Well-Known Text.
  // A cell is quoted as CSV quotes it ("...", each quote inside doubled) when
  // the delimiter is a comma, or when it holds the delimiter or a quote; the
  // empty cell is left empty.
  void AddTextColumn(const std::string& name, std::vector<std::string> cells);

  // The header row and the rows, cells separated by `delimiter`.
  void Write(TTextWriter& out, const std::string& delimiter) const;

  // One column, "year" included: a value per year, NaN where the cell is
  // empty, and whether the values are whole numbers (written without a
  // fraction); or, for a text column, its cells (and no values).
  struct TColumn {
    std::string Name;
    std::vector<double> Values;
    bool Whole = false;
    std::vector<std::string> Texts;
  };

  // The columns in the order in which they are written, for a front end
  // that hands the numbers on instead of formatting them.
  const std::vector<TColumn>& Columns() const { return columns_; }

 private:
  // Appends `column`; fails unless it has one value per year.
  void Add(TColumn column);

  std::vector<int32_t> years_;
  std::vector<TColumn> columns_;
};

}  // namespace zavoduzad
