#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zavoduzad {

// A command's entry: its arguments (without the program name), its two
// output streams, and the exit status it returns. TCommand, a class of its
// own, is what such an entry runs its work through.
using TCommandMain = int (*)(const std::vector<std::string>& arguments, std::ostream& out,
                             std::ostream& err);

// What a program's ProgramMain does: hands the command its arguments, UTF-8
// text, and the standard streams, after setting how the process's heap grows.
int RunProgram(TCommandMain command, const std::vector<std::string>& arguments);

}  // namespace zavoduzad
