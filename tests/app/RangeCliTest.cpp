// End-to-end tests: run the built Zavoduzad-range binary on the fixtures of
// tests/fixtures/range, whose tables are worked out by hand below, and check
// both streams and the exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/RangeBinaryTest.h"
#include "app/TRangeOptions.h"

namespace {

using zavoduzad_test::RunResult;

class RangeCliTest : public zavoduzad_test::RangeBinaryTest {};

const std::string kExample = std::string(ZAVODUZAD_EXAMPLES) + "/twelve_patches.mp";
const std::string kUsage = zavoduzad::TRangeOptions::Usage() + "\n";
const std::string kHeader =
    "year,total_population,occupied_patches,mcp_area,centroid_x,centroid_y,weighted_x,weighted_y";

std::string Fixture(const std::string& name) {
  return std::string(ZAVODUZAD_FIXTURES) + "/" + name;
}

// four_corners.mp: B (0, 0), A (4, 0), C (0, 3) and D (4, 3), listed in that
// order, years 2000 to 2007 with populations (A, B, C, D):
//   2000  0, 0, 0, 0   nothing: no centroid of either kind (0 / 0)
//   2001  3, 1, 0, 0   two patches, no area; weighted x = 4 * 3 / 4 = 3
//   2002  2, 2, 4, 0   triangle A B C, exactly 6; centroid (4 / 3, 1),
//                      weighted (8 / 8, 12 / 8)
//   2003 -1, 1, 2, 2   A is not occupied but weighs -1: triangle B C D;
//                      centroid (4 / 3, 2), weighted (4 / 4, 12 / 4)
//   2004 -1, 1, 0, 0   the weights add up to 0: x is -4 / 0, y is 0 / 0
//   2005  nan, 1, 0, 0 a nan population: no total, no weighted centroid
//   2006  1, 1, 1, 1   the whole 4 x 3 rectangle
//   2007  inf, 0, 0, 0 an infinite total; weighted 4 * inf / inf is nan
const std::string kFourCorners = Fixture("range/four_corners.mp");
const std::string kFourCornersTable = kHeader +
                                      "\n"
                                      "2000,0,0,0,,,,\n"
                                      "2001,4,2,0,2,0,3,0\n"
                                      "2002,8,3,6,1.3333333333333333,1,1,1.5\n"
                                      "2003,4,3,6,1.3333333333333333,2,1,3\n"
                                      "2004,0,1,0,0,0,-inf,\n"
                                      "2005,,1,0,0,0,,\n"
                                      "2006,4,4,12,2,1.5,2,1.5\n"
                                      "2007,inf,1,0,4,0,,\n";

// moving_north.mp: a (6, 0), b (0, 10), c (4, 20), d (2, 30), years 2000 to
// 2004 with populations (a, b, c, d): (10, 10, 0, 0), (0, 10, 10, 0),
// (0, 10, 10, 20), (0, 0, 10, 30), (0, 0, 0, 20). The weighted centroid
// moves north: y = 5, 15, 22.5, 27.5, 30 (x = 3, 2, 2, 2.5, 2); the
// centroid is (3, 5), (2, 15), (2, 20), (3, 25), (2, 30).
const std::string kMovingNorth = Fixture("range/moving_north.mp");

TEST_F(RangeCliTest, BaseTableOfTheHandCheckedFile) {
  EXPECT_EQ(Table({kFourCorners, "2000"}), kFourCornersTable);
}

// The delimiter goes between every two cells of the header and the rows.
TEST_F(RangeCliTest, DelimiterSeparatesEveryCell) {
  std::string expected = kFourCornersTable;
  for (char& c : expected) c = (c == ',') ? '\t' : c;
  EXPECT_EQ(Table({"--delimiter", "\t", kFourCorners, "2000"}), expected);
  std::string twoCharacters;
  for (char c : kFourCornersTable)
    twoCharacters += (c == ',') ? std::string("; ") : std::string(1, c);
  EXPECT_EQ(Table({kFourCorners, "--delimiter=; ", "2000"}), twoCharacters);
}

// Run length 2 drops D, never occupied two years running (nan and -1 do
// count as occupied for the cleaning); 2003 and 2006 change, and the area is
// that of the cleaned set. No patch has a run of 9: only the header is left.
TEST_F(RangeCliTest, CleanAnalysesThePatchesThatAreKept) {
  EXPECT_EQ(Table({"--clean", "2", kFourCorners, "2000"}),
            kHeader +
                "\n"
                "2000,0,0,0,,,,\n"
                "2001,4,2,0,2,0,3,0\n"
                "2002,8,3,6,1.3333333333333333,1,1,1.5\n"
                "2003,2,2,0,0,1.5,-2,3\n"
                "2004,0,1,0,0,0,-inf,\n"
                "2005,,1,0,0,0,,\n"
                "2006,3,3,6,1.3333333333333333,1,1.3333333333333333,1\n"
                "2007,inf,1,0,4,0,,\n");
  EXPECT_EQ(Table({"--clean=9", kFourCorners, "2000"}), kHeader + "\n");
}

// Ordered along Y the patches are a, b, c, d, along X b, d, c, a.
// 0.5,Y,low: half the population from the south: 2000 a (10 of 20); 2001 a
// (0) and b; 2002 a, b and c, 20 of 40: ((0 * 10 + 4 * 10) / 20, 15); 2003
// c and 10 of d's 30; 2004 10 of d's 20.
// 0.25,X,high: a quarter from the east: 2000 5 of a's 10; 2001 to 2003 a (0)
// and c, whole or in part; 2004 a, c (0) and 5 of d's 20.
// 0.5,Y,high: 2000 d (0), c (0) and b: (0, 10); 2001 d (0) and c; then d.
TEST_F(RangeCliTest, EdgesAtEitherEndOfEitherAxis) {
  const std::string table = Table(
      {kMovingNorth, "2000", "--edge", "0.5,Y,low", "--edge", "0.25,X,high", "--edge=0.50,Y,high"});
  EXPECT_EQ(table, kHeader +
                       ",edge_Y_low_0.5_x,edge_Y_low_0.5_y,edge_X_high_0.25_x,edge_X_high_0.25_y,"
                       "edge_Y_high_0.5_x,edge_Y_high_0.5_y\n"
                       "2000,20,2,0,3,5,3,5,6,0,6,0,0,10\n"
                       "2001,20,2,0,2,15,2,15,0,10,4,20,4,20\n"
                       "2002,40,3,30,2,20,2,22.5,2,15,4,20,2,30\n"
                       "2003,40,2,0,3,25,2.5,27.5,3,25,4,20,2,30\n"
                       "2004,20,1,0,2,30,2,30,2,30,2,30,2,30\n");
}

// Shift: this year's weighted centroid minus last year's. Drift: this year's
// minus that of the first year with one; in four_corners that is 2001, at
// (3, 0). Where either centroid is missing the cell is empty.
TEST_F(RangeCliTest, ShiftsAndDriftOfTheWeightedCentroid) {
  const std::string shiftHeader = kHeader + ",shift_x,shift_y,drift_x,drift_y\n";
  EXPECT_EQ(Table({"--shifts", kMovingNorth, "2000"}),
            shiftHeader +
                "2000,20,2,0,3,5,3,5,,,0,0\n"
                "2001,20,2,0,2,15,2,15,-1,10,-1,10\n"
                "2002,40,3,30,2,20,2,22.5,0,7.5,-1,17.5\n"
                "2003,40,2,0,3,25,2.5,27.5,0.5,5,-0.5,22.5\n"
                "2004,20,1,0,2,30,2,30,-0.5,2.5,-1,25\n");
  EXPECT_EQ(Table({"--shifts", kFourCorners, "2000"}),
            shiftHeader +
                "2000,0,0,0,,,,,,,,\n"
                "2001,4,2,0,2,0,3,0,,,0,0\n"
                "2002,8,3,6,1.3333333333333333,1,1,1.5,-2,1.5,-2,1.5\n"
                "2003,4,3,6,1.3333333333333333,2,1,3,0,1.5,-2,3\n"
                "2004,0,1,0,0,0,-inf,,-inf,,-inf,\n"
                "2005,,1,0,0,0,,,,,,\n"
                "2006,4,4,12,2,1.5,2,1.5,,,-1,1.5\n"
                "2007,inf,1,0,4,0,,,,,,\n");
}

// Every smoother works on the centroid, weighted and edge columns (edge
// 0.5,Y,low: (6, 0), (0, 10), (2, 15), (3, 25), (2, 30)), and the shifts
// follow the smoothed weighted centroid. A window is labelled with its
// centre year, the earlier of the two for an even window; years no window
// covers have empty cells. Totals, counts and areas are never smoothed.
TEST_F(RangeCliTest, EachSmootherOnTheCentroidColumns) {
  const std::string header = kHeader +
                             ",edge_Y_low_0.5_x,edge_Y_low_0.5_y,shift_x,shift_y,drift_x,"
                             "drift_y\n";
  struct Case {
    const char* smoothing;
    std::string table;
  } cases[] = {
      // Medians of three: weighted y of 5, 15, 22.5 is 15 (the mean would
      // be 14.17); x takes 2 three times.
      {"median:3", header + "2000,20,2,0,,,,,,,,,,\n"
                            "2001,20,2,0,2,15,2,15,2,10,,,0,0\n"
                            "2002,40,3,30,2,20,2,22.5,2,15,0,7.5,0,7.5\n"
                            "2003,40,2,0,2,25,2,27.5,2,25,0,5,0,12.5\n"
                            "2004,20,1,0,,,,,,,,,,\n"},
      // Means of two, under the first year of each pair: (3 + 2) / 2 = 2.5,
      // (5 + 15) / 2 = 10, (15 + 22.5) / 2 = 18.75 ...
      {"sma:2", header + "2000,20,2,0,2.5,10,2.5,10,3,5,,,0,0\n"
                         "2001,20,2,0,2,17.5,2,18.75,1,12.5,-0.5,8.75,-0.5,8.75\n"
                         "2002,40,3,30,2.5,22.5,2.25,25,2.5,20,0.25,6.25,-0.25,15\n"
                         "2003,40,2,0,2.5,27.5,2.25,28.75,2.5,27.5,0,3.75,-0.25,18.75\n"
                         "2004,20,1,0,,,,,,,,,,\n"},
      // Half way from the last smoothed point to each new one: weighted y
      // 5, 10, 16.25, 21.875, 25.9375.
      {"exp:0.5", header +
                      "2000,20,2,0,3,5,3,5,6,0,,,0,0\n"
                      "2001,20,2,0,2.5,10,2.5,10,3,5,-0.5,5,-0.5,5\n"
                      "2002,40,3,30,2.25,15,2.25,16.25,2.5,10,-0.25,6.25,-0.75,11.25\n"
                      "2003,40,2,0,2.625,20,2.375,21.875,2.75,17.5,0.125,5.625,-0.625,16.875\n"
                      "2004,20,1,0,2.3125,25,2.1875,25.9375,2.375,23.75,-0.1875,4.0625,-0.8125,"
                      "20.9375\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        Table({kMovingNorth, "2000", "--edge", "0.5,Y,low", "--shifts", "--smooth", c.smoothing}),
        c.table)
        << c.smoothing;
  }
}

// --clean 0 keeps every patch: the cleaned run gives the table of the run as
// read.
TEST_F(RangeCliTest, BothWaysOfReadingGiveTheSameTable) {
  for (const std::string& file : {kExample, kFourCorners, kMovingNorth}) {
    EXPECT_EQ(Table({file, "2000"}), Table({"--clean", "0", file, "2000"})) << file;
  }
}

// Zavoduzad prints the same areas with six significant digits.
TEST_F(RangeCliTest, AreasAreThoseOfZavoduzad) {
  std::istringstream table(Table({kExample, "2000"}));
  std::string line;
  std::getline(table, line);  // the header
  std::string rounded = "Num patches loaded,12\n";
  while (std::getline(table, line)) {
    std::istringstream cells(line);
    std::string year, total, occupied, area;
    std::getline(cells, year, ',');
    std::getline(cells, total, ',');
    std::getline(cells, occupied, ',');
    std::getline(cells, area, ',');
    char digits[32];
    std::snprintf(digits, sizeof digits, "%g", std::stod(area));
    rounded.append(year).append(",").append(digits).append("\n");
  }
  const RunResult zavoduzad = Run(ZAVODUZAD_BINARY, {kExample, "2000", ","});
  EXPECT_EQ(zavoduzad.out, rounded);
}

TEST_F(RangeCliTest, HelpGoesToStandardOutput) {
  const RunResult run = Range({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind(kUsage, 0), 0u) << run.out;
  EXPECT_NE(run.out.find("--smooth median:W | sma:W | exp:ALPHA"), std::string::npos);
  EXPECT_EQ(run.err, "");
}

TEST_F(RangeCliTest, MistakesOnTheCommandLineNameThemselvesAndShowTheUsage) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{}, "MPFile and Start_Year are missing"},
      {{kFourCorners}, "Start_Year is missing"},
      // Every operand before the last is a file: the last is Start_Year.
      {{kFourCorners, "2000", "-shifts"}, "Start_Year \"-shifts\" is not a whole number"},
      {{"--files-from", "list"}, "Start_Year is missing"},
      {{kFourCorners, "2000", "--sma"}, "Unknown option: --sma"},
      {{kFourCorners, "2000", "--edge"}, "Option --edge needs a value"},
      {{kFourCorners, "2000", "--shifts=yes"}, "Option --shifts takes no value: --shifts=yes"},
      {{kFourCorners, "2000", "--delimiter="}, "--delimiter must not be empty"},
      {{kFourCorners, "2000", "--edge", "0.1,Y"},
       "--edge needs SHARE,AXIS,END (for example 0.1,Y,high): 0.1,Y"},
      {{kFourCorners, "2000", "--edge", "0.1,Y,high,"},
       "--edge needs SHARE,AXIS,END (for example 0.1,Y,high): 0.1,Y,high,"},
      {{kFourCorners, "2000", "--edge", "0.1x,Y,high"},
       "--edge SHARE is not a number: 0.1x,Y,high"},
      {{kFourCorners, "2000", "--edge", " 0.1,Y,high"},
       "--edge SHARE is not a number:  0.1,Y,high"},
      // Numbers in full that a double cannot hold are not called "not a number".
      {{kFourCorners, "2000", "--edge", "1e-400,Y,high"},
       "--edge SHARE is too small for a double: 1e-400,Y,high"},
      {{kFourCorners, "2000", "--edge", "1e400,Y,high"},
       "--edge SHARE is too large for a double: 1e400,Y,high"},
      {{kFourCorners, "2000", "--edge", "0,Y,high"},
       "--edge SHARE must be greater than 0 and at most 1: 0,Y,high"},
      {{kFourCorners, "2000", "--edge", "10,Y,high"},
       "--edge SHARE must be greater than 0 and at most 1: 10,Y,high"},
      {{kFourCorners, "2000", "--edge", "nan,Y,high"},
       "--edge SHARE must be greater than 0 and at most 1: nan,Y,high"},
      {{kFourCorners, "2000", "--edge", "0.1,y,high"}, "--edge AXIS must be X or Y: 0.1,y,high"},
      {{kFourCorners, "2000", "--edge", "0.1,Y,top"}, "--edge END must be low or high: 0.1,Y,top"},
      {{kFourCorners, "2000", "--edge", "0.1,Y,high", "--edge", ".1,Y,high"},
       "--edge .1,Y,high is given twice"},
      {{kFourCorners, "2000", "--smooth", "sma"},
       "--smooth needs median:W, sma:W or exp:ALPHA: sma"},
      {{kFourCorners, "2000", "--smooth", "mean:3"},
       "--smooth needs median:W, sma:W or exp:ALPHA: mean:3"},
      {{kFourCorners, "2000", "--smooth", "median:0"},
       "--smooth median: W must be a whole number from 1 to 2147483647: median:0"},
      {{kFourCorners, "2000", "--smooth", "sma:2.5"},
       "--smooth sma: W must be a whole number from 1 to 2147483647: sma:2.5"},
      {{kFourCorners, "2000", "--smooth", "sma:99999999999"},
       "--smooth sma: W must be a whole number from 1 to 2147483647: sma:99999999999"},
      {{kFourCorners, "2000", "--smooth", "exp:"}, "--smooth exp: ALPHA is not a number: exp:"},
      {{kFourCorners, "2000", "--smooth", "exp:0.5x"},
       "--smooth exp: ALPHA is not a number: exp:0.5x"},
      {{kFourCorners, "2000", "--smooth", "exp:-2e-999"},
       "--smooth exp: ALPHA is too small for a double: exp:-2e-999"},
      {{kFourCorners, "2000", "--smooth", "exp:-1e309"},
       "--smooth exp: ALPHA is too large for a double: exp:-1e309"},
      {{kFourCorners, "2000", "--clean", "-1"},
       "--clean K must be a whole number from 0 to 2147483647: -1"},
      {{kFourCorners, "2000", "--clean", "2y"},
       "--clean K must be a whole number from 0 to 2147483647: 2y"},
      {{kFourCorners, "3000000000"},
       "Start_Year is outside the range of a 32-bit integer: 3000000000"},
      // Start_Year is a whole number in full, refused before the file is
      // opened otherwise.
      {{"/no/such.mp", "abc"}, "Start_Year \"abc\" is not a whole number"},
      {{"/no/such.mp", ","}, "Start_Year \",\" is not a whole number"},
      {{"/no/such.mp", ""}, "Start_Year \"\" is not a whole number"},
      {{"/no/such.mp", "-"}, "Start_Year \"-\" is not a whole number"},
      {{"/no/such.mp", "2000x"}, "Start_Year \"2000x\" is not a whole number"},
      {{"/no/such.mp", "2000.5"}, "Start_Year \"2000.5\" is not a whole number"},
      {{"/no/such.mp", " 2000"}, "Start_Year \" 2000\" is not a whole number"},
      {{"/no/such.mp", "+2000"}, "Start_Year \"+2000\" is not a whole number"},
      // Echoed arguments are cut and shown without control bytes.
      {{kFourCorners, "2000", "--clean", std::string(100000, '7')},
       "--clean K must be a whole number from 0 to 2147483647: " + std::string(60, '7') + "..."},
      {{kFourCorners, "2000", "--edge", "0.1,Y,\x1b[31mhigh"},
       "--edge END must be low or high: 0.1,Y,?[31mhigh"},
      {{kFourCorners, "2000", "extra\narg"}, "Start_Year \"extra?arg\" is not a whole number"},
  };
  for (const Case& c : cases) {
    const RunResult run = Range(c.arguments);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err, c.message + "\n" + kUsage);
  }
}

// A percent P of at most 1 is most likely a share meant as a percent: when
// every P is, standard error says so, and the table is written as asked.
TEST_F(RangeCliTest, PercentsThatLookLikeSharesAreWarnedOf) {
  // four_corners.mp with the column mcp_area_P of each P in `texts`: each
  // keeps two patches or fewer of the four, so every area is 0.
  const std::string base = Table({kFourCorners, "2000"});
  const auto withZeroAreas = [&](const std::vector<std::string>& texts) {
    std::istringstream rows(base);
    std::string row;
    std::string table;
    std::getline(rows, row);
    std::string columns;
    std::string zeros;
    for (const std::string& text : texts) {
      columns += ",mcp_area_" + text;
      zeros += "0,";
    }
    table = row.insert(row.find(",centroid_x"), columns) + "\n";
    while (std::getline(rows, row)) {
      std::size_t cell = 0;
      for (int comma = 0; comma < 4; ++comma) cell = row.find(',', cell) + 1;
      table += row.insert(cell, zeros) + "\n";
    }
    return table;
  };
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> columns;
    std::string err;
  } cases[] = {
      {{"--mcp-percent", "0.95"},
       {"0.95"},
       "Warning: --mcp-percent P is on a 0-100 scale: 0.95 keeps 0.95 % of each year's occupied "
       "patches; did you mean 95?\n"},
      {{"--mcp-percent", "1", "--mcp-percent=0.5"},
       {"1", "0.5"},
       "Warning: --mcp-percent P is on a 0-100 scale: 1 and 0.5 keep 1 % and 0.5 % of each "
       "year's occupied patches; did you mean 100 and 50?\n"},
      {{"--mcp-percent", "0.57", "--mcp-percent", "0.1", "--mcp-percent", "1e-3"},
       {"0.57", "0.1", "0.001"},
       "Warning: --mcp-percent P is on a 0-100 scale: 0.57, 0.1 and 0.001 keep 0.57 %, 0.1 % and "
       "0.001 % of each year's occupied patches; did you mean 57, 10 and 0.1?\n"},
      // One P above 1 shows that the scale is known.
      {{"--mcp-percent", "0.5", "--mcp-percent", "50"}, {"0.5", "50"}, ""},
      {{"--mcp-percent", "1.5"}, {"1.5"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {kFourCorners, "2000"});
    const RunResult run = Range(arguments);
    EXPECT_EQ(run.status, 0) << c.err;
    EXPECT_EQ(run.out, withZeroAreas(c.columns)) << c.err;
    EXPECT_EQ(run.err, c.err);
  }
}

// The same reader as Zavoduzad's, with the same messages, on both ways of
// reading (the base table alone, and the patch set that an edge needs).
TEST_F(RangeCliTest, FilesFailAsInZavoduzad) {
  const std::string folder = dir_.string();
  const std::string missingBlock = (dir_ / "missing_block.mp").string();
  std::ofstream(missingBlock) << "A,0,0.KCH\nB,1,1\nMigration\nPop. ALL\n1\n2\nPop. 1\n5\n6\n";
  for (const std::string& file : {std::string("/no/such.mp"), folder, Fixture("unknown_patch.mp"),
                                  Fixture("truncated_block.mp"), missingBlock}) {
    const RunResult zavoduzad = Run(ZAVODUZAD_BINARY, {file, "2000", ","});
    ASSERT_EQ(zavoduzad.status, 1) << file;
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--edge", "0.5,X,low"}}) {
      std::vector<std::string> arguments = options;
      arguments.insert(arguments.end(), {file, "2000"});
      const RunResult run = Range(arguments);
      EXPECT_EQ(run.status, 1) << file;
      EXPECT_EQ(run.out, "") << file;
      EXPECT_EQ(run.err, zavoduzad.err) << file;
    }
  }
  const RunResult late = Range({kExample, "2147483640"});
  EXPECT_EQ(late.status, 1);
  EXPECT_EQ(late.err, "Start_Year 2147483640 with 13 time steps gives years beyond 2147483647\n");
}

// "-" reads the standard input, with and without the patch set that an
// edge needs.
TEST_F(RangeCliTest, DashReadsTheStandardInput) {
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, {"--edge", "0.5,X,low", "--shifts"}}) {
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {kExample, "2000"});
    const std::string expected = Table(arguments);
    arguments.end()[-2] = "-";
    const RunResult run = Run(ZAVODUZAD_RANGE_BINARY, arguments,
                              {zavoduzad_test::RunOptions::Input::kPiped, kExample, {}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected) << options.size();
  }
}

// --km: the hand-checked rectangle in cells of 2 km gives its lengths twice
// and its areas four times (the rest of the row as without --km), the
// picture says km; a file without a scale line refuses it, status 1 and
// no table.
TEST_F(RangeCliTest, KmGivesLengthsAndAreasInKm) {
  EXPECT_EQ(Table({"--km", Fixture("range/four_corners_2km.mp"), "2000"}),
            kHeader +
                "\n"
                "2000,0,0,0,,,,\n"
                "2001,4,2,0,4,0,6,0\n"
                "2002,8,3,24,2.6666666666666665,2,2,3\n"
                "2003,4,3,24,2.6666666666666665,4,2,6\n"
                "2004,0,1,0,0,0,-inf,\n"
                "2005,,1,0,0,0,,\n"
                "2006,4,4,48,4,3,4,3\n"
                "2007,inf,1,0,8,0,,\n");
  const std::string svgPath = (dir_ / "km.svg").string();
  Table({"--km", "--svg", svgPath, kExample, "2000"});
  const std::string svg = zavoduzad_test::ReadFile(svgPath);
  EXPECT_NE(svg.find(">x (km)<"), std::string::npos);
  EXPECT_NE(svg.find(">lengths in km, areas in km²<"), std::string::npos);

  const std::filesystem::path unscaled = dir_ / "unscaled.mp";
  std::ofstream(unscaled) << "A,0,0.KCH\nB,1,1\nMigration\nPop. ALL\nt\nPop. 1\n1\nPop. 2\n1\n";
  const RunResult run = Range({"--km", "--svg", svgPath + ".2", unscaled.string(), "2000"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "Cannot give lengths in km: the file has no scale line (such as \"Cell size 2.5 "
            "km\")\n");
  EXPECT_FALSE(std::filesystem::exists(svgPath + ".2"));
}

TEST_F(RangeCliTest, FileWithoutYearsGivesTheHeaderAlone) {
  const std::filesystem::path path = dir_ / "no_years.mp";
  std::ofstream(path) << "A,0,0.KCH\nB,1,1\nMigration\n";
  EXPECT_EQ(Table({path.string(), "2000"}), kHeader + "\n");
  EXPECT_EQ(Table({path.string(), "2000", "--shifts", "--edge", "0.5,X,low", "--smooth", "sma:3"}),
            kHeader + ",edge_X_low_0.5_x,edge_X_low_0.5_y,shift_x,shift_y,drift_x,drift_y\n");
}

TEST_F(RangeCliTest, WriteFailureIsNotASuccess) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no device that refuses every write";
#else
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP();
  const std::string command = zavoduzad_test::ShellQuote(ZAVODUZAD_RANGE_BINARY) + " " +
                              zavoduzad_test::ShellQuote(kExample) + " 2000 >/dev/full 2>" +
                              zavoduzad_test::ShellQuote(dir_ / "stderr");
  EXPECT_EQ(zavoduzad_test::RunShell(command), 1);
  EXPECT_EQ(zavoduzad_test::ReadFile(dir_ / "stderr"), "Cannot write to standard output\n");
#endif
}

}  // namespace
