#pragma once

#include <string>
#include <vector>

#include "app/TRangeSettings.h"

namespace zavoduzad {

// The command line of Zavoduzad-range: options in the GNU long form
// ("--name value" or "--name=value") anywhere among the two operands MPFile
// and Start_Year; "--" ends the options.
class TRangeOptions {
 public:
  TRangeOptions() = delete;

  // The usage line, and the list of options that --help prints after it.
  static const char* const kUsage;
  static const char* const kOptionList;

  // The settings of `arguments` (without the program name). Stops at --help
  // or -h, returning settings with Help set, and at --version, returning
  // settings with Version set. Fails with a message that names the
  // mistake: an unknown option, a missing or malformed value, a missing or
  // extra operand.
  static TRangeSettings Parse(const std::vector<std::string>& arguments);
};

}  // namespace zavoduzad
