#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zavoduzad {

// Numeric text as the C library's atof and atol read it: leading white space
// is skipped, the longest number at the start is taken, trailing text is
// ignored, and text without a number gives 0. A conversion never fails.
class TNumberText {
 public:
  TNumberText() = delete;

  // As atof: decimal or hexadecimal floating point, inf and nan. A value too
  // large for a double gives an infinity.
  static double ParseDouble(std::string_view text) {
    // Most populations are whole numbers ("137"), and those of up to 15 digits
    // are exact in a double: converting them here, inline, gives the same
    // value far more cheaply than the general conversion.
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    const char* const digits = p;
    int64_t value = 0;
    while (p != end && p - digits < 16 && *p >= '0' && *p <= '9') value = value * 10 + (*p++ - '0');
    const std::ptrdiff_t count = p - digits;
    if (count == 0 || count > 15 ||
        (p != end && (*p == '.' || *p == 'e' || *p == 'E' || *p == 'x' || *p == 'X'))) {
      return ParseGeneralDouble(text);
    }
    return negative ? -static_cast<double>(value) : static_cast<double>(value);  // keeps -0
  }

  // As atol, but without undefined behaviour: a value outside the range of a
  // 64-bit integer saturates at the nearest bound.
  static int64_t ParseLong(std::string_view text);

  // ParseDouble for text that is not a short whole number at its start.
  static double ParseGeneralDouble(std::string_view text);

  // True when `c` is white space in the C locale.
  static bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  }

  // True when the text holds white space only (or nothing).
  static bool IsBlank(std::string_view text) {
    for (char c : text) {
      if (!IsSpace(c)) return false;
    }
    return true;
  }
};

}  // namespace zavoduzad
