#include "io/TNumberText.h"

#include <fast_float/fast_float.h>

#include <cstdlib>
#include <limits>
#include <string>

namespace zavoduzad {

namespace {

std::string_view SkipSpace(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && TNumberText::IsSpace(text[i])) ++i;
  return text.substr(i);
}

bool StartsWithHexPrefix(std::string_view text) {
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

}  // namespace

double TNumberText::ParseDouble(std::string_view text) {
  text = SkipSpace(text);
  if (StartsWithHexPrefix(text)) {
    // Hexadecimal floating point is rare enough to leave to strtod, which
    // needs a terminated copy.
    return std::strtod(std::string(text).c_str(), nullptr);
  }
  if (!text.empty() && text[0] == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text[0] == '-') return 0.0;  // "+-5" is no number
  }
  double value = 0.0;
  auto result = fast_float::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ptr == text.data()) return 0.0;
  return value;
}

int64_t TNumberText::ParseLong(std::string_view text) {
  text = SkipSpace(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Accumulate as a negative number, whose range is one larger, and saturate.
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  int64_t value = 0;
  bool saturated = false;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    const int digit = c - '0';
    if (value < (kMin + digit) / 10) {
      saturated = true;
      break;
    }
    value = value * 10 - digit;
  }
  if (negative) return saturated ? kMin : value;
  if (saturated || value == kMin) return std::numeric_limits<int64_t>::max();
  return -value;
}

bool TNumberText::IsBlank(std::string_view text) { return SkipSpace(text).empty(); }

}  // namespace zavoduzad
