#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/FusedMultiplyAdd.h"

// Error-free transformations of doubles: a sum or product split into its
// rounded value and the exact rounding error, so that a few of them can be
// combined without losing a bit. They hold while nothing overflows and no
// product falls below the smallest normal double.
namespace zavoduzad::exact {

// A value held as the unevaluated sum Hi + Lo, with |Lo| at most half an ulp
// of Hi.
struct TTwoTerm {
  double Hi = 0.0;
  double Lo = 0.0;
};

inline TTwoTerm TwoSum(double a, double b) {
  const double sum = a + b;
  const double bPart = sum - a;
  const double aPart = sum - bPart;
  return {sum, (a - aPart) + (b - bPart)};
}

inline TTwoTerm TwoDifference(double a, double b) {
  const double difference = a - b;
  const double bPart = a - difference;
  const double aPart = difference + bPart;
  return {difference, (a - aPart) + (bPart - b)};
}

// a * b + c rounded once, on every platform.
inline double Fma(double a, double b, double c) { return FusedMultiplyAdd(a, b, c); }

inline TTwoTerm TwoProduct(double a, double b) {
  const double product = a * b;
  return {product, Fma(a, b, -product)};
}

// Adds `term` exactly to the expansion `expansion[0..size)`: components that
// do not overlap, in growing magnitude, zeros dropped. Returns the new size,
// at most size + 1, for which `expansion` must have room.
inline std::size_t GrowExpansion(double* expansion, std::size_t size, double term) {
  double carry = term;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const TTwoTerm sum = TwoSum(carry, expansion[i]);
    if (sum.Lo != 0) expansion[kept++] = sum.Lo;
    carry = sum.Hi;
  }
  if (carry != 0) expansion[kept++] = carry;
  return kept;
}

// The sign (-1, 0 or 1) of the exact sum of `n` doubles, n at most 16. The
// terms are gathered into an expansion, whose largest component has the sign
// of the whole.
inline double SignOfExactSum(const double* terms, std::size_t n) {
  double expansion[16];
  std::size_t size = 0;
  for (std::size_t t = 0; t < n; ++t) size = GrowExpansion(expansion, size, terms[t]);
  if (size == 0) return 0.0;
  return expansion[size - 1] > 0 ? 1.0 : -1.0;
}

// The exact sum of the expansion `expansion[0..size)` (as GrowExpansion
// leaves it) rounded once to the nearest double, ties to the even one.
// Summing the components, even from the smallest, may round twice; so the
// sum found is checked against the exact one and moved to its neighbour
// while that lies nearer. `work` is scratch memory.
inline double RoundedSum(const double* expansion, std::size_t size, std::vector<double>& work) {
  double sum = 0.0;
  for (std::size_t i = 0; i < size; ++i) sum += expansion[i];
  if (!std::isfinite(sum)) return sum;
  work.resize(size + 2);
  for (;;) {
    // The rest of the exact sum beyond `sum`, exactly.
    std::copy(expansion, expansion + size, work.begin());
    std::size_t rest = GrowExpansion(work.data(), size, -sum);
    if (rest == 0) return sum;
    const double toward = work[rest - 1] > 0 ? std::numeric_limits<double>::infinity()
                                             : -std::numeric_limits<double>::infinity();
    const double neighbour = std::nextafter(sum, toward);
    // Past the largest double, the neighbour stands for the next power of
    // two: infinity is the nearer where the exact sum reaches halfway to it.
    const double step =
        std::isfinite(neighbour)
            ? neighbour - sum
            : std::copysign(std::fabs(sum) - std::nextafter(std::fabs(sum), 0.0), sum);
    // Twice the rest against the step to the neighbour: which one is nearer.
    for (std::size_t i = 0; i < rest; ++i) work[i] *= 2;
    rest = GrowExpansion(work.data(), rest, -step);
    const double nearer = rest == 0 ? 0.0 : (work[rest - 1] > 0) == (toward > 0) ? 1.0 : -1.0;
    if (nearer < 0) return sum;
    if (nearer == 0) return (std::bit_cast<std::uint64_t>(sum) & 1) == 0 ? sum : neighbour;
    sum = neighbour;
  }
}

}  // namespace zavoduzad::exact
