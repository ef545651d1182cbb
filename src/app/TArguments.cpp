/*
 * Converts command-line text into 32-bit integers, either leniently as atol reads it or strictly
 * as whole numbers, and reads the thread count from the environment.
 */
#include "app/TArguments.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "io/TMessageText.h"
#include "io/TNumberText.h"
#include "io/TParallelismText.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether atol finds digits to read in `text`, after white space and a sign.
bool HasLeadingDigits(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && TNumberText::IsSpace(text[at])) ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  // E.g. " -12x" passes, while "," and "- 5" do not.
  return at < text.size() && IsDigit(text[at]);
}

}  // namespace

int32_t TArguments::ParseInt32Argument(const char* setting, const std::string& text) {
  if (!HasLeadingDigits(text)) {
    throw TZavoduzadError(std::string(setting) + ' ' + TMessageText::Quote(text) +
                          " is not a number");
  }
  // Read into 64 bits, so that e.g. 3000000000 is refused below instead of wrapping.
  const int64_t value = TNumberText::ParseLong(text);
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    throw TZavoduzadError(std::string(setting) + " is outside the range of a 32-bit integer: " +
                          TMessageText::Excerpt(text));
  }
  return static_cast<int32_t>(value);
}

int32_t TArguments::ParseWholeInt32Argument(const char* setting, const std::string& text) {
  // Only one leading "-" is skipped (rfind at 0 tests the first character); e.g. "-42" passes,
  // while "+42", " 42", "4x" and "-" are refused.
  const std::string_view digits = std::string_view(text).substr(text.rfind('-', 0) == 0 ? 1 : 0);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
    throw TZavoduzadError(std::string(setting) + ' ' + TMessageText::Quote(text) +
                          " is not a whole number");
  }
  // The text is all digits by now, so ParseInt32Argument only adds the range check.
  return ParseInt32Argument(setting, text);
}

TParallelism TArguments::ParallelismFromEnvironment() {
  // Passes the raw getenv result, which is null when the variable is unset.
  return TParallelismText::FromVariable(std::getenv(TParallelismText::kVariable));
}

}  // namespace zavoduzad
