// The Windows form of TFileSource: the path, UTF-8 text, is opened through
// the wide-character API, so that names beyond ASCII and beyond the ANSI
// code page open, and read with ReadFile. The messages are those of the POSIX
// form, so that a script that reads them works on both.
#include "io/TFileSource.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "io/TMessageText.h"
#include "io/TWindowsText.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

std::string CannotRead(const std::string& path, const std::string& why) {
  return "Cannot read MP file " + TMessageText::Quote(path) + ": " + why;
}

// Reads at `offset` when there is one (a regular file), else from where the
// handle stands (a pipe).
std::size_t ReadFrom(void* handle, const std::string& path, const uint64_t* offset, char* buffer,
                     std::size_t size) {
  constexpr std::size_t kMaxRead = std::size_t{1} << 30;  // a DWORD counts the bytes
  OVERLAPPED at{};
  if (offset != nullptr) {
    at.Offset = static_cast<DWORD>(*offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(*offset >> 32);
  }
  DWORD got = 0;
  if (::ReadFile(handle, buffer, static_cast<DWORD>(size < kMaxRead ? size : kMaxRead), &got,
                 offset != nullptr ? &at : nullptr)) {
    return got;
  }
  const DWORD error = ::GetLastError();
  // The writer of a pipe has closed it, or the offset is past the end: the
  // end of the file.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
  throw TZavoduzadError(CannotRead(path, TWindowsText::Reason(error)));
}

}  // namespace

TFileSource::TFileSource(const std::string& path)
    : path_(path), handle_(::GetStdHandle(STD_INPUT_HANDLE)), ownsHandle_(false) {
  if (path != kStandardInput) {
    // Others may go on reading, writing or renaming the file meanwhile, as a
    // model that is still writing it does. A folder opens too (with backup
    // semantics), so that it is told apart from a file that cannot be read.
    handle_ = ::CreateFileW(TWindowsText::Wide(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS,
                            nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) {
      throw TZavoduzadError("Cannot open MP file " + TMessageText::Quote(path) + ": " +
                            TWindowsText::Reason(::GetLastError()));
    }
    ownsHandle_ = true;
  } else if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) {
    throw TZavoduzadError(CannotRead(path, "there is no standard input"));
  }
  // From here on the destructor does not run if the constructor fails.
  BY_HANDLE_FILE_INFORMATION information{};
  if (::GetFileType(handle_) == FILE_TYPE_DISK &&
      (!::GetFileInformationByHandle(handle_, &information) ||
       (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)) {
    const std::string why = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                                ? "it is a directory"
                                : TWindowsText::Reason(::GetLastError());
    if (ownsHandle_) ::CloseHandle(handle_);
    throw TZavoduzadError(CannotRead(path, why));
  }
  LARGE_INTEGER size{};
  if (ownsHandle_ && ::GetFileType(handle_) == FILE_TYPE_DISK && ::GetFileSizeEx(handle_, &size)) {
    regularFileSize_ = static_cast<uint64_t>(size.QuadPart);
  }
}

TFileSource::~TFileSource() {
  if (ownsHandle_) ::CloseHandle(handle_);
}

std::size_t TFileSource::Read(char* buffer, std::size_t size) {
  if (!regularFileSize_) return ReadFrom(handle_, path_, nullptr, buffer, size);
  // Each read names its offset, so that reads of other parts of the file
  // (ReadAt), which move the handle's own position, leave this one alone.
  const std::size_t got = ReadFrom(handle_, path_, &position_, buffer, size);
  position_ += got;
  return got;
}

std::size_t TFileSource::ReadAt(uint64_t offset, char* buffer, std::size_t size) const {
  return ReadFrom(handle_, path_, &offset, buffer, size);
}

}  // namespace zavoduzad
