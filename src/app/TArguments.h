#pragma once

#include <cstdint>
#include <string>

namespace zavoduzad {

// Argument conversions shared by the commands of the project.
class TArguments {
 public:
  TArguments() = delete;

  // A numeric argument as atol reads it (leading digits, text after them
  // ignored, no digits give 0), refused when it leaves the 32-bit range; the
  // message names the argument as `setting`.
  static int32_t ParseInt32Argument(const char* setting, const std::string& text);
};

}  // namespace zavoduzad
