// The Windows entry point of a program: wmain takes the arguments in UTF-16,
// which become UTF-8, so that a path with letters beyond ASCII reaches the
// file system unchanged; linked with -municode.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/ProgramMain.h"
#include "platform/TWindowsText.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(zavoduzad::TWindowsText::Utf8(argv[i]));
  // Text mode would write each line feed as a carriage return and a line feed.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  return zavoduzad::ProgramMain(arguments);
}
