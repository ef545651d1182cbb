#pragma once

#include <string>
#include <vector>

namespace zavoduzad {

// What Zavoduzad prints when it is asked about itself rather than given a
// file: --help or -h, or --version, as the only argument. Anywhere else these
// words keep their places as settings (an MP file named "-h", say), so that
// every command line that ran before still runs the same.
class TZavoduzadHelp {
 public:
  TZavoduzadHelp() = delete;

  // The help text: the usage line, a line per argument, the exit statuses.
  static const char* const kText;

  // The text that `arguments` (without the program name) ask for, with its
  // line ends, or an empty text when they ask for a run.
  static std::string Answer(const std::vector<std::string>& arguments);
};

}  // namespace zavoduzad
