/*
 * Holds a table with one row per year and named columns of whole numbers, decimals or text, the
 * first of them always "year". Every column goes through Add, which refuses any whose length
 * differs from the year count, so all columns keep the same length. Numbers then finds a decimal
 * column by name.
 */
#include "report/TRangeTable.h"

#include <utility>

#include "model/TZavoduzadError.h"

namespace zavoduzad {

TRangeTable::TRangeTable(const std::vector<int32_t>& years) : rows_(years.size()) {
  Add({"year", TWholes(years.begin(), years.end())});
}

void TRangeTable::AddWholeColumn(const std::string& name, TWholes values) {
  Add({name, std::move(values)});
}

void TRangeTable::AddColumn(const std::string& name, TNumbers values) {
  Add({name, std::move(values)});
}

// A series becomes two columns, name_x then name_y. It must hold exactly one point per year, or
// the first Add throws and neither column is kept.
void TRangeTable::AddPointColumns(const std::string& name, const TPointSeries& series) {
  TNumbers xs;
  TNumbers ys;
  xs.reserve(series.Size());
  ys.reserve(series.Size());
  for (const TPoint& point : series.Points) {
    xs.push_back(point.X);
    ys.push_back(point.Y);
  }
  Add({name + "_x", std::move(xs)});
  Add({name + "_y", std::move(ys)});
}

void TRangeTable::AddTextColumn(const std::string& name, TTexts cells) {
  Add({name, std::move(cells)});
}

const TRangeTable::TNumbers* TRangeTable::Numbers(const std::string& name) const {
  for (const TColumn& column : columns_) {
    // Only the first column of that name is looked at. If it holds whole numbers or text, the
    // result is null even when a later column of the same name holds decimals.
    if (column.Name == name) return std::get_if<TNumbers>(&column.Values);
  }
  return nullptr;
}

void TRangeTable::Add(TColumn column) {
  // The visit gives the length of whichever alternative the column holds, so one check covers all
  // three kinds.
  const std::size_t size =
      std::visit([](const auto& values) { return values.size(); }, column.Values);
  if (size != rows_) {
    throw TZavoduzadError("Column " + column.Name + " has " + std::to_string(size) +
                          " values for " + std::to_string(rows_) + " years");
  }
  columns_.push_back(std::move(column));
}

}  // namespace zavoduzad
