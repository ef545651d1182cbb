#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "io/TPatchIndex.h"

namespace zavoduzad {
namespace {

std::string Numbered(const char* prefix, std::size_t number) {
  return std::string(prefix).append(std::to_string(number));
}

// Names in the order that needs no table ("P9" before "P10"), out of it,
// and repeated: each line gets the slot of its name's first line, and the
// lines' numbers lead to those slots.
TEST(TPatchIndexTest, GivesEachNameOneSlotInOrderOfFirstAppearance) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::size_t> slots;
  } cases[] = {
      {"numbered names", {"P8", "P9", "P10", "P11"}, {0, 1, 2, 3}},
      {"a repeat of the last name", {"A", "B", "B"}, {0, 1, 1}},
      {"a repeat of an early name, in order",
       {"P1", "P2", "P3", "P4", "P2", "P5"},
       {0, 1, 2, 4 - 1, 1, 4}},
      {"out of order, then repeats",
       {"North", "South", "East", "South", "West", "East", "North"},
       {0, 1, 2, 1, 3, 2, 0}},
      {"a name that is a prefix of another", {"ab", "a", "abc", "a", "ab"}, {0, 1, 2, 1, 0}},
      {"empty and blank names", {"", " ", "", "  "}, {0, 1, 0, 2}},
  };
  for (const Case& c : cases) {
    TPatchIndex index;
    std::vector<std::size_t> slots;
    for (const std::string& name : c.names) slots.push_back(index.Add(name));
    EXPECT_EQ(slots, c.slots) << c.what;
    for (std::size_t line = 0; line < c.names.size(); ++line) {
      EXPECT_EQ(index.SlotOfNumber(static_cast<int64_t>(line + 1)), c.slots[line]) << c.what;
      EXPECT_EQ(index.Name(c.slots[line]), c.names[line]) << c.what;
    }
    EXPECT_EQ(index.SlotOfNumber(0), std::nullopt) << c.what;
    EXPECT_EQ(index.SlotOfNumber(static_cast<int64_t>(c.names.size() + 1)), std::nullopt) << c.what;
  }
}

// Many names, first in order and then out of it, so that the table is built
// from the sorted names and grows several times: every name keeps its slot.
TEST(TPatchIndexTest, KeepsEverySlotThroughTheSwitchToTheTable) {
  TPatchIndex index;
  constexpr std::size_t kInOrder = 1000;
  for (std::size_t i = 0; i < kInOrder; ++i) {
    ASSERT_EQ(index.Add(Numbered("P", i)), i);
  }
  for (std::size_t i = 0; i < 5000; ++i) {
    ASSERT_EQ(index.Add(Numbered("Q", 5000 - i)), kInOrder + i);
  }
  for (std::size_t i = 0; i < kInOrder; i += 7) ASSERT_EQ(index.Add(Numbered("P", i)), i);
  EXPECT_EQ(index.SlotCount(), 6000u);
  EXPECT_EQ(index.SlotOfNumber(6001), 0u);
  EXPECT_EQ(index.Name(kInOrder), "Q5000");
}

}  // namespace
}  // namespace zavoduzad
