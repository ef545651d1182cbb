/*
 * Writes a range table as delimited text from its Columns and RowCount. Each column's Values is a
 * variant of whole numbers, numbers or texts, and std::visit hands the row's cell to the matching
 * overload of TCellAppender. Write is WriteHeader followed by WriteRows; the two can be called
 * apart with a lineStart prefix so that the tables of several files share one header.
 * QuotedWhenNeeded quotes path cells.
 */
#include "app/TRangeTableText.h"

#include <cmath>
#include <cstddef>
#include <variant>

#include "model/TShortestText.h"

namespace zavoduzad {

namespace {

void AppendQuoted(std::string& text, const std::string& cell) {
  text += '"';
  for (char c : cell) {
    if (c == '"') text += '"';
    text += c;
  }
  text += '"';
}

void AppendTextCell(std::string& text, const std::string& cell, const std::string& delimiter) {
  if (cell.empty()) return;
  // A comma delimiter quotes every non-empty cell; another delimiter only quotes cells holding it
  // or a quote.
  if (delimiter != "," && cell.find(delimiter) == std::string::npos &&
      cell.find('"') == std::string::npos) {
    text += cell;
    return;
  }
  AppendQuoted(text, cell);
}

// Appends the cell of `row` of a column.
struct TCellAppender {
  // The references live only for one std::visit call within a row.
  std::string& Text;
  std::size_t Row;
  const std::string& Delimiter;

  void operator()(const TRangeTable::TWholes& values) const {
    // Whole numbers are always written; they have no empty cell.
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
  WriteHeader(table, out, delimiter);
  WriteRows(table, out, delimiter);
}

void TRangeTableText::WriteHeader(const TRangeTable& table, TTextWriter& out,
                                  const std::string& delimiter, std::string_view lineStart) {
  const std::vector<TRangeTable::TColumn>& columns = table.Columns();
  std::string row(lineStart);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (c > 0) row += delimiter;
    row += columns[c].Name;
  }
  row += '\n';
  out.Append(row);
}

void TRangeTableText::WriteRows(const TRangeTable& table, TTextWriter& out,
                                const std::string& delimiter, std::string_view lineStart) {
  const std::vector<TRangeTable::TColumn>& columns = table.Columns();
  std::string row;
  for (std::size_t r = 0; r < table.RowCount(); ++r) {
    // Assigning lineStart resets the row for each line and gives it its prefix, such as the file
    // cell and its delimiter.
    row = lineStart;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) row += delimiter;
      std::visit(TCellAppender{row, r, delimiter}, columns[c].Values);
    }
    row += '\n';
    out.Append(row);
  }
}

std::string TRangeTableText::QuotedWhenNeeded(const std::string& text,
                                              const std::string& delimiter) {
  // Unlike text cells, a comma alone does not force quoting here: a path a,b.mp with delimiter ","
  // becomes "a,b.mp" in quotes, while a plain path stays bare. Line breaks also force quoting.
  if (text.find(delimiter) == std::string::npos &&
      text.find_first_of("\"\r\n") == std::string::npos) {
    return text;
  }
  std::string quoted;
  AppendQuoted(quoted, text);
  return quoted;
}

}  // namespace zavoduzad
