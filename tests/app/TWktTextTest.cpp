// The shapes of a year's MCP as Well-Known Text, and text cells in the table.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/TRangeTable.h"
#include "app/TTextWriter.h"
#include "app/TWktText.h"

namespace zavoduzad {
namespace {

TEST(TWktTextTest, EachKindOfHull) {
  struct TCase {
    std::vector<TPoint> Hull;
    std::string Text;
  };
  const TCase cases[] = {
      {{}, ""},
      {{{1.5, -2}}, "POINT (1.5 -2)"},
      {{{0, 0}, {3, 4}}, "LINESTRING (0 0, 3 4)"},
      {{{3, 4}, {0, 0}}, "LINESTRING (3 4, 0 0)"},
      // Points of a line with one between its ends, or three corners whose
      // area is below the smallest double: the two ends, in the given order.
      {{{5, 0}, {10, 0}, {0, 0}}, "LINESTRING (10 0, 0 0)"},
      {{{1e-200, 0}, {3e-200, 0}, {2e-200, 1e-200}}, "LINESTRING (1e-200 0, 3e-200 0)"},
      {{{0, 0}, {4, 0}, {0, 3}}, "POLYGON ((0 0, 4 0, 0 3, 0 0))"},
      // Every digit that reads back to the same double, and no more.
      {{{0.1, 1.0 / 3}, {1e21, -0.0}, {2.5e-8, 7e5}},
       "POLYGON ((0.1 0.3333333333333333, 1e+21 -0, 2.5e-08 7e+05, 0.1 0.3333333333333333))"},
  };
  for (const TCase& c : cases) EXPECT_EQ(TWktText::OfHull(c.Hull), c.Text);
}

std::string Written(const TRangeTable& table, const std::string& delimiter) {
  std::ostringstream stream;
  TTextWriter out(stream);
  table.Write(out, delimiter);
  out.Finish();
  return stream.str();
}

// Quoted as CSV quotes: always with a comma between cells, otherwise only
// where the cell holds the delimiter or a quote; empty cells stay empty.
TEST(TWktTextTest, TextCellsAreQuotedAsCsvQuotesThem) {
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

}  // namespace
}  // namespace zavoduzad
