// End-to-end: the built Zavoduzad binary on truncated, hand-edited, binary
// and absurd files, one small fixture each in tests/fixtures/broken. A broken
// file gives exactly its message on standard error, status 1 and nothing on
// standard output.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/RunBinary.h"
#include "io/TMessageText.h"

namespace {

using zavoduzad::TMessageText;
using zavoduzad_test::ReadFile;
using zavoduzad_test::RunResult;

class BrokenFilesTest : public zavoduzad_test::BinaryTest {
 protected:
  RunResult Zavoduzad(const std::vector<std::string>& arguments) {
    return Run(ZAVODUZAD_BINARY, arguments);
  }

  // Zavoduzad on `path` with at most `kibibytes` of address space (not under
  // the address or thread sanitizer, which reserve far more, nor on Windows,
  // where the shell sets no limits) and 60 seconds.
  RunResult ZavoduzadWithin(const std::string& path, long kibibytes) {
#ifdef _WIN32
    (void)kibibytes;
    return Zavoduzad({path, "2000", ","});
#else
    using zavoduzad_test::ShellQuote;
    std::string command;
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    command = "ulimit -v " + std::to_string(kibibytes) + "; ";
#else
    (void)kibibytes;
#endif
    const std::filesystem::path out = dir_ / "stdout";
    const std::filesystem::path err = dir_ / "stderr";
    command += "exec timeout 60 " + ShellQuote(ZAVODUZAD_BINARY) + " " + ShellQuote(path) +
               " 2000 , >" + ShellQuote(out) + " 2>" + ShellQuote(err) + " </dev/null";
    return {zavoduzad_test::RunShell(command), ReadFile(out), ReadFile(err)};
#endif
  }

  // A file of `text` followed by zeros up to `size` bytes; the zeros take no
  // room on a disk that keeps holes.
  std::string WriteWithZeros(const std::string& name, const std::string& text,
                             std::uintmax_t size) {
    const std::filesystem::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << text;
    std::filesystem::resize_file(path, size);
    return path.string();
  }
};

#ifdef _WIN32
constexpr std::size_t kLongArgument = 30000;
#else
constexpr std::size_t kLongArgument = 120000;
#endif

const std::string kTooLong = ": the line is longer than 16777216 bytes, too long for an MP file\n";

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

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
       "Line 9: Patch does not exist\n"},
      {"header number beyond any integer",
       {Broken("header_number_overflow.mp"), "2000", ","},
       "Line 6: Patch does not exist\n"},
      {"header without a number",
       {Broken("header_without_number.mp"), "2000", ","},
       "Line 9: block header has no patch number: \"Pop.\"\n"},
      {"short patch line",
       {Broken("short_patch_line.mp"), "2000", ","},
       "Line 3: patch line needs a name, x and y separated by commas: \"B,1\"\n"},
      // Cut after 59 bytes: the 60th is the first half of a two-byte character.
      {"short patch line with a long UTF-8 name",
       {Broken("long_utf8_patch_line.mp"), "2000", ","},
       "Line 2: patch line needs a name, x and y separated by commas: \"A" +
           Repeated("\u00d1", 29) + "...\"\n"},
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
      // An argument is echoed as a line is shown: cut, control bytes as '?'.
      {"start year of 120 KB (30 KB on Windows, whose command lines hold 32767 characters)",
       {Broken("three_years.mp"), std::string(kLongArgument, '9'), ","},
       "Start_Year is outside the range of a 32-bit integer: " + std::string(60, '9') + "...\n"},
      {"start year with control bytes",
       {Broken("three_years.mp"), "99999999999\x1b[2J", ","},
       "Start_Year is outside the range of a 32-bit integer: 99999999999?[2J\n"},
      // The fixtures' path depends on where the project stands: it is shown
      // as every path is, possibly cut.
      {"missing file",
       {missing, "2000", ","},
       "Cannot open MP file " + TMessageText::Quote(missing) + ": No such file or directory\n"},
      {"missing file, escape sequences and a line feed in the name",
       {"no_such_\x1b]0;owned\x07\n.mp", "2000", ","},
       "Cannot open MP file \"no_such_?]0;owned??.mp\": No such file or directory\n"},
      {"folder",
       {folder, "2000", ","},
       "Cannot read MP file " + TMessageText::Quote(folder) + ": it is a directory\n"},
  };
  for (const Case& c : cases) {
    const RunResult run = Zavoduzad(c.arguments);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.out, "") << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
  }
}

// A source without line feeds that never ends fails at the bound of a line,
// in memory far below the limit, instead of growing its buffer until memory
// runs out.
TEST_F(BrokenFilesTest, EndlessSourceWithoutLineEndsFailsAtTheLineBound) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no endless device file";
#endif
  if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP();
  const RunResult run = ZavoduzadWithin("/dev/zero", 400000);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Line 1" + kTooLong);
}

// A regular file whose third line is 200 MB of zeros gets the same message.
TEST_F(BrokenFilesTest, HugeLineFailsWithItsLineNumber) {
  const std::string path =
      WriteWithZeros("huge_line.mp", "A,0,0.KCH\nMigration\n", std::uintmax_t{200} << 20);
  const RunResult run = ZavoduzadWithin(path, 400000);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Line 3" + kTooLong);
}

// What follows the last block is never read, so it takes no memory either:
// a small MP file followed by 256 MB runs in a few MB.
TEST_F(BrokenFilesTest, WhatFollowsTheLastBlockTakesNoMemory) {
  const std::string path = WriteWithZeros(
      "long_tail.mp",
      "A,0,0.KCH\nB,1,0\nC,0,1\nMigration\nPop. ALL\n1\nPop. 1\n5\nPop. 2\n5\nPop. 3\n5\n",
      std::uintmax_t{256} << 20);
  // On several threads too: a thread whose part holds only the tail stops
  // there, not at the line bound of 16 MiB of each.
  for (const char* threads : {"1", "7"}) {
    const RunResult run =
        Run(ZAVODUZAD_BINARY, {path, "2000", ","}, {}, {{"ZAVODUZAD_THREADS", threads}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Num patches loaded,3\n2000,0.5\n");
  }
#ifndef _WIN32
  rusage usage{};
  ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 100 * 1024) << "peak resident KiB of the largest run";
#endif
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
