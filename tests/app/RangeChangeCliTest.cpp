// End-to-end tests of the change against a baseline year and of the
// occupancy threshold: the Zavoduzad-range binary on a fixture whose tables
// are worked out by hand below.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/RangeBinaryTest.h"
#include "app/TRangeOptions.h"

namespace {

using zavoduzad_test::RunResult;

class RangeChangeCliTest : public zavoduzad_test::RangeBinaryTest {};

const std::string kUsage = zavoduzad::TRangeOptions::Usage() + "\n";
const std::string kHeader =
    "year,total_population,occupied_patches,mcp_area,centroid_x,centroid_y,weighted_x,weighted_y,"
    "patches_gained,patches_lost,patches_kept,occupied_change_percent,mcp_overlap_area,"
    "mcp_jaccard\n";

// baseline_squares.mp, years 1999 to 2005: a (0, 0), b (4, 0), c (4, 4),
// d (0, 4), e (2, 2), f (6, 2), g (6, 6), h (2, 6), i (8, 0), j (8, 4),
// k (10, 10), l (1, 3). Occupied (population 10 unless given):
//   1999  none
//   2000  a b c d, l (3)   the square [0, 4]^2, area 16, l inside it
//   2001  e f g h, c (2)   the square [2, 6]^2, area 16, c inside it
//   2002  a b d            the triangle x + y <= 4, area 8
//   2003  k                one point
//   2004  b i j c          the square [4, 8] x [0, 4], area 16
//   2005  none
// Against the first occupied year, 2000 (a b c d l, square [0, 4]^2):
//   2001 keeps c, gains e f g h, loses a b d l: 5 occupied as in 2000, 0 %;
//        the squares overlap in [2, 4]^2, 4, and the Jaccard index is
//        4 / (16 + 16 - 4) = 1 / 7.
//   2002 keeps a b d, loses c l: (3 - 5) / 5 = -40 %; the triangle lies in
//        the square: overlap 8, Jaccard 8 / (8 + 16 - 8) = 0.5.
//   2003 gains k, loses all five: -80 %; a point overlaps nothing, 0 / 16.
//   2004 keeps b c, gains i j, loses a d l: -20 %; the squares touch along
//        x = 4 only: overlap 0.
//   1999 and 2005 lose all five: -100 %, overlap 0, Jaccard 0 / 16.
const std::string kFixture = std::string(ZAVODUZAD_FIXTURES) + "/range/baseline_squares.mp";
const std::string kRangeTableDoc = std::string(ZAVODUZAD_EXAMPLES) + "/../docs/range-table.md";
const std::string kAgainstFirst =
    kHeader +
    "1999,0,0,0,,,,,0,5,0,-100,0,0\n"
    "2000,43,5,16,1.8,2.2,1.930232558139535,2.0697674418604652,0,0,5,0,16,1\n"
    "2001,42,5,16,4,4,4,4,4,4,1,0,4,0.14285714285714285\n"
    "2002,30,3,8,1.3333333333333333,1.3333333333333333,1.3333333333333333,1.3333333333333333,"
    "0,2,3,-40,8,0.5\n"
    "2003,10,1,0,10,10,10,10,1,5,0,-80,0,0\n"
    "2004,40,4,16,6,2,6,2,2,3,2,-20,0,0\n"
    "2005,0,0,0,,,,,0,5,0,-100,0,0\n";

// The table is docs/range-table.md's worked example too.
TEST_F(RangeChangeCliTest, ChangeAgainstTheFirstOccupiedYear) {
  EXPECT_EQ(Table({"--baseline", "first", kFixture, "1999"}), kAgainstFirst);
  EXPECT_EQ(Table({"--baseline=2000", kFixture, "1999"}), kAgainstFirst);
  std::string indented;
  std::istringstream lines(kAgainstFirst);
  for (std::string line; std::getline(lines, line);) indented += "    " + line + "\n";
  EXPECT_NE(zavoduzad_test::ReadFile(kRangeTableDoc).find(indented), std::string::npos)
      << "docs/range-table.md's example table differs from\n"
      << indented;
}

// Against 2001 (c e f g h, square [2, 6]^2): 2000 overlaps it by 4 again;
// the triangle of 2002 touches it at the point (2, 2) only: overlap 0; the
// square of 2004 overlaps it in [4, 6] x [2, 4], 4.
TEST_F(RangeChangeCliTest, ChangeAgainstAGivenYear) {
  EXPECT_EQ(Table({"--baseline", "2001", kFixture, "1999"}),
            kHeader +
                "1999,0,0,0,,,,,0,5,0,-100,0,0\n"
                "2000,43,5,16,1.8,2.2,1.930232558139535,2.0697674418604652,4,4,1,0,4,"
                "0.14285714285714285\n"
                "2001,42,5,16,4,4,4,4,0,0,5,0,16,1\n"
                "2002,30,3,8,1.3333333333333333,1.3333333333333333,1.3333333333333333,"
                "1.3333333333333333,3,5,0,-40,0,0\n"
                "2003,10,1,0,10,10,10,10,1,5,0,-80,0,0\n"
                "2004,40,4,16,6,2,6,2,3,4,1,-20,4,0.14285714285714285\n"
                "2005,0,0,0,,,,,0,5,0,-100,0,0\n");
}

// Above 5, l (3) in 2000 and c (2) in 2001 are not occupied: 2000 has four
// patches and the centroid (2, 2); the weighted centroid and the totals
// keep them. Against 2000 (a b c d): 2001 keeps none, gains e f g h and
// loses all four (0 %); 2002 loses c (-25 %); 2003 -75 %; 2004 keeps b c,
// gains i j, loses a d (0 %). The squares are the same as before.
TEST_F(RangeChangeCliTest, ThresholdDecidesWhichPatchesAreOccupied) {
  EXPECT_EQ(Table({"--baseline", "first", "--occupied-above", "5", kFixture, "1999"}),
            kHeader +
                "1999,0,0,0,,,,,0,4,0,-100,0,0\n"
                "2000,43,4,16,2,2,1.930232558139535,2.0697674418604652,0,0,4,0,16,1\n"
                "2001,42,4,16,4,4,4,4,4,4,0,0,4,0.14285714285714285\n"
                "2002,30,3,8,1.3333333333333333,1.3333333333333333,1.3333333333333333,"
                "1.3333333333333333,0,1,3,-25,8,0.5\n"
                "2003,10,1,0,10,10,10,10,1,4,0,-75,0,0\n"
                "2004,40,4,16,6,2,6,2,2,2,2,0,0,0\n"
                "2005,0,0,0,,,,,0,4,0,-100,0,0\n");
  // The cleaning follows the threshold: l, never above 5, is dropped with
  // its weight; at the default it stays.
  const std::string cleaned = Table({"--clean", "1", "--occupied-above", "5", kFixture, "1999"});
  EXPECT_NE(cleaned.find("\n2000,40,4,16,2,2,2,2\n"), std::string::npos) << cleaned;
  const std::string kept = Table({"--clean", "1", kFixture, "1999"});
  EXPECT_NE(kept.find("\n2000,43,5,16,1.8,2.2,"), std::string::npos) << kept;
  // 0 is the rule without the option.
  EXPECT_EQ(Table({"--occupied-above", "0", "--baseline", "first", kFixture, "1999"}),
            kAgainstFirst);
}

TEST_F(RangeChangeCliTest, RefusesABaselineOutsideTheYearsAndBadValues) {
  for (const char* year : {"1998", "2006"}) {
    const RunResult run = Range({"--baseline", year, kFixture, "1999"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("baseline: the file has no year ") + year +
                           "; its years run from 1999 to 2005\n");
  }
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--baseline", "last"},
       "--baseline YEAR must be a whole number from -2147483648 to 2147483647, or first: last"},
      {{"--baseline", "2147483648"},
       "--baseline YEAR must be a whole number from -2147483648 to 2147483647, or first: "
       "2147483648"},
      {{"--occupied-above", "-1"}, "--occupied-above N must be a finite number of at least 0: -1"},
      {{"--occupied-above", "inf"},
       "--occupied-above N must be a finite number of at least 0: inf"},
      {{"--occupied-above", "nan"},
       "--occupied-above N must be a finite number of at least 0: nan"},
      {{"--occupied-above", "few"}, "--occupied-above N is not a number: few"},
      {{"--occupied-above"}, "Option --occupied-above needs a value"},
  };
  for (Case& c : cases) {
    c.arguments.insert(c.arguments.begin(), {kFixture, "1999"});
    const RunResult run = Range(c.arguments);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err, c.message + "\n" + kUsage);
  }
}

}  // namespace
