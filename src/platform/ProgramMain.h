#pragma once

#include <string>
#include <vector>

namespace zavoduzad {

// A program's own start, which each program defines once: the system's entry
// point (ProgramEntryPosix.cpp: main; ProgramEntryWindows.cpp: wmain, which
// takes the arguments in UTF-16 whatever the console's code page) calls it
// with the arguments without the program name, as UTF-8 text, once standard
// output and standard error write their bytes as they are, so that a line
// ends in a line feed alone on every system. Its value is the exit status.
int ProgramMain(const std::vector<std::string>& arguments);

}  // namespace zavoduzad
