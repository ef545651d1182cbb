// End-to-end tests of the shapes of the range that Zavoduzad-range gives:
// the MCP of a share of the patches (--mcp-percent) and each year's MCP as
// Well-Known Text (--wkt; tests/app/check_wkt.py reads it back with shapely).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/RunBinary.h"

namespace {

using zavoduzad_test::RunResult;

class RangeShapesCliTest : public zavoduzad_test::BinaryTest {
 protected:
  RunResult Range(const std::vector<std::string>& arguments) {
    return Run(ZAVODUZAD_RANGE_BINARY, arguments);
  }

  std::string Table(const std::vector<std::string>& arguments) {
    const RunResult run = Range(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return run.out;
  }
};

const std::string kExample = std::string(ZAVODUZAD_EXAMPLES) + "/twelve_patches.mp";
const std::string kOutlier = std::string(ZAVODUZAD_FIXTURES) + "/range/outlier.mp";
const std::string kReadme = std::string(ZAVODUZAD_EXAMPLES) + "/../README.md";

// The cells of column `name` of a comma-separated table without quotes.
std::vector<std::string> Column(const std::string& table, const std::string& name) {
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);
  std::size_t index = 0;
  {
    std::istringstream header(line);
    std::string cell;
    while (std::getline(header, cell, ',') && cell != name) ++index;
  }
  std::vector<std::string> cells;
  while (std::getline(lines, line)) {
    std::istringstream row(line + ",");
    std::string cell;
    for (std::size_t i = 0; i <= index; ++i) std::getline(row, cell, ',');
    cells.push_back(cell);
  }
  return cells;
}

// The worked example of the README, worked out there by hand (A and D tie;
// A, the earlier name, is kept), checked here and in the README itself.
TEST_F(RangeShapesCliTest, PercentMcpOfTheReadmeExample) {
  const std::string expected =
      "year,total_population,occupied_patches,mcp_area,mcp_area_80,mcp_area_60,centroid_x,"
      "centroid_y,weighted_x,weighted_y\n"
      "2000,5,5,31.25000000000002,19.499999999999993,4.499999999999999,0,0,0,0\n"
      "2001,3,3,4.499999999999999,4.499999999999999,0,-1.3333333333333333,0.5,-1."
      "3333333333333333,0.5\n"
      "2002,0,0,0,0,0,,,,\n";
  EXPECT_EQ(Table({"--mcp-percent", "80", "--mcp-percent", "60", kOutlier, "2000"}), expected);
  std::string indented;
  std::istringstream lines(expected);
  for (std::string line; std::getline(lines, line);) indented += "    " + line + "\n";
  EXPECT_NE(zavoduzad_test::ReadFile(kReadme).find(indented), std::string::npos)
      << "the README's example table differs from\n"
      << indented;
}

// 100 % keeps every occupied patch: the plain MCP to the last digit. The
// column is named by P in its shortest form, in the order given.
TEST_F(RangeShapesCliTest, HundredPercentIsTheMcp) {
  for (const std::string& file : {kExample, kOutlier}) {
    const std::string table =
        Table({file, "2000", "--mcp-percent=1e2", "--mcp-percent", "50.0", "--clean", "1"});
    EXPECT_EQ(Column(table, "mcp_area_100"), Column(table, "mcp_area")) << file;
    EXPECT_NE(table.find(",mcp_area,mcp_area_100,mcp_area_50,centroid_x,"), std::string::npos)
        << table;
  }
}

// The hull of the example's years as drawn on its grid: 2001 one patch,
// 2003 three on the line y = 0 (start 1 at (10, 0), between its ends), 2005
// the square whose bottom edge holds the start point. The last column,
// quoted with a comma between cells and not with a semicolon.
TEST_F(RangeShapesCliTest, WktOfTheExampleYears) {
  const std::string table = Table({"--wkt", kExample, "2000"});
  for (const std::string& line : {
           std::string("year,total_population,occupied_patches,mcp_area,centroid_x,centroid_y,"
                       "weighted_x,weighted_y,mcp_wkt\n2000,0,0,0,,,,,\n"),
           std::string(",10,10,10,10,\"POINT (10 10)\"\n"),
           std::string(",0,\"LINESTRING (20 0, 0 0)\"\n"),
           std::string(",\"POLYGON ((0 0, 20 0, 20 20, 0 20, 0 0))\"\n2005,"),
           std::string(",\"POLYGON ((10 0, 20 0, 20 20, 0 20, 0 0, 10 0))\"\n2006,"),
       }) {
    EXPECT_NE(table.find(line), std::string::npos) << line << " in\n" << table;
  }
  const std::string semicolons = Table({"--wkt", "--delimiter", ";", kExample, "2000"});
  EXPECT_NE(semicolons.find(";POLYGON ((0 0, 20 0, 20 20, 0 20, 0 0))\n2005;"), std::string::npos)
      << semicolons;
  const RunResult valued = Range({"--wkt=1", kExample, "2000"});
  EXPECT_EQ(valued.status, 1);
  EXPECT_EQ(valued.err.substr(0, valued.err.find('\n')), "Option --wkt takes no value: --wkt=1");
}

TEST_F(RangeShapesCliTest, MistakenPercentsAreRefused) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--mcp-percent"}, "Option --mcp-percent needs a value"},
      {{"--mcp-percent", "0"}, "--mcp-percent P must be greater than 0 and at most 100: 0"},
      {{"--mcp-percent", "100.5"}, "--mcp-percent P must be greater than 0 and at most 100: 100.5"},
      {{"--mcp-percent", "-5"}, "--mcp-percent P must be greater than 0 and at most 100: -5"},
      {{"--mcp-percent", "nan"}, "--mcp-percent P must be greater than 0 and at most 100: nan"},
      {{"--mcp-percent", "95%"}, "--mcp-percent P is not a number: 95%"},
      {{"--mcp-percent", "0.95", "--mcp-percent", "95e-2"}, "--mcp-percent 95e-2 is given twice"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {kOutlier, "2000"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const RunResult run = Range(arguments);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.message);
  }
}

}  // namespace
