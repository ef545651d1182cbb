#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/TRangeOptions.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {
namespace {

using TMethod = TRangeRequest::TSmoothingMethod;

TEST(TRangeOptionsTest, OperandsAloneGiveTheDefaults) {
  const TRangeSettings settings = TRangeOptions::Parse({"run.mp", "2000"});
  EXPECT_EQ(settings.MPFiles, std::vector<std::string>{"run.mp"});
  EXPECT_EQ(settings.StartYear, 2000);
  EXPECT_EQ(settings.Delimiter, ",");
  EXPECT_FALSE(settings.Request.CleanRunLength.has_value());
  EXPECT_TRUE(settings.Request.Edges.empty());
  EXPECT_EQ(settings.Request.Smoothing.Method, TMethod::kNone);
  EXPECT_FALSE(settings.Request.Shifts);
  EXPECT_FALSE(settings.Help);
}

// Options stand anywhere, in either form; for the options that hold one
// value the last one given wins.
TEST(TRangeOptionsTest, OptionsInEitherFormAnywhereLastOneWins) {
  const TRangeSettings settings = TRangeOptions::Parse(
      {"--delimiter", ";", "run.mp", "--clean=3", "--smooth", "median:4", "--shifts", "1990",
       "--delimiter=\t", "--clean", "0", "--smooth=exp:1.5", "--shifts"});
  EXPECT_EQ(settings.MPFiles, std::vector<std::string>{"run.mp"});
  EXPECT_EQ(settings.StartYear, 1990);
  EXPECT_EQ(settings.Delimiter, "\t");
  EXPECT_EQ(settings.Request.CleanRunLength, 0);
  EXPECT_EQ(settings.Request.Smoothing.Method, TMethod::kExponential);
  EXPECT_EQ(settings.Request.Smoothing.Alpha, 1.5);
  EXPECT_TRUE(settings.Request.Shifts);
}

TEST(TRangeOptionsTest, SmoothingMethodsTakeTheirParameter) {
  struct Case {
    const char* value;
    TMethod method;
    int32_t window;
    double alpha;
  } cases[] = {
      {"median:1", TMethod::kMedian, 1, 0},
      {"sma:2147483647", TMethod::kMovingAverage, 2147483647, 0},
      {"exp:0.25", TMethod::kExponential, 0, 0.25},
      {"exp:-2", TMethod::kExponential, 0, -2},  // any number, as the library takes it
      {"exp:inf", TMethod::kExponential, 0, std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) {
    const TRangeSettings settings = TRangeOptions::Parse({"--smooth", c.value, "run.mp", "1"});
    EXPECT_EQ(settings.Request.Smoothing.Method, c.method) << c.value;
    EXPECT_EQ(settings.Request.Smoothing.Window, c.window) << c.value;
    EXPECT_EQ(settings.Request.Smoothing.Alpha, c.alpha) << c.value;
  }
}

// The share is named in its shortest form, whatever form it was typed in.
TEST(TRangeOptionsTest, EdgesKeepTheirOrderAndNameTheShareShortest) {
  const TRangeSettings settings = TRangeOptions::Parse(
      {"--edge", "0.10,Y,high", "run.mp", "--edge=1,X,low", "2000", "--edge", "1e-1,X,high"});
  ASSERT_EQ(settings.Request.Edges.size(), 3u);
  EXPECT_EQ(settings.Request.Edges[0].Share, 0.1);
  EXPECT_EQ(TRangeRequest::EdgeName(settings.Request.Edges[0]), "edge_Y_high_0.1");
  EXPECT_EQ(settings.Request.Edges[0].Axis, 'Y');
  EXPECT_FALSE(settings.Request.Edges[0].FromLow);
  EXPECT_EQ(TRangeRequest::EdgeName(settings.Request.Edges[1]), "edge_X_low_1");
  EXPECT_EQ(settings.Request.Edges[1].Axis, 'X');
  EXPECT_TRUE(settings.Request.Edges[1].FromLow);
  EXPECT_EQ(TRangeRequest::EdgeName(settings.Request.Edges[2]), "edge_X_high_0.1");
  EXPECT_FALSE(settings.Request.Edges[2].FromLow);
}

// "--" ends the options; a value is the next argument whatever it looks
// like; a negative Start_Year is an operand.
TEST(TRangeOptionsTest, OperandsThatLookLikeOptions) {
  TRangeSettings settings = TRangeOptions::Parse({"--", "--odd.mp", "-5"});
  EXPECT_EQ(settings.MPFiles, std::vector<std::string>{"--odd.mp"});
  EXPECT_EQ(settings.StartYear, -5);
  settings = TRangeOptions::Parse({"--delimiter", "--shifts", "-", "2000"});
  EXPECT_EQ(settings.Delimiter, "--shifts");
  EXPECT_FALSE(settings.Request.Shifts);
  EXPECT_EQ(settings.MPFiles, std::vector<std::string>{"-"});
  EXPECT_EQ(settings.StartYear, 2000);
}

// --threads takes a whole number from 1 to 1024, the last one given
// winning; without it the command decides (see ThreadsCliTest).
TEST(TRangeOptionsTest, ThreadsTakeAWholeNumber) {
  EXPECT_FALSE(TRangeOptions::Parse({"run.mp", "2000"}).Threads.has_value());
  EXPECT_EQ(TRangeOptions::Parse({"--threads", "1", "run.mp", "2000"}).Threads, TParallelism(1));
  EXPECT_EQ(TRangeOptions::Parse({"run.mp", "--threads=7", "2000", "--threads=1024"}).Threads,
            TParallelism(1024));
  for (const char* value : {"0", "1025", "-3", "007x", ""}) {
    try {
      TRangeOptions::Parse({"--threads", value, "run.mp", "2000"});
      ADD_FAILURE() << value;
    } catch (const TZavoduzadError& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string("--threads must be a whole number from 1 to 1024: ") + value);
    }
  }
}

// --help, -h and --version end the reading: what follows is not looked at.
TEST(TRangeOptionsTest, HelpAndVersionStopTheReading) {
  EXPECT_TRUE(TRangeOptions::Parse({"--help"}).Help);
  EXPECT_TRUE(TRangeOptions::Parse({"--shifts", "--help", "--no-such-option"}).Help);
  EXPECT_TRUE(TRangeOptions::Parse({"run.mp", "-h", "--clean=x"}).Help);
  const TRangeSettings version = TRangeOptions::Parse({"--version", "-h"});
  EXPECT_TRUE(version.Version);
  EXPECT_FALSE(version.Help);
  EXPECT_FALSE(TRangeOptions::Parse({"--", "-h", "1"}).Help);
  EXPECT_EQ(TRangeOptions::Parse({"--", "-h", "1"}).MPFiles, std::vector<std::string>{"-h"});
}

// A number in full that leaves the range of a double says which way it left:
// the subnormal 1e-310 is still a double, 1e-400 is not.
TEST(TRangeOptionsTest, NumbersBeyondADoubleSaySo) {
  EXPECT_EQ(TRangeRequest::EdgeName(
                TRangeOptions::Parse({"--edge", "1e-310,X,low", "run.mp", "1"}).Request.Edges[0]),
            "edge_X_low_1e-310");
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"--edge", "1e-400,X,low"}, "--edge SHARE is too small for a double: 1e-400,X,low"},
      {{"--edge", "-1e-400,X,low"}, "--edge SHARE is too small for a double: -1e-400,X,low"},
      {{"--edge", "2e308,X,low"}, "--edge SHARE is too large for a double: 2e308,X,low"},
      {{"--smooth", "exp:1e-400"}, "--smooth exp: ALPHA is too small for a double: exp:1e-400"},
      {{"--smooth", "exp:1e400"}, "--smooth exp: ALPHA is too large for a double: exp:1e400"},
      {{"--smooth", "exp:1e400x"}, "--smooth exp: ALPHA is not a number: exp:1e400x"},
  };
  for (const Case& c : cases) {
    try {
      TRangeOptions::Parse(c.arguments);
      ADD_FAILURE() << c.message;
    } catch (const TZavoduzadError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// The --help list that the table makes: each option's line begins "  --",
// every help text starts in one column (under a name too long to leave room
// for it), and no line runs past the 91 columns the texts are wrapped to.
TEST(TRangeOptionsTest, HelpListLinesUpInOneColumn) {
  const std::size_t column = 25;
  std::istringstream text(TRangeOptions::HelpText());
  std::string line;
  std::getline(text, line);
  EXPECT_EQ(line, TRangeOptions::Usage());
  std::size_t options = 0;
  bool inList = false;
  while (std::getline(text, line) && line.rfind("Exit status: ", 0) != 0) {
    if (line.rfind("  --", 0) == 0) {
      ++options;
      inList = true;
      const std::size_t gap = line.find("  ", 2);
      if (gap != std::string::npos) {
        EXPECT_EQ(line.find_first_not_of(' ', gap), column) << line;
      }
    } else if (inList) {
      EXPECT_EQ(line.find_first_not_of(' '), column) << line;
    }
    EXPECT_LE(line.size(), 91u) << line;
  }
  EXPECT_EQ(options, TRangeOptions::Options().size());
  EXPECT_TRUE(text) << "no exit statuses after the list";
}

}  // namespace
}  // namespace zavoduzad
