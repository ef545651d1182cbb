#include "analysis/TExactFixed.h"

#include <bit>
#include <cmath>

namespace zavoduzad {

namespace {

// A finite double as Whole * 2^Exponent with Whole below 2^53 and Exponent
// at least -1074, subnormals included.
struct TWholeAndExponent {
  uint64_t Whole;
  int Exponent;
  bool Negative;
};

TWholeAndExponent Split(double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (biased == 0) return {fraction, -1074, (bits >> 63) != 0};
  return {fraction | (uint64_t{1} << 52), biased - 1075, (bits >> 63) != 0};
}

// Rounds Whole * 2^exponent to the nearest double, ties to even, where
// Whole holds 64 bits (the top one set) and `sticky` tells that the true
// value lies strictly above it, by less than 2^exponent.
double RoundToDouble(uint64_t whole, int exponent, bool sticky) {
  // Bit 0 lies below the rounding bit of every double, normal or not.
  whole |= sticky ? 1 : 0;
  const int top = exponent + 63;
  const int dropped = top >= -1022 ? 11 : 11 + (-1022 - top);
  if (dropped > 64) return 0.0;
  const uint64_t kept = dropped == 64 ? 0 : whole >> dropped;
  const uint64_t rest = dropped == 64 ? whole : whole & ((uint64_t{1} << dropped) - 1);
  const uint64_t half = uint64_t{1} << (dropped - 1);
  const uint64_t rounded = kept + ((rest > half || (rest == half && (kept & 1) != 0)) ? 1 : 0);
  // At most 2^53 and a multiple of the spacing at its place: exact.
  return std::ldexp(static_cast<double>(rounded), exponent + dropped);
}

}  // namespace

void TExactFixed::AddBits(uint64_t bits, int offset, bool subtract) {
  int limb = offset / 32;
  const int shift = offset % 32;
  // The shifted value spans three limbs at most.
  uint64_t parts[3] = {(bits << shift) & 0xFFFFFFFFu, (bits >> (32 - shift)) & 0xFFFFFFFFu,
                       shift == 0 ? 0 : bits >> (64 - shift)};
  if (shift == 0) parts[1] = bits >> 32;
  uint64_t carry = 0;
  for (int i = 0; limb < kLimbs; ++i, ++limb) {
    const uint64_t part = i < 3 ? parts[i] : 0;
    if (i >= 3 && carry == 0) break;
    if (!subtract) {
      const uint64_t sum = uint64_t{limbs_[limb]} + part + carry;
      limbs_[limb] = static_cast<uint32_t>(sum);
      carry = sum >> 32;
    } else {
      const uint64_t subtrahend = part + carry;
      carry = uint64_t{limbs_[limb]} < subtrahend ? 1 : 0;
      limbs_[limb] = static_cast<uint32_t>(uint64_t{limbs_[limb]} - subtrahend);
    }
  }
}

void TExactFixed::AddProduct(double a, double b, int twoPower) {
  const TWholeAndExponent x = Split(a);
  const TWholeAndExponent y = Split(b);
  if (x.Whole == 0 || y.Whole == 0) return;
  const bool subtract = x.Negative != y.Negative;
  const int offset = x.Exponent + y.Exponent + twoPower - kUnitExponent;
  const uint64_t xLow = x.Whole & 0xFFFFFFFFu;
  const uint64_t xHigh = x.Whole >> 32;
  const uint64_t yLow = y.Whole & 0xFFFFFFFFu;
  const uint64_t yHigh = y.Whole >> 32;
  AddBits(xLow * yLow, offset, subtract);
  AddBits(xLow * yHigh, offset + 32, subtract);
  AddBits(xHigh * yLow, offset + 32, subtract);
  AddBits(xHigh * yHigh, offset + 64, subtract);
}

int TExactFixed::Sign() const {
  if ((limbs_[kLimbs - 1] >> 31) != 0) return -1;
  for (uint32_t limb : limbs_) {
    if (limb != 0) return 1;
  }
  return 0;
}

double TExactFixed::Quotient(uint32_t divisor) const {
  const bool negative = (limbs_[kLimbs - 1] >> 31) != 0;
  uint32_t magnitude[kLimbs];
  uint64_t borrow = negative ? 1 : 0;  // two's complement: invert, add one
  for (int i = 0; i < kLimbs; ++i) {
    const uint64_t limb = negative ? uint64_t{~limbs_[i]} + borrow : limbs_[i];
    magnitude[i] = static_cast<uint32_t>(limb);
    borrow = limb >> 32;
  }
  int top = kLimbs - 1;
  while (top >= 0 && magnitude[top] == 0) --top;
  if (top < 0) return 0.0;
  // Long division from the top (past the last limb into zeros, for the
  // bits below the units), until three digits of 32 bits from the first
  // that is not zero, over 64 bits; whatever is left only decides whether
  // the rest is zero.
  uint64_t remainder = 0;
  uint64_t digits[3] = {};
  int taken = 0;
  int limb = top;
  for (; taken < 3; --limb) {
    const uint64_t current = (remainder << 32) | (limb >= 0 ? magnitude[limb] : 0);
    const uint64_t digit = current / divisor;
    remainder = current % divisor;
    if (taken > 0 || digit != 0) digits[taken++] = digit;
  }
  bool sticky = remainder != 0;
  for (int i = limb; i >= 0 && !sticky; --i) sticky = magnitude[i] != 0;
  // digits[2] stands at the limb above `limb`; its top 64 bits with the
  // first set, the bits below them joining the sticky ones.
  const int leading = std::countl_zero(static_cast<uint32_t>(digits[0]));
  const uint64_t high = (digits[0] << 32 | digits[1]) << leading;
  const uint64_t low = digits[2] << leading;  // up to 64 bits: the top part joins `high`
  const uint64_t whole = high | (low >> 32);
  sticky = sticky || (low & 0xFFFFFFFFu) != 0;
  const double rounded =
      RoundToDouble(whole, kUnitExponent + 32 * (limb + 1) + 32 - leading, sticky);
  return negative ? -rounded : rounded;
}

}  // namespace zavoduzad
