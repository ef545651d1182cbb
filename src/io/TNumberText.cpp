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

double TNumberText::ParseGeneralDouble(std::string_view text) {
  text = SkipSpace(text);
  // fast_float takes no leading '+', which atof allows ("+-5" is no number).
  if (!text.empty() && text[0] == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text[0] == '-') return 0.0;
  }
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  double value = 0.0;
  const fast_float::from_chars_result result = fast_float::from_chars(begin, end, value);
  if (result.ptr == begin) return 0.0;
  // fast_float reads "0x1A" as 0 followed by text; atof reads hexadecimal,
  // which is rare enough to leave to strtod on a terminated copy.
  if (result.ptr < end && (*result.ptr == 'x' || *result.ptr == 'X') && StartsWithHexPrefix(text)) {
    return std::strtod(std::string(text).c_str(), nullptr);
  }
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

}  // namespace zavoduzad
