/*
 * Checks that ParseDouble and ParseLong read a leading number the way atof, strtod and atol do.
 * Leading blanks are skipped, reading stops at the first character that cannot continue the
 * number, and a text with no number gives 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "io/TNumberText.h"

namespace zavoduzad {
namespace {

// Hexadecimal is accepted ("0x1A" is 26). "7,5" stops at the comma, "1e-400" underflows to 0, and
// "+-5" has no number after its sign.
TEST(TNumberTextTest, ParseDoubleReadsAsAtofDoes) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12.5", 12.5}, {"  \t12.5 7", 12.5}, {"-3", -3},    {"+4.5", 4.5}, {".5", 0.5},
      {"1e3x", 1000}, {"5abc", 5},          {"abc", 0},    {"", 0},       {"   ", 0},
      {"+-5", 0},     {"+ 5", 0},           {"+0x10", 16}, {"0x1A", 26},  {"-0x10", -16},
      {"1e-400", 0},  {"7,5", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(TNumberText::ParseDouble(c.text), c.value) << c.text;
  EXPECT_TRUE(std::isnan(TNumberText::ParseDouble("nan")));
  EXPECT_EQ(TNumberText::ParseDouble("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(TNumberText::ParseDouble("-inf"), -std::numeric_limits<double>::infinity());
}

// Whole numbers take a shorter road than other numbers; both must give what
// strtod gives, at every length and with any text after them.
TEST(TNumberTextTest, WholeNumbersConvertAsStrtodDoes) {
  // The fixed seed checks the same 20000 texts on every run. Lengths cycle from 1 to 19 digits,
  // every third text is negative, and ten tails follow in turn.
  std::mt19937_64 random(3);
  const char* const tails[] = {"", " 85", "\t1", "x", ".", ".5", "e2", "0", "abc", "x1A"};
  for (int round = 0; round < 20000; ++round) {
    std::string text = (round % 3 == 0) ? "-" : "";
    const int digits = 1 + round % 19;
    for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + random() % 10);
    text += tails[round % 10];
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign is compared on its own, for "-0" and the
    // like.
    EXPECT_EQ(std::signbit(TNumberText::ParseDouble(text)),
              std::signbit(std::strtod(text.c_str(), nullptr)));
    EXPECT_EQ(TNumberText::ParseDouble(text), std::strtod(text.c_str(), nullptr)) << text;
  }
}

// Values beyond int64_t clamp to its largest or smallest value, and "1.9" gives 1 because reading
// stops at the point.
TEST(TNumberTextTest, ParseLongReadsAsAtolDoesAndSaturates) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    const char* text;
    int64_t value;
  } cases[] = {
      {"12", 12},
      {" -7", -7},
      {"+3", 3},
      {"2000abc", 2000},
      {"abc", 0},
      {"", 0},
      {"1.9", 1},
      {"9223372036854775807", kMax},
      {"9223372036854775808", kMax},
      {"-9223372036854775808", kMin},
      {"-99999999999999999999999", kMin},
      {"99999999999999999999999", kMax},
  };
  for (const Case& c : cases) EXPECT_EQ(TNumberText::ParseLong(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace zavoduzad
