// The Windows form of TInputFile: the path, UTF-8 text, is opened through the
// wide-character API, so that names beyond ASCII and beyond the ANSI code
// page open, and read with ReadFile.
#include "platform/TInputFile.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/TWindowsText.h"

namespace zavoduzad {

namespace {

HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Reads at `offset` when there is one (a regular file), else from where the
// handle stands (a pipe).
std::size_t ReadFrom(HANDLE handle, const uint64_t* offset, char* buffer, std::size_t size) {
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
  TWindowsText::Throw(error);
}

}  // namespace

TInputFile TInputFile::Open(const std::string& path) {
  // Others may go on reading, writing or renaming the file meanwhile, as a
  // model that is still writing it does. A folder opens too (with backup
  // semantics), so that it is told apart from a file that cannot be read.
  const HANDLE handle =
      ::CreateFileW(TWindowsText::Wide(path).c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) TWindowsText::Throw(::GetLastError());
  return TInputFile(reinterpret_cast<std::intptr_t>(handle), true);
}

TInputFile TInputFile::StandardInput() {
  return TInputFile(reinterpret_cast<std::intptr_t>(::GetStdHandle(STD_INPUT_HANDLE)), false);
}

TInputFile::~TInputFile() {
  if (owned_) ::CloseHandle(HandleOf(handle_));
}

TInputFile::TKind TInputFile::Kind() {
  const HANDLE handle = HandleOf(handle_);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return TKind::kMissing;
  if (::GetFileType(handle) != FILE_TYPE_DISK) return TKind::kStream;
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(handle, &information)) TWindowsText::Throw(::GetLastError());
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return TKind::kFolder;
  LARGE_INTEGER size{};
  // A regular file whose size is unknown is read as a stream.
  if (owned_ && ::GetFileSizeEx(handle, &size)) regularSize_ = static_cast<uint64_t>(size.QuadPart);
  return TKind::kRegular;
}

std::size_t TInputFile::Read(char* buffer, std::size_t size) {
  if (!regularSize_) return ReadFrom(HandleOf(handle_), nullptr, buffer, size);
  // Each read names its offset, so that reads of other parts of the file
  // (ReadAt), which move the handle's own position, leave this one alone.
  const std::size_t got = ReadFrom(HandleOf(handle_), &position_, buffer, size);
  position_ += got;
  return got;
}

std::size_t TInputFile::ReadAt(uint64_t offset, char* buffer, std::size_t size) const {
  return ReadFrom(HandleOf(handle_), &offset, buffer, size);
}

}  // namespace zavoduzad
