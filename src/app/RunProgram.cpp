#include "app/RunProgram.h"

#include <iostream>

#include "app/TProcessHeap.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#endif

namespace zavoduzad {

namespace {

int RunWithStandardStreams(TCommandMain command, const std::vector<std::string>& arguments) {
#ifdef _WIN32
  // Text mode would write each line feed as a carriage return and a line feed.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  std::ios::sync_with_stdio(false);
  TProcessHeap::PreferLargePages();
  return command(arguments, std::cout, std::cerr);
}

#ifdef _WIN32
std::string Utf8(const wchar_t* text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();  // the terminating zero
  return utf8;
}
#endif

}  // namespace

int RunProgram(TCommandMain command, int argc, char** argv) {
  return RunWithStandardStreams(command,
                                std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

#ifdef _WIN32
int RunProgram(TCommandMain command, int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(Utf8(argv[i]));
  return RunWithStandardStreams(command, arguments);
}
#endif

}  // namespace zavoduzad
