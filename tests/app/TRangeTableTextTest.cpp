#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "app/TRangeTableText.h"
#include "app/TTextWriter.h"

namespace zavoduzad {
namespace {

std::string Written(const TRangeTable& table, const std::string& delimiter) {
  std::ostringstream stream;
  TTextWriter out(stream);
  TRangeTableText::Write(table, out, delimiter);
  out.Finish();
  return stream.str();
}

// Quoted as CSV quotes: always with a comma between cells, otherwise only
// where the cell holds the delimiter or a quote; empty cells stay empty.
TEST(TRangeTableTextTest, TextCellsAreQuotedAsCsvQuotesThem) {
  TRangeTable table({1, 2, 3});
  table.AddTextColumn("shape", {"POINT (1 2)", "", "say \"a;b\""});
  table.AddColumn("n", {1, 2, 3});
  EXPECT_EQ(Written(table, ","),
            "year,shape,n\n1,\"POINT (1 2)\",1\n2,,2\n3,\"say \"\"a;b\"\"\",3\n");
  EXPECT_EQ(Written(table, ";"), "year;shape;n\n1;POINT (1 2);1\n2;;2\n3;\"say \"\"a;b\"\"\";3\n");
  EXPECT_EQ(Written(table, " "),
            "year shape n\n1 \"POINT (1 2)\" 1\n2  2\n3 \"say \"\"a;b\"\"\" 3\n");
  EXPECT_THROW(table.AddTextColumn("short", {"a"}), std::exception);
}

// Whole numbers without a fraction, numbers in their shortest form, the
// missing number as an empty cell, infinities as inf.
TEST(TRangeTableTextTest, NumbersInTheirShortestForm) {
  TRangeTable table({-5, 2147483647});
  table.AddWholeColumn("count", {0, 9007199254740993});
  table.AddColumn("area", {0.1 + 0.2, std::numeric_limits<double>::quiet_NaN()});
  table.AddColumn("edge", {-std::numeric_limits<double>::infinity(), 1e300});
  EXPECT_EQ(
      Written(table, ","),
      "year,count,area,edge\n-5,0,0.30000000000000004,-inf\n2147483647,9007199254740993,,1e+300\n");
}

}  // namespace
}  // namespace zavoduzad
