#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "io/TNumberText.h"

namespace zavoduzad {
namespace {

TEST(TNumberTextTest, ParseDoubleReadsAsAtofDoes) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12.5", 12.5}, {"  \t12.5 7", 12.5}, {"-3", -3},     {"+4.5", 4.5}, {".5", 0.5},
      {"1e3x", 1000}, {"5abc", 5},          {"abc", 0},     {"", 0},       {"   ", 0},
      {"+-5", 0},     {"0x1A", 26},         {"-0x10", -16}, {"1e-400", 0}, {"7,5", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(TNumberText::ParseDouble(c.text), c.value) << c.text;
  EXPECT_TRUE(std::isnan(TNumberText::ParseDouble("nan")));
  EXPECT_EQ(TNumberText::ParseDouble("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(TNumberText::ParseDouble("-inf"), -std::numeric_limits<double>::infinity());
}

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
