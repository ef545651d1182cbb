#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/TPopulationRows.h"

namespace zavoduzad {
namespace {

std::vector<uint64_t> Bits(const std::vector<double>& values) {
  std::vector<uint64_t> bits;
  for (double value : values) bits.push_back(std::bit_cast<uint64_t>(value));
  return bits;
}

std::vector<double> Loaded(const TPopulationRows& rows, std::size_t slot) {
  std::vector<double> values(rows.Length());
  rows.Load(slot, values.data());
  return values;
}

// Each row next to the edge of a form: just inside it, and one value that
// forces the next larger form.
TEST(TPopulationRowsTest, GivesBackEveryValueExactly) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const std::vector<std::vector<double>> rows = {
      {0, 1, 65535, 300},                                            // 2-byte whole numbers
      {0, 1, 65536, 300},                                            // too large for them
      {0, -0.0, 7, 1},                                               // -0 keeps its sign
      {0.5, -3, 0.25, -kInf},                                        // floats
      {0.1, 1, 2, 3},                                                // 0.1 is no float
      {1e300, 3.4028234663852886e38, 1e-45, 5e-324},                 // beyond float
      {std::numeric_limits<double>::quiet_NaN(), 1, kInf, -1e-300},  // nan
  };
  TPopulationRows store(rows.size(), 4);
  for (std::size_t slot = 0; slot < rows.size(); ++slot) store.Store(slot, rows[slot]);
  for (std::size_t slot = 0; slot < rows.size(); ++slot) {
    EXPECT_TRUE(store.Has(slot));
    EXPECT_EQ(Bits(Loaded(store, slot)), Bits(rows[slot])) << slot;
  }
}

// A later block for a slot replaces its row, whether it keeps the form or
// changes it, and leaves the other rows alone.
TEST(TPopulationRowsTest, LaterRowReplacesTheEarlier) {
  TPopulationRows store(3, 2);
  EXPECT_FALSE(store.Has(1));
  store.Store(0, {1, 2});
  store.Store(1, {3, 4});
  store.Store(1, {5, 6});
  EXPECT_EQ(Loaded(store, 1), (std::vector<double>{5, 6}));
  store.Store(1, {0.1, 7});
  EXPECT_EQ(Loaded(store, 1), (std::vector<double>{0.1, 7}));
  store.Store(1, {8, 9});
  EXPECT_EQ(Loaded(store, 1), (std::vector<double>{8, 9}));
  EXPECT_EQ(Loaded(store, 0), (std::vector<double>{1, 2}));
  EXPECT_FALSE(store.Has(2));
}

}  // namespace
}  // namespace zavoduzad
