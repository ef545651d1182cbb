#include "app/TArguments.h"

#include <limits>

#include "io/TMessageText.h"
#include "io/TNumberText.h"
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

}  // namespace zavoduzad
