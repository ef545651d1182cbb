#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/TParallelism.h"

namespace zavoduzad {

// Argument conversions shared by the commands of the project.
class TArguments {
 public:
  TArguments() = delete;

  // A numeric argument as atol reads it (leading white space and a sign
  // skipped, the digits after them read, text after the digits ignored), the
  // message naming the argument as `setting`. Refused when it leaves the
  // 32-bit range, and when no digit follows the white space and sign: atol
  // would give 0 for a word, and a delimiter typed in place of a year would
  // pass for the year 0.
  static int32_t ParseInt32Argument(const char* setting, const std::string& text);

  // A numeric argument that must be a whole number in full: an optional "-"
  // and decimal digits, nothing else, within the 32-bit range.
  static int32_t ParseWholeInt32Argument(const char* setting, const std::string& text);

  // How many threads a command works on: the reading of the file and the
  // yearly analyses are split between them, and the output is the same for
  // every number. The environment variable TParallelismText::kVariable sets
  // it for both commands (Zavoduzad-range's --threads wins over it); without
  // either, the number of processors the process may run on. The variable
  // when it is set and not empty (failing as TParallelismText::Parse does),
  // otherwise TParallelism::Machine().
  static TParallelism ParallelismFromEnvironment();

  // `option` (a --threads given) when there is one, which wins over the
  // environment, then not read; otherwise ParallelismFromEnvironment().
  static TParallelism Parallelism(const std::optional<TParallelism>& option) {
    return option ? *option : ParallelismFromEnvironment();
  }
};

}  // namespace zavoduzad
