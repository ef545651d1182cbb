#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "model/TPointSeries.h"

namespace zavoduzad {

// A table with one row per year and named, typed columns, the first of
// which is "year": what a front end shows, as values. A number that does not
// exist is NaN; a text that does not exist is empty.
class TRangeTable {
 public:
  using TWholes = std::vector<int64_t>;
  using TNumbers = std::vector<double>;
  using TTexts = std::vector<std::string>;

  struct TColumn {
    std::string Name;
    std::variant<TWholes, TNumbers, TTexts> Values;
  };

  explicit TRangeTable(const std::vector<int32_t>& years);

  void AddWholeColumn(const std::string& name, TWholes values);
  void AddColumn(const std::string& name, TNumbers values);
  // Two columns, name_x and name_y, from the points of `series`, which covers
  // the table's years.
  void AddPointColumns(const std::string& name, const TPointSeries& series);
  void AddTextColumn(const std::string& name, TTexts cells);

  std::size_t RowCount() const { return rows_; }

  // The columns in their order, "year" first.
  const std::vector<TColumn>& Columns() const { return columns_; }

  // The numbers of the column `name`, or nullptr when the table has no such
  // column of numbers.
  const TNumbers* Numbers(const std::string& name) const;

 private:
  // Appends `column`; fails unless it has one value per year.
  void Add(TColumn column);

  std::size_t rows_ = 0;
  std::vector<TColumn> columns_;
};

}  // namespace zavoduzad
