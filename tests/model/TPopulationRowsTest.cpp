#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <utility>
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

// Rows packed one after another into one buffer come back as Of and
// OccupancyOf make them: every form, and occupancy over several words.
TEST(TPopulationRowsTest, PackedRowsComeBackAsTheRowsOfTheirValues) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> longRow(130);
  for (std::size_t i = 0; i < longRow.size(); ++i) longRow[i] = i % 3 == 0 ? 0.0 : i * 0.5;
  longRow[129] = -0.0;
  const std::vector<std::vector<double>> rows = {
      {0, 1, 65535, 300}, {0.5, -3, 0.25, -0.0}, {0.1, kNaN, 1e300, 5e-324}, {}, longRow};
  for (const std::size_t length : {std::size_t{0}, std::size_t{4}, std::size_t{130}}) {
    std::vector<unsigned char> buffer = {42};  // a row packed later starts anywhere
    std::vector<std::pair<std::size_t, TPopulationRow::TPacked>> packed;
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
      if (rows[slot].size() != length) continue;
      packed.emplace_back(slot, TPopulationRow::Pack(rows[slot], false, buffer));
      packed.emplace_back(rows.size() + slot, TPopulationRow::Pack(rows[slot], true, buffer));
    }
    TPopulationRows store(2 * rows.size(), length);
    for (const auto& [slot, row] : packed) store.Put(slot, TPopulationRow::OfPacked(row, buffer));
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
      if (rows[slot].size() != length) continue;
      EXPECT_TRUE(store.HasValues(slot));
      EXPECT_EQ(Bits(Loaded(store, slot)), Bits(rows[slot])) << slot;
      EXPECT_FALSE(store.HasValues(rows.size() + slot));
      std::vector<std::size_t> occupied;
      std::vector<std::size_t> expected;
      store.ForEachOccupied(rows.size() + slot, 0, length,
                            [&](std::size_t i) { occupied.push_back(i); });
      for (std::size_t i = 0; i < length; ++i) {
        if (rows[slot][i] > 0) expected.push_back(i);
      }
      EXPECT_EQ(occupied, expected) << slot;
    }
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
