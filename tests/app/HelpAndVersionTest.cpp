// End-to-end: both commands asked about themselves (--version, --help, -h)
// answer on standard output with status 0, and the same words elsewhere on
// the line keep their old meaning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RunBinary.h"
#include "app/TRangeOptions.h"

namespace {

using zavoduzad_test::RunResult;
#ifndef _WIN32
using zavoduzad_test::ShellQuote;
#endif

const std::string kVersionLine = std::string("Zavoduzad ") + ZAVODUZAD_PROJECT_VERSION + "\n";
const std::string kRangeVersionLine =
    std::string("Zavoduzad-range ") + ZAVODUZAD_PROJECT_VERSION + "\n";
const std::string kExample = std::string(ZAVODUZAD_EXAMPLES) + "/twelve_patches.mp";
const std::string kUsage =
    "Zavoduzad MPFile (- for standard input) Start_Year Delimiter [burn-in] "
    "[smoothing_method (sma | exp) window_size]\n";
// Zavoduzad-range's usage line is made from its table of options.
const std::string kRangeUsage = zavoduzad::TRangeOptions::Usage() + "\n";

class HelpAndVersionTest : public zavoduzad_test::BinaryTest {};

// Each command names itself before the version of the project.
TEST_F(HelpAndVersionTest, BothCommandsPrintTheProjectVersion) {
  struct Case {
    const char* binary;
    std::string line;
  } cases[] = {{ZAVODUZAD_BINARY, kVersionLine}, {ZAVODUZAD_RANGE_BINARY, kRangeVersionLine}};
  for (const Case& c : cases) {
    const RunResult run = Run(c.binary, {"--version"});
    EXPECT_EQ(run.status, 0) << c.binary;
    EXPECT_EQ(run.out, c.line) << c.binary;
    EXPECT_EQ(run.err, "") << c.binary;
  }
}

// The help of Zavoduzad: its usage line, then a line for each argument, the
// other uses and the exit statuses.
TEST_F(HelpAndVersionTest, ZavoduzadHelpAloneGoesToStandardOutput) {
  for (const char* word : {"--help", "-h"}) {
    const RunResult run = Run(ZAVODUZAD_BINARY, {word});
    EXPECT_EQ(run.status, 0) << word;
    EXPECT_EQ(run.err, "") << word;
    EXPECT_EQ(run.out.rfind(kUsage, 0), 0u) << run.out;
    for (const char* line :
         {"\n  MPFile ", "\n  Start_Year ", "\n  Delimiter ", "\n  burn-in ",
          "\n  smoothing_method ", "\n  window_size ", "--version", "\nExit status: 0 "}) {
      EXPECT_NE(run.out.find(line), std::string::npos) << word << " lacks " << line;
    }
  }
  EXPECT_EQ(Run(ZAVODUZAD_BINARY, {"--help"}).out, Run(ZAVODUZAD_BINARY, {"-h"}).out);
}

// Only alone do the words ask about the command; every other command line
// means what it meant before they existed.
TEST_F(HelpAndVersionTest, ZavoduzadKeepsItsArgumentsElsewhere) {
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"-h", "2000", ","}, "Cannot open MP file \"-h\": No such file or directory\n"},
      {{"--version", "2000", ","},
       "Cannot open MP file \"--version\": No such file or directory\n"},
      {{"--help", "2000"}, kUsage},
      {{"--version", "--help"}, kUsage},
      {{"-H"}, kUsage},
      {{"--help=yes"}, kUsage},
      {{"-v"}, kUsage},
      {{kExample, "2000", ",", "--version"}, "burn-in \"--version\" is not a number\n"},
  };
  for (const Case& c : cases) {
    const RunResult run = Run(ZAVODUZAD_BINARY, c.arguments);
    EXPECT_EQ(run.status, 1) << c.arguments[0];
    EXPECT_EQ(run.out, "") << c.arguments[0];
    EXPECT_EQ(run.err, c.err);
  }
  // A delimiter "-h" is a delimiter.
  const RunResult run = Run(ZAVODUZAD_BINARY, {kExample, "2000", "-h"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("Num patches loaded-h12\n2000-h0\n", 0), 0u) << run.out;
}

// What the binary prints is the text made from the table of options, byte
// for byte: the usage line, the list of options, and the usage line again
// after a mistake.
TEST_F(HelpAndVersionTest, RangePrintsTheTextOfItsOptionTable) {
  const RunResult help = Run(ZAVODUZAD_RANGE_BINARY, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, zavoduzad::TRangeOptions::HelpText());
  EXPECT_EQ(help.err, "");
  const RunResult mistake = Run(ZAVODUZAD_RANGE_BINARY, {"--no-such-option"});
  EXPECT_EQ(mistake.status, 1);
  EXPECT_EQ(mistake.out, "");
  EXPECT_EQ(mistake.err, "Unknown option: --no-such-option\n" + kRangeUsage);
}

// -h is --help for Zavoduzad-range, anywhere before "--"; like --help and
// --version it ends the reading of the line.
TEST_F(HelpAndVersionTest, RangeTakesHelpAndVersionAnywhere) {
  const std::string help = Run(ZAVODUZAD_RANGE_BINARY, {"--help"}).out;
  EXPECT_EQ(help.rfind(kRangeUsage, 0), 0u) << help;
  for (const char* line : {"\n  --help, -h ", "\n  --version ", "\nExit status: 0 "}) {
    EXPECT_NE(help.find(line), std::string::npos) << line;
  }
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  } cases[] = {
      {{"-h"}, help},
      {{kExample, "-h"}, help},
      {{"--shifts", "-h", "--no-such-option"}, help},
      {{kExample, "2000", "--version"}, kRangeVersionLine},
      {{"--version", "-h"}, kRangeVersionLine},
      {{"-h", "--version"}, help},
  };
  for (const Case& c : cases) {
    const RunResult run = Run(ZAVODUZAD_RANGE_BINARY, c.arguments);
    EXPECT_EQ(run.status, 0) << c.arguments[0];
    EXPECT_EQ(run.out, c.out) << c.arguments[0];
    EXPECT_EQ(run.err, "") << c.arguments[0];
  }
}

TEST_F(HelpAndVersionTest, RangeReadsHAsAValueOrAfterTheOptionsEnd) {
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--", "-h", "2000"}, "Cannot open MP file \"-h\": No such file or directory\n"},
      {{"--delimiter", "-h", "/no/such.mp", "2000"},
       "Cannot open MP file \"/no/such.mp\": No such file or directory\n"},
      {{"--version=2", kExample, "2000"},
       "Option --version takes no value: --version=2\n" + kRangeUsage},
      // Other short words stay operands: here the MPFile.
      {{"-V"}, "Start_Year is missing\n" + kRangeUsage},
  };
  for (const Case& c : cases) {
    const RunResult run = Run(ZAVODUZAD_RANGE_BINARY, c.arguments);
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.out, "") << c.err;
    EXPECT_EQ(run.err, c.err);
  }
}

// An answer that cannot be written is a failure, as a table is.
TEST_F(HelpAndVersionTest, AnswersThatCannotBeWrittenFail) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no device that refuses every write";
#else
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP();
  for (const char* binary : {ZAVODUZAD_BINARY, ZAVODUZAD_RANGE_BINARY}) {
    for (const char* word : {"--version", "--help", "-h"}) {
      const std::string command =
          ShellQuote(binary) + " " + word + " >/dev/full 2>" + ShellQuote(dir_ / "stderr");
      const int raw = std::system(command.c_str());
      EXPECT_EQ(WEXITSTATUS(raw), 1) << binary << " " << word;
      EXPECT_EQ(zavoduzad_test::ReadFile(dir_ / "stderr"), "Cannot write to standard output\n")
          << binary << " " << word;
    }
  }
#endif
}

}  // namespace
