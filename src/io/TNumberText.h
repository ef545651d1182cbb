#pragma once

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
  static double ParseDouble(std::string_view text);

  // As atol, but without undefined behaviour: a value outside the range of a
  // 64-bit integer saturates at the nearest bound.
  static int64_t ParseLong(std::string_view text);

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
