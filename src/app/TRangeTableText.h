#pragma once

#include <string>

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
};

}  // namespace zavoduzad
