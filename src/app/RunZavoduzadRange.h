#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zavoduzad {

// Runs the Zavoduzad-range command with `arguments` (without the program
// name): writes the yearly range table (or, with --help or -h, the usage and
// with --version the version) to `out`, and mistakes and failures to `err`.
// Returns the exit status: 0 on success, 1 after a mistake on the command
// line (its message and the usage line) or a failure (its message); nothing
// is written to `out` then.
int RunZavoduzadRange(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err);

}  // namespace zavoduzad
