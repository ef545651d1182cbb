#pragma once

#include <string>

namespace zavoduzad {

// The text that the Windows forms of the file access (TFileSourceWindows.cpp,
// TOutputFileWindows.cpp) pass to and take from the system. Built on Windows
// alone.
class TWindowsText {
 public:
  TWindowsText() = delete;

  // UTF-8 text, a path say, as the UTF-16 that the wide-character API takes,
  // so that names beyond ASCII and beyond the ANSI code page open.
  static std::wstring Wide(const std::string& utf8);

  // Why a call failed, for a message: the words of the POSIX forms for the
  // errors that they know too, so that a script that reads the messages works
  // on both; Windows' own text, in the language of the system, for the others.
  static std::string Reason(unsigned long error);  // a DWORD from GetLastError
};

}  // namespace zavoduzad
