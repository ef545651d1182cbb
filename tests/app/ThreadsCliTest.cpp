// End-to-end tests of the number of threads: both binaries print, on every
// fixture, on the examples and on random long files, with the options that
// change what is computed, the same bytes and status on 1, 2 and 7 threads,
// failures included; and a bad number of threads is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "TestPatches.h"
#include "app/RunBinary.h"
#include "app/TRangeOptions.h"

namespace {

namespace fs = std::filesystem;
using zavoduzad_test::Environment;
using zavoduzad_test::RunOptions;
using zavoduzad_test::RunResult;

const char* const kVariable = "ZAVODUZAD_THREADS";
const unsigned kThreadCounts[] = {1, 2, 7};

// All the options of Zavoduzad-range that change what is computed, at once.
const std::vector<std::string> kEveryRangeOption = {
    "--clean",       "1",  "--edge", "0.25,X,high", "--smooth", "median:5", "--shifts",
    "--mcp-percent", "80", "--wkt",  "--ellipse"};

// Option sets of Zavoduzad-range that change what is computed, each
// analysis of the engine in at least one, alone and together.
const std::vector<std::vector<std::string>> kRangeOptions = {
    {},
    {"--edge", "0.1,Y,high", "--edge", "0.5,X,low"},
    {"--clean", "2"},
    {"--smooth", "median:3", "--shifts"},
    {"--smooth", "sma:2", "--mcp-percent", "50", "--mcp-percent", "100"},
    {"--wkt", "--smooth", "exp:0.5"},
    {"--ellipse", "--shifts"},
    kEveryRangeOption,
};

// Every MP file under the fixtures and the examples, in a fixed order.
std::vector<std::string> EveryMPFile() {
  std::vector<std::string> files;
  for (const char* folder : {ZAVODUZAD_FIXTURES, ZAVODUZAD_EXAMPLES}) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().extension() == ".mp") {
        files.push_back(zavoduzad_test::Utf8(entry.path()));
      }
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The first 2000 bytes of `text`.
std::string Start(const std::string& text) {
  return text.size() <= 2000 ? text : text.substr(0, 2000) + "...";
}

// Where `actual` first departs from `expected`, by line.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  const std::size_t at =
      std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end()).first -
      expected.begin();
  const std::size_t lineStart = expected.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t begin = lineStart == std::string::npos || at == 0 ? 0 : lineStart + 1;
  const std::size_t line = std::count(expected.begin(), expected.begin() + begin, '\n') + 1;
  auto lineAt = [begin](const std::string& text) {
    if (begin >= text.size()) return std::string("(nothing)");
    return Start(text.substr(begin, text.find('\n', begin) - begin));
  };
  return "sizes " + std::to_string(expected.size()) + " and " + std::to_string(actual.size()) +
         ", first difference on line " + std::to_string(line) + ":\n  expected " +
         lineAt(expected) + "\n  actual   " + lineAt(actual);
}

class ThreadsCliTest : public zavoduzad_test::BinaryTest {
 protected:
  // Runs Zavoduzad with ZAVODUZAD_THREADS set to each thread count, and
  // Zavoduzad-range with --threads, expecting what one thread gives; returns
  // that.
  RunResult SameOnEveryThreadCount(const std::string& binary,
                                   const std::vector<std::string>& arguments,
                                   const RunOptions& options = {}) {
    const bool range = binary == ZAVODUZAD_RANGE_BINARY;
    RunResult one;
    for (unsigned threads : kThreadCounts) {
      std::vector<std::string> withThreads = arguments;
      Environment environment;
      if (range) {
        withThreads.insert(withThreads.begin(), {"--threads", std::to_string(threads)});
      } else {
        environment = {{kVariable, std::to_string(threads)}};
      }
      const RunResult run = Run(binary, withThreads, options, environment);
      if (threads == 1) {
        one = run;
        continue;
      }
      const std::string what =
          ::testing::PrintToString(arguments) + " on " + std::to_string(threads) + " threads";
      // Outputs of thousands of lines: the first line that differs says
      // more than both whole.
      EXPECT_EQ(run.status, one.status) << what << "; standard error:\n" << Start(run.err);
      EXPECT_TRUE(run.out == one.out) << what << ": " << FirstDifference(one.out, run.out);
      EXPECT_TRUE(run.err == one.err) << what << ": " << FirstDifference(one.err, run.err);
    }
    return one;
  }

  // Both binaries on `file`: Zavoduzad plain and smoothed, Zavoduzad-range
  // with each of `rangeOptions` (with the first alone when the file fails).
  void ExpectSameOnEveryThreadCount(const std::string& file,
                                    const std::vector<std::vector<std::string>>& rangeOptions) {
    SameOnEveryThreadCount(ZAVODUZAD_BINARY, {file, "2000", ","});
    SameOnEveryThreadCount(ZAVODUZAD_BINARY, {file, "1990", ";", "2", "sma", "3"});
    for (const std::vector<std::string>& set : rangeOptions) {
      std::vector<std::string> arguments = set;
      arguments.insert(arguments.end(), {file, "2000"});
      if (SameOnEveryThreadCount(ZAVODUZAD_RANGE_BINARY, arguments).status != 0) break;
    }
  }

  std::string WriteFile(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return zavoduzad_test::Utf8(path);
  }
};

// The broken files among them fail with the same message on every count.
// The fixtures are small, so the analyses mostly keep to one thread here:
// the long files below split them.
TEST_F(ThreadsCliTest, EveryFixtureGivesTheSameOnEveryThreadCount) {
  const std::vector<std::string> files = EveryMPFile();
  ASSERT_GE(files.size(), 20u);
  for (const std::string& file : files) {
    ExpectSameOnEveryThreadCount(file, {{}, kEveryRangeOption});
  }
}

// Files long enough that the reading and every analysis are split between
// threads, from a path and through a pipe.
TEST_F(ThreadsCliTest, RandomLongFilesGiveTheSameOnEveryThreadCount) {
  std::mt19937 random(29);
  const std::pair<int, int> sizes[] = {{40, 1200}, {300, 150}, {6, 6000}};
  for (const auto& [patches, steps] : sizes) {
    const std::string file = WriteFile("long" + std::to_string(patches) + ".mp",
                                       zavoduzad::RandomLongMPFile(random, patches, steps));
    ExpectSameOnEveryThreadCount(file, kRangeOptions);
    RunOptions piped;
    piped.input = RunOptions::Input::kPiped;
    piped.inputFile = file;
    SameOnEveryThreadCount(ZAVODUZAD_BINARY, {"-", "2000", ","}, piped);
    SameOnEveryThreadCount(ZAVODUZAD_RANGE_BINARY, {"--edge", "0.5,Y,low", "-", "2000"}, piped);
  }
}

TEST_F(ThreadsCliTest, BadThreadCountsAreRefused) {
  const std::string example = std::string(ZAVODUZAD_EXAMPLES) + "/twelve_patches.mp";
  const std::string range = "--threads must be a whole number from 1 to 1024: ";
  const std::string variable = "ZAVODUZAD_THREADS must be a whole number from 1 to 1024: ";
  const std::string longValue(100, '7');
  const std::string longShown = std::string(60, '7') + "...";
  struct TCase {
    std::string Value;
    std::string Shown;
  };
  const TCase cases[] = {{"0", "0"},
                         {"-1", "-1"},
                         {"+2", "+2"},
                         {" 2", " 2"},
                         {"2x", "2x"},
                         {"1.5", "1.5"},
                         {"1025", "1025"},
                         {"4294967297", "4294967297"},
                         {longValue, longShown},
                         {"\x1b[2J", "?[2J"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    const Environment environment = {{kVariable, c.Value}};
    RunResult run = Run(ZAVODUZAD_BINARY, {example, "2000", ","}, {}, environment);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, variable + c.Shown + "\n");
    run = Run(ZAVODUZAD_RANGE_BINARY, {example, "2000"}, {}, environment);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, variable + c.Shown + "\n");
    run = Run(ZAVODUZAD_RANGE_BINARY, {"--threads=" + c.Value, example, "2000"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), range + c.Shown + "\n");
    EXPECT_NE(run.err.find(zavoduzad::TRangeOptions::Usage()), std::string::npos);
  }
}

// --threads wins over the variable, which is then not read; an empty
// variable counts as none; help and version need no thread.
TEST_F(ThreadsCliTest, WhereTheThreadCountComesFrom) {
  const std::string example = std::string(ZAVODUZAD_EXAMPLES) + "/twelve_patches.mp";
  const RunResult plain = Run(ZAVODUZAD_RANGE_BINARY, {example, "2000"});
  ASSERT_EQ(plain.status, 0);
  const Environment bad = {{kVariable, "none"}};
  RunResult run = Run(ZAVODUZAD_RANGE_BINARY, {example, "--threads", "3", "2000"}, {}, bad);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, plain.out);
  for (const char* binary : {ZAVODUZAD_BINARY, ZAVODUZAD_RANGE_BINARY}) {
    run = Run(binary, {"--version"}, {}, bad);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
  }
  run = Run(ZAVODUZAD_RANGE_BINARY, {example, "2000"}, {}, {{kVariable, ""}});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, plain.out);
  EXPECT_EQ(Run(ZAVODUZAD_RANGE_BINARY, {example, "2000"}, {}, {{kVariable, "2"}}).out, plain.out);
}

}  // namespace
