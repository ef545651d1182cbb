/*
 * Checks that TRun's SlotsByName lists slots in the std::string order of their names, by comparing
 * it with an index sort of the same names. The names mix chosen awkward cases with random ones
 * built from a small alphabet that holds zero bytes and bytes above 127.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/TRun.h"

namespace zavoduzad {
namespace {

// Slots come in the order in which std::string compares the names, whatever
// they hold: names that start others, equal first eight bytes, bytes above
// 127, zero bytes.
TEST(TRunTest, SlotsByNameFollowTheOrderOfTheNames) {
  // std::string(…, n) is used so that embedded zero bytes stay in the name.
  std::set<std::string> distinct = {"P10",
                                    "P9",
                                    "P1",
                                    "",
                                    "abcdefgh",
                                    "abcdefghi",
                                    "abcdefgh\x01",
                                    "abcdefgg\xff",
                                    std::string("A\0B", 3),
                                    "A",
                                    std::string("A\0", 2),
                                    "\xc3\xa9t\xc3\xa9",
                                    "zeta"};
  std::mt19937 random(11);
  // std::string compares chars as unsigned, so '\x80' and '\xff' sort after 'b' even where char is
  // signed.
  const char alphabet[] = {'a', 'b', '\0', '\x7f', '\x80', '\xff'};
  while (distinct.size() < 400) {
    // Lengths run from 0 to 12, and the set drops repeats so every name is distinct.
    std::string name(random() % 13, 'a');
    for (char& c : name) c = alphabet[random() % sizeof alphabet];
    distinct.insert(name);
  }
  std::vector<std::string> names(distinct.begin(), distinct.end());
  // The names are shuffled so the input is not already in sorted order.
  std::shuffle(names.begin(), names.end(), random);

  // Positions are default points and rows have length 0: only the names matter here.
  const TRun run(names, std::vector<TPoint>(names.size()), 1.0, 2000,
                 TPopulationRows(names.size(), 0));
  std::vector<std::size_t> expected(names.size());
  std::iota(expected.begin(), expected.end(), std::size_t{0});
  // expected[i] is the slot of the i-th smallest name.
  std::sort(expected.begin(), expected.end(),
            [&](std::size_t a, std::size_t b) { return names[a] < names[b]; });
  EXPECT_EQ(run.SlotsByName(), expected);
}

}  // namespace
}  // namespace zavoduzad
