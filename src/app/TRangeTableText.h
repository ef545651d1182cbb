#pragma once

#include <string>
#include <string_view>

#include "app/TTextWriter.h"
#include "report/TRangeTable.h"

namespace zavoduzad {

// A range table as delimited text for R's read.csv or pandas: a header row,
// then the rows in year order. Every number is written in the shortest form
// that reads back to the same double; a missing number (NaN) is an empty
// cell; infinities are "inf" and "-inf". A text cell is quoted as CSV quotes
// it ("...", each quote inside doubled) when the delimiter is a comma, or
// when it holds the delimiter or a quote; the missing (empty) text is left
// empty.
class TRangeTableText {
 public:
  TRangeTableText() = delete;

  static void Write(const TRangeTable& table, TTextWriter& out, const std::string& delimiter);

  // The two parts of Write, for the tables of many files under one header:
  // each line begins with `lineStart`, which holds its own delimiter.
  static void WriteHeader(const TRangeTable& table, TTextWriter& out, const std::string& delimiter,
                          std::string_view lineStart = {});
  static void WriteRows(const TRangeTable& table, TTextWriter& out, const std::string& delimiter,
                        std::string_view lineStart = {});

  // `text` as a cell, quoted as CSV quotes it ("...", each quote inside
  // doubled) only when it holds the delimiter, a quote, a carriage return or
  // a line feed: a path in the column "file".
  static std::string QuotedWhenNeeded(const std::string& text, const std::string& delimiter);
};

}  // namespace zavoduzad
