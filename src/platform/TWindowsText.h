#pragma once

#include <string>
#include <system_error>

namespace zavoduzad {

// The text that the Windows forms of the platform's classes pass to and take
// from the system. Built on Windows alone.
class TWindowsText {
 public:
  TWindowsText() = delete;

  // UTF-8 text, a path say, as the UTF-16 that the wide-character API takes,
  // so that names beyond ASCII and beyond the ANSI code page open.
  static std::wstring Wide(const std::string& utf8);

  // UTF-16 text from the system, a program argument say, as UTF-8.
  static std::string Utf8(const wchar_t* wide);

  // Why a call failed, for a message: the words of the POSIX forms for the
  // errors that they know too, so that a script that reads the messages works
  // on both; Windows' own text, in the language of the system, for the others.
  static std::string Reason(unsigned long error);  // a DWORD from GetLastError

  // A failure of a call, `error` from GetLastError, as the platform's classes
  // throw it: the message() of its code is Reason(error).
  [[noreturn]] static void Throw(unsigned long error);
};

}  // namespace zavoduzad
