#include "app/TArguments.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "io/TMessageText.h"
#include "io/TNumberText.h"
#include "model/TWorkers.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

int32_t TArguments::ParseInt32Argument(const char* setting, const std::string& text) {
  const int64_t value = TNumberText::ParseLong(text);
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    throw TZavoduzadError(std::string(setting) + " is outside the range of a 32-bit integer: " +
                          TMessageText::Excerpt(text));
  }
  return static_cast<int32_t>(value);
}

unsigned TArguments::ParseThreadCount(const std::string& setting, const std::string& text) {
  unsigned count = 0;
  const char* const end = text.data() + text.size();
  // from_chars takes no sign and no blank, so only digits get through.
  const auto [stop, error] = std::from_chars(text.data(), end, count);
  if (text.empty() || error != std::errc() || stop != end || count < 1 || count > kMostThreads) {
    throw TZavoduzadError(setting + " must be a whole number from 1 to " +
                          std::to_string(kMostThreads) + ": " + TMessageText::Excerpt(text));
  }
  return count;
}

unsigned TArguments::ThreadCountFromEnvironment() {
  const char* const value = std::getenv(kThreadsVariable);
  if (value == nullptr || *value == '\0') return TWorkers::Available();
  return ParseThreadCount(kThreadsVariable, value);
}

}  // namespace zavoduzad
