/*
 * Turns a thread count as a user writes it into a TParallelism. Parse checks the text and throws
 * an error naming the setting. FromVariable falls back to the machine's count when the variable is
 * unset or empty, and gives any other text to Parse.
 */
#include "io/TParallelismText.h"

#include <charconv>
#include <system_error>

#include "io/TMessageText.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

TParallelism TParallelismText::Parse(const std::string& setting, const std::string& text) {
  unsigned count = 0;
  const char* const end = text.data() + text.size();
  // from_chars takes no sign and no blank, so only digits get through.
  const auto [stop, error] = std::from_chars(text.data(), end, count);
  // Each test rejects one case: empty text, text that does not start with a digit or is too big
  // for unsigned, anything after the digits such as "4x", zero, and counts above the limit; "08"
  // passes as 8.
  if (text.empty() || error != std::errc() || stop != end || count < 1 ||
      count > TParallelism::kMostThreads) {
    throw TZavoduzadError(setting + " must be a whole number from 1 to " +
                          std::to_string(TParallelism::kMostThreads) + ": " +
                          TMessageText::Excerpt(text));
  }
  return TParallelism(count);
}

TParallelism TParallelismText::FromVariable(const char* value) {
  // A variable that is unset or empty is not an error; it means the machine's own count.
  if (value == nullptr || *value == '\0') return TParallelism::Machine();
  return Parse(kVariable, value);
}

}  // namespace zavoduzad
