#pragma once

#include <cstdint>
#include <optional>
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

  // How many threads a command works on: the reading of the file and the
  // yearly analyses are split between them, and the output is the same for
  // every number. The environment variable kThreadsVariable sets it for
  // both commands (Zavoduzad-range's --threads wins over it); without
  // either, the number of processors the process may run on. 1 works on one
  // thread alone.
  static constexpr const char* kThreadsVariable = "ZAVODUZAD_THREADS";

  // More threads than any machine this runs on offers: a larger number is
  // taken for a typing error rather than started.
  static constexpr unsigned kMostThreads = 1024;

  // `text` as a number of threads: decimal digits alone, from 1 to
  // kMostThreads. Fails with a message that names `setting` (the option or
  // the variable) and echoes the text.
  static unsigned ParseThreadCount(const std::string& setting, const std::string& text);

  // kThreadsVariable when it is set and not empty (failing as
  // ParseThreadCount does), otherwise TWorkers::Available().
  static unsigned ThreadCountFromEnvironment();

  // `option` (a --threads given) when there is one, which wins over the
  // environment, then not read; otherwise ThreadCountFromEnvironment().
  static unsigned ThreadCount(const std::optional<unsigned>& option) {
    return option ? *option : ThreadCountFromEnvironment();
  }
};

}  // namespace zavoduzad
