#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zavoduzad {

// a * b + c rounded once. Where the processor has no fused multiply-add, the
// C library computes it in software, and MinGW's (Windows) does not round it
// once: its results are off in the last bits, which breaks every error-free
// product built on it. There the product is split exactly (Dekker) and the
// sum rounded through an odd rounding of the small parts (Boldo and
// Melquiond), which rounds once; the splitting holds for factors below 2^995
// in magnitude.
inline double FusedMultiplyAdd(double a, double b, double c) {
#if defined(_WIN32) && !defined(__FMA__)
  struct TSplit {
    double High;
    double Low;
  };
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const auto split = [](double x) {
    const double scaled = kSplitter * x;
    const double high = scaled - (scaled - x);
    return TSplit{high, x - high};
  };
  const double product = a * b;
  const TSplit sa = split(a);
  const TSplit sb = split(b);
  const double productError =
      ((sa.High * sb.High - product) + sa.High * sb.Low + sa.Low * sb.High) + sa.Low * sb.Low;
  // c + product exactly as high + low, then low + productError rounded to
  // odd, then the final sum rounded to nearest.
  const double high = c + product;
  const double productPart = high - c;
  const double low = (c - (high - productPart)) + (product - productPart);
  double rest = low + productError;
  const double restPart = rest - low;
  const double restError = (low - (rest - restPart)) + (productError - restPart);
  if (restError != 0 && (std::bit_cast<std::uint64_t>(rest) & 1) == 0) {
    rest = std::nextafter(rest, restError > 0 ? std::numeric_limits<double>::infinity()
                                              : -std::numeric_limits<double>::infinity());
  }
  return high + rest;
#else
  return std::fma(a, b, c);
#endif
}

}  // namespace zavoduzad
