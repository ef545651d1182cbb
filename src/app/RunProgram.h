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

// What a program's main does: hands the command its arguments as UTF-8 text
// and the standard streams, which write their bytes as they are, so that a
// line ends in a line feed alone on every platform.
int RunProgram(TCommandMain command, int argc, char** argv);

#ifdef _WIN32
// Windows hands the arguments over in UTF-16 (through wmain), whatever the
// code page of the console: they become UTF-8 here, so that a path with
// letters beyond ASCII reaches the file system unchanged.
int RunProgram(TCommandMain command, int argc, wchar_t** argv);
#endif

}  // namespace zavoduzad
