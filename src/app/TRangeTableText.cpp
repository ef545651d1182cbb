#include "app/TRangeTableText.h"

#include <cmath>
#include <cstddef>
#include <variant>

#include "model/TShortestText.h"

namespace zavoduzad {

namespace {

void AppendTextCell(std::string& text, const std::string& cell, const std::string& delimiter) {
  if (cell.empty()) return;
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

// Appends the cell of `row` of a column.
struct TCellAppender {
  std::string& Text;
  std::size_t Row;
  const std::string& Delimiter;

  void operator()(const TRangeTable::TWholes& values) const {
    TShortestText::AppendWhole(Text, values[Row]);
  }
  void operator()(const TRangeTable::TNumbers& values) const {
    if (!std::isnan(values[Row])) TShortestText::Append(Text, values[Row]);
  }
  void operator()(const TRangeTable::TTexts& cells) const {
    AppendTextCell(Text, cells[Row], Delimiter);
  }
};

}  // namespace

void TRangeTableText::Write(const TRangeTable& table, TTextWriter& out,
                            const std::string& delimiter) {
  const std::vector<TRangeTable::TColumn>& columns = table.Columns();
  std::string row;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (c > 0) row += delimiter;
    row += columns[c].Name;
  }
  row += '\n';
  out.Append(row);
  for (std::size_t r = 0; r < table.RowCount(); ++r) {
    row.clear();
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) row += delimiter;
      std::visit(TCellAppender{row, r, delimiter}, columns[c].Values);
    }
    row += '\n';
    out.Append(row);
  }
}

}  // namespace zavoduzad
