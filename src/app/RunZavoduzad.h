#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zavoduzad {

// The usage line of the command.
extern const char* const kZavoduzadUsage;

// Runs the Zavoduzad command with `arguments` (without the program name):
// reads the MP file, writes the count line and one "year<Delimiter>area" line
// per year to `out`, and failures to `err`; --help, -h or --version alone
// write the help or the version to `out` instead. Returns the exit status: 0
// on success, 1 after the usage line or a failure.
int RunZavoduzad(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace zavoduzad
