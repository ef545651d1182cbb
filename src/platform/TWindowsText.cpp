/*
 * Converts text between the UTF-8 that the program keeps and the UTF-16 of the wide-character API,
 * and turns GetLastError codes into messages and exceptions. Wide and Utf8 each call the system
 * conversion twice: once to measure, then again to fill a string of that size. Throw wraps a code
 * in a system_error whose category asks Reason for the text, so the message of a thrown failure is
 * the same text that Reason gives.
 */
#include "platform/TWindowsText.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace zavoduzad {

namespace {

// The errors of GetLastError, named by TWindowsText::Reason.
class TWindowsErrors : public std::error_category {
 public:
  // The category's name for a std::error_code; the message for a code always comes from Reason.
  const char* name() const noexcept override { return "windows"; }
  std::string message(int error) const override {
    return TWindowsText::Reason(static_cast<unsigned long>(error));
  }
};

}  // namespace

// An empty input returns at once, without calling the conversion.
std::wstring TWindowsText::Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  // The byte length is passed rather than -1, so no terminating zero is counted and `wide` holds
  // exactly the converted characters.
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
  return wide;
}

std::string TWindowsText::Utf8(const wchar_t* wide) {
  // With -1 the input is read up to its zero and the count includes that zero: 0 means the
  // conversion failed, 1 means empty text, and both give an empty string.
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();  // the terminating zero
  return utf8;
}

std::string TWindowsText::Reason(unsigned long error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:  // wildcards, say, which no file name holds
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return "No such file or directory";
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:  // another program holds the file without sharing it
    case ERROR_LOCK_VIOLATION:
      return "Permission denied";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return "Cannot allocate memory";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    default:
      break;
  }
  wchar_t* text = nullptr;
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate `text`, which is why the call is
  // passed the address of the pointer and LocalFree releases it after the copy.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason;
  if (length > 0) {
    // `length` counts the wide characters without a terminator, so `reason` gets exactly the
    // message's bytes.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                           nullptr, nullptr);
    reason.resize(static_cast<std::size_t>(size));
    ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), reason.data(), size, nullptr,
                          nullptr);
  }
  ::LocalFree(text);
  // Trailing line ends and full stops are removed, so "Some text.\r\n" becomes "Some text" and
  // matches the bare style of the POSIX messages.
  while (!reason.empty() &&
         (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
    reason.pop_back();
  // When the system has no text for the code, 12345 say, the result is "Windows error 12345".
  return reason.empty() ? "Windows error " + std::to_string(error) : reason;
}

void TWindowsText::Throw(unsigned long error) {
  // One category object serves the whole process; error categories are compared by address.
  static const TWindowsErrors errors;
  throw std::system_error(static_cast<int>(error), errors);
}

}  // namespace zavoduzad
