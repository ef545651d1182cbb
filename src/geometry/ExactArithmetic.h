#pragma once

#include <cmath>
#include <cstddef>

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

inline TTwoTerm TwoProduct(double a, double b) {
  const double product = a * b;
  return {product, std::fma(a, b, -product)};
}

// The sign (-1, 0 or 1) of the exact sum of `n` doubles, n at most 16. The
// terms are gathered into an expansion (components that do not overlap, in
// growing magnitude, zeros dropped), whose largest component has the sign of
// the whole.
inline double SignOfExactSum(const double* terms, std::size_t n) {
  double expansion[16];
  std::size_t size = 0;
  for (std::size_t t = 0; t < n; ++t) {
    double carry = terms[t];
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size; ++i) {
      const TTwoTerm sum = TwoSum(carry, expansion[i]);
      if (sum.Lo != 0) expansion[kept++] = sum.Lo;
      carry = sum.Hi;
    }
    if (carry != 0) expansion[kept++] = carry;
    size = kept;
  }
  if (size == 0) return 0.0;
  return expansion[size - 1] > 0 ? 1.0 : -1.0;
}

}  // namespace zavoduzad::exact
