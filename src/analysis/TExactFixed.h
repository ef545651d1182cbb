#pragma once

#include <cstdint>

namespace zavoduzad {

// An exact sum of products of finite doubles, held as a fixed-point integer
// in units of 2^-2148: every product of two doubles (times 2, at most) is a
// whole number of units, and the sum of some billions of them, each below
// 2^2049, stays far within the 4224 bits. Slow beside plain doubles (a few
// limbs touched per term, 528 bytes to clear), so the analyses take it only
// where the doubles cannot decide: a mean that does not round once, a tie in
// distance that rounded distances cannot tell apart.
class TExactFixed {
 public:
  // Adds a * b * 2^twoPower, 0 <= twoPower <= 1; a and b finite.
  void AddProduct(double a, double b, int twoPower = 0);
  void Add(double value) { AddProduct(value, 1.0); }

  // -1, 0 or 1 as the sum is negative, zero or positive.
  int Sign() const;

  // The sum divided by `divisor` (from 1 to 2^32 - 1), rounded once to the
  // nearest double, ties to even; 0 is +0.
  double Quotient(uint32_t divisor) const;

 private:
  static constexpr int kLimbs = 132;  // of 32 bits, so that 64 bits hold a limb times a limb
  static constexpr int kUnitExponent = -2148;

  // Adds `bits` * 2^offset units (or subtracts them), carrying up.
  void AddBits(uint64_t bits, int offset, bool subtract);

  uint32_t limbs_[kLimbs] = {};  // two's complement, least significant first
};

}  // namespace zavoduzad
