// The exact accumulator behind centroids and distances: sums of products of
// doubles kept without loss at any scale, and quotients rounded once.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <tuple>
#include <vector>

#include "TestPatches.h"
#include "analysis/TExactFixed.h"

namespace zavoduzad {
namespace {

constexpr double kHuge = std::numeric_limits<double>::max();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

TEST(TExactFixedTest, QuotientsAreRoundedOnce) {
  struct TCase {
    std::vector<std::tuple<double, double, int>> Products;  // a, b, power of two
    uint32_t Divisor;
    double Quotient;
  };
  const TCase cases[] = {
      {{{1e300, 1, 0}, {1, 1, 0}, {-1e300, 1, 0}}, 3, 1.0 / 3},  // cancelling
      {{{kHuge, 1, 0}, {kHuge, 1, 0}, {kHuge, 1, 0}, {1, 1, 0}}, 3, kHuge},
      {{{kHuge, kHuge, 0}, {-kHuge, kHuge, 0}, {0.5, 1, 1}}, 1, 1},  // 2^2048 cancels
      {{{1, 1, 0}}, 4294967295u, 0x1.00000001p-32},
      // Ties to even below the smallest normal, and above 2^53.
      {{{kTiny, 1, 0}}, 2, 0},
      {{{kTiny, 3, 0}}, 2, 2 * kTiny},
      {{{0x1p53, 1, 0}, {1, 1, 0}}, 1, 0x1p53},
      {{{0x1p53, 1, 0}, {1, 1, 0}, {0x1p-60, 1, 0}}, 1, 0x1p53 + 2},  // just above the tie
      {{{-0.1, 1, 0}, {-0.2, 1, 0}, {-0.3, 1, 0}}, 3, -0.2},
      {{}, 7, 0},
  };
  for (const TCase& c : cases) {
    TExactFixed sum;
    for (const auto& [a, b, power] : c.Products) sum.AddProduct(a, b, power);
    EXPECT_TRUE(SameBits(sum.Quotient(c.Divisor), c.Quotient))
        << c.Quotient << " " << sum.Quotient(c.Divisor);
  }
}

TEST(TExactFixedTest, SignSeesTheSmallestProductBesideTheLargest) {
  TExactFixed sum;
  EXPECT_EQ(sum.Sign(), 0);
  sum.AddProduct(kHuge, kHuge, 1);
  sum.AddProduct(kTiny, kTiny);  // 2^-2148
  sum.AddProduct(-kHuge, kHuge, 1);
  EXPECT_EQ(sum.Sign(), 1);
  sum.AddProduct(-kTiny, kTiny, 1);
  EXPECT_EQ(sum.Sign(), -1);
  sum.AddProduct(kTiny, kTiny);
  EXPECT_EQ(sum.Sign(), 0);
}

}  // namespace
}  // namespace zavoduzad
