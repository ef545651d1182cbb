// End-to-end: the built Zavoduzad binary on truncated, hand-edited, binary
// and absurd files, one small fixture each in tests/fixtures/broken. A broken
// file gives exactly its message on standard error, status 1 and nothing on
// standard output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RunBinary.h"

namespace {

using zavoduzad_test::RunResult;

class BrokenFilesTest : public zavoduzad_test::BinaryTest {
 protected:
  RunResult Zavoduzad(const std::vector<std::string>& arguments) {
    return Run(ZAVODUZAD_BINARY, arguments);
  }
};

std::string Broken(const std::string& name) {
  return std::string(ZAVODUZAD_FIXTURES) + "/broken/" + name;
}

TEST_F(BrokenFilesTest, FailWithTheirMessageStatusOneAndNoOutput) {
  const std::string notMP =
      "Not an MP file: no patch list (\".KCH\", \"Pop\" or \".DCH\") and no population section "
      "(\"Pop. ALL\") found\n";
  const std::string missing = Broken("no_such_file.mp");
  const std::string folder = Broken("");
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {"empty file", {Broken("empty.mp"), "2000", ","}, notMP},
      {"binary noise", {Broken("binary_noise.mp"), "2000", ","}, notMP},
      {"missing block",
       {Broken("missing_block.mp"), "2000", ","},
       "The MP file ends after 1 of 2 population blocks\n"},
      {"block cut short",
       {Broken("block_cut_short.mp"), "2000", ","},
       "Line 10: the population block of patch \"A\" ends after 1 of 2 values\n"},
      {"file cut inside a block",
       {Broken("cut_inside_block.mp"), "2000", ","},
       "The MP file ends inside the population block of patch \"B\" after 1 of 3 values\n"},
      // A patch name goes into a message as a line does: control bytes shown as '?'.
      {"block cut short, name with control bytes",
       {Broken("control_bytes_in_name_block_cut_short.mp"), "2000", ","},
       "Line 10: the population block of patch \"A?[2J\" ends after 1 of 2 values\n"},
      {"file cut inside a block, name with control bytes",
       {Broken("control_bytes_in_name_cut_inside_block.mp"), "2000", ","},
       "The MP file ends inside the population block of patch \"B???\" after 1 of 3 values\n"},
      {"file cut inside the totals",
       {Broken("cut_inside_totals.mp"), "2000", ","},
       "The MP file ends in its population section before the first block header (\"Pop.\")\n"},
      {"header naming an unknown patch",
       {Broken("header_unknown_patch.mp"), "2000", ","},
       "Patch does not exist\n"},
      {"header number beyond any integer",
       {Broken("header_number_overflow.mp"), "2000", ","},
       "Patch does not exist\n"},
      {"header without a number",
       {Broken("header_without_number.mp"), "2000", ","},
       "Line 9: block header has no patch number: \"Pop.\"\n"},
      {"short patch line",
       {Broken("short_patch_line.mp"), "2000", ","},
       "Line 3: patch line needs a name, x and y separated by commas: \"B,1\"\n"},
      {"blank line in the patch list",
       {Broken("blank_line_in_list.mp"), "2000", ","},
       "Line 3: patch line needs a name, x and y separated by commas: \"\"\n"},
      {"no Migration line",
       {Broken("no_migration.mp"), "2000", ","},
       "Line 4: the patch list is not closed by a \"Migration\" line before the population "
       "section (\"Pop. ALL\")\n"},
      {"nan coordinate",
       {Broken("nan_coordinate.mp"), "2000", ","},
       "Line 3: patch line has a coordinate that is not a finite number: \"B,nan,0\"\n"},
      {"coordinate beyond a double",
       {Broken("overflow_coordinate.mp"), "2000", ","},
       "Line 3: patch line has a coordinate that is not a finite number: \"B,1,1e400\"\n"},
      {"years beyond the year type",
       {Broken("three_years.mp"), "2147483646", ","},
       "Start_Year 2147483646 with 3 time steps gives years beyond 2147483647\n"},
      {"start year beyond the year type",
       {Broken("three_years.mp"), "3000000000", ","},
       "Start_Year is outside the range of a 32-bit integer: 3000000000\n"},
      {"missing file",
       {missing, "2000", ","},
       "Cannot open MP file \"" + missing + "\": No such file or directory\n"},
      {"folder",
       {folder, "2000", ","},
       "Cannot read MP file \"" + folder + "\": it is a directory\n"},
  };
  for (const Case& c : cases) {
    const RunResult run = Zavoduzad(c.arguments);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.out, "") << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
  }
}

// nan, -nan and -inf are not occupied (no population greater than 0), inf is:
// A (0, 0), B (4, 0), C (0, 3) and D (4, 3) hold inf, inf, inf, 0 in 2000;
// nan, inf, 1, 1 in 2001; -inf, 1, 1, 1 in 2002; NaN, infinity, -nan, INF in
// 2003. A counted nan would make 2001 or 2003 the whole rectangle of 12.
TEST_F(BrokenFilesTest, NanPopulationsAreNotOccupiedAndInfinitePopulationsAre) {
  const RunResult run = Zavoduzad({Broken("nan_inf_populations.mp"), "2000", ","});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Num patches loaded,4\n2000,6\n2001,6\n2002,6\n2003,0\n");
  EXPECT_EQ(run.err, "");
}

}  // namespace
