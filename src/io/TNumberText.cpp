#include "io/TNumberText.h"

// fast_float where it is installed; elsewhere (R on Windows builds the
// library without it) the standard library's from_chars, which reads the
// same numbers, only more slowly. ZAVODUZAD_WITHOUT_FAST_FLOAT chooses the
// second where both exist, so that it is tested.
#if __has_include(<fast_float/fast_float.h>) && !defined(ZAVODUZAD_WITHOUT_FAST_FLOAT)
#include <fast_float/fast_float.h>
#define ZAVODUZAD_HAS_FAST_FLOAT 1
#else
#include <charconv>
#include <system_error>
#endif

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

// The longest decimal number, infinity or NaN at the start of [begin, end),
// as fast_float::from_chars reads it: no leading blank or '+', and a value
// beyond the range of a double rounded as strtod rounds it (to an infinity,
// or towards 0). Returns the end of the number, `begin` when there is none.
const char* ReadDecimal(const char* begin, const char* end, double& value) {
#ifdef ZAVODUZAD_HAS_FAST_FLOAT
  return fast_float::from_chars(begin, end, value).ptr;
#else
  const std::from_chars_result result = std::from_chars(begin, end, value);
  // std::from_chars leaves the value alone when it is out of range.
  if (result.ec == std::errc::result_out_of_range) {
    value = std::strtod(std::string(begin, result.ptr).c_str(), nullptr);
  }
  return result.ptr;  // `begin` when there is no number
#endif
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
  const char* const numberEnd = ReadDecimal(begin, end, value);
  if (numberEnd == begin) return 0.0;
  // "0x1A" reads as 0 followed by text; atof reads hexadecimal, which is
  // rare enough to leave to strtod on a terminated copy.
  if (numberEnd < end && (*numberEnd == 'x' || *numberEnd == 'X') && StartsWithHexPrefix(text)) {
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
