// The shapes of a year's MCP as Well-Known Text, and text cells in the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/TWktText.h"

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

}  // namespace
}  // namespace zavoduzad
