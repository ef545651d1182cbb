/*
 * Checks how a thread count is read from text, both as a named setting and from the
 * ZAVODUZAD_THREADS variable, and the default of TParallelism itself. Parse accepts only plain
 * decimal digits that give 1 to TParallelism::kMostThreads, and throws TZavoduzadError on anything
 * else. FromVariable returns the machine's choice when the variable is null or empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "io/TParallelismText.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {
namespace {

TEST(TParallelismTextTest, DigitsFromOneToTheMostAreThreads) {
  EXPECT_EQ(TParallelismText::Parse("--threads", "1").Threads(), 1u);
  // Leading zeros are accepted: "0007" reads as 7.
  EXPECT_EQ(TParallelismText::Parse("--threads", "0007").Threads(), 7u);
  // 1024, the top of the accepted range, equals kMostThreads.
  EXPECT_EQ(TParallelismText::Parse("--threads", "1024").Threads(), TParallelism::kMostThreads);
}

// The message names the setting and echoes the text, as both front ends
// print it.
TEST(TParallelismTextTest, AnythingElseIsRefusedNamingTheSetting) {
  // Each text breaks one rule: empty, zero, above 1024, a sign, a space before or after, a decimal
  // point, words, or too many digits.
  for (const char* text : {"", "0", "1025", "+2", "-2", " 2", "2 ", "2.0", "two", "99999999999"}) {
    try {
      TParallelismText::Parse(TParallelismText::kVariable, text);
      ADD_FAILURE() << text;
    } catch (const TZavoduzadError& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string("ZAVODUZAD_THREADS must be a whole number from 1 to 1024: ") + text);
    }
  }
}

// An unset or empty variable leaves the choice to the machine.
TEST(TParallelismTextTest, VariableUnsetOrEmptyMeansTheMachine) {
  EXPECT_EQ(TParallelismText::FromVariable(nullptr), TParallelism::Machine());
  EXPECT_EQ(TParallelismText::FromVariable(""), TParallelism::Machine());
  EXPECT_EQ(TParallelismText::FromVariable("3"), TParallelism(3));
  EXPECT_THROW(TParallelismText::FromVariable("x"), TZavoduzadError);
}

TEST(TParallelismTest, OneThreadByDefaultAndNeverNone) {
  EXPECT_EQ(TParallelism().Threads(), 1u);
  // A count of 0 is raised to 1, while the text "0" is refused.
  EXPECT_EQ(TParallelism(0).Threads(), 1u);
  EXPECT_GE(TParallelism::Machine().Threads(), 1u);
}

}  // namespace
}  // namespace zavoduzad
