// The Windows form of TFileSystem: paths, UTF-8 text, are opened through the
// wide-character API as TInputFileWindows.cpp opens them, so that a name
// beyond the ANSI code page ("Ñandú.svg") is written under that name.
#include "platform/TFileSystem.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <system_error>

#include "platform/TWindowsText.h"

namespace zavoduzad {

namespace {

// Closes a handle that it was given, when it goes out of scope or before.
class THandle {
 public:
  explicit THandle(HANDLE handle) : handle_(handle) {}
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  ~THandle() { Close(); }
  HANDLE Get() const { return handle_; }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  // Whether the handle was closed without an error.
  bool Close() {
    const bool closed = !Valid() || ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// An existing file or folder opened for its information alone, shared with
// every other user; invalid when it cannot be opened.
HANDLE OpenToLookAt(const std::wstring& path) {
  return ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The identity of a regular file on a disk: its volume and its index there.
bool Identify(HANDLE handle, BY_HANDLE_FILE_INFORMATION& information) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetFileType(handle) == FILE_TYPE_DISK &&
         ::GetFileInformationByHandle(handle, &information) &&
         (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Whether `path` names the regular file that `handle` has open.
bool SameAsHandle(const std::string& path, HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION named{};
  BY_HANDLE_FILE_INFORMATION open{};
  const THandle file(OpenToLookAt(TWindowsText::Wide(path)));
  return Identify(file.Get(), named) && Identify(handle, open) &&
         named.dwVolumeSerialNumber == open.dwVolumeSerialNumber &&
         named.nFileIndexHigh == open.nFileIndexHigh && named.nFileIndexLow == open.nFileIndexLow;
}

// Writes all of `bytes` and closes the handle; the error, or 0.
DWORD WriteAndClose(THandle& file, std::string_view bytes) {
  constexpr std::size_t kMaxWrite = std::size_t{1} << 30;  // a DWORD counts the bytes
  DWORD error = 0;
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(bytes.size() < kMaxWrite ? bytes.size() : kMaxWrite);
    if (!::WriteFile(file.Get(), bytes.data(), size, &written, nullptr)) {
      error = ::GetLastError();
      break;
    }
    bytes.remove_prefix(written);
  }
  if (!file.Close() && error == 0) error = ::GetLastError();
  return error;
}

}  // namespace

bool TFileSystem::SameRegularFile(const std::string& path, const std::string& other) {
  const THandle otherFile(OpenToLookAt(TWindowsText::Wide(other)));
  return SameAsHandle(path, otherFile.Get());
}

bool TFileSystem::IsStandardInput(const std::string& path) {
  return SameAsHandle(path, ::GetStdHandle(STD_INPUT_HANDLE));
}

void TFileSystem::Replace(const std::string& path, std::string_view bytes) {
  const std::wstring target = TWindowsText::Wide(path);
  {
    THandle existing(OpenToLookAt(target));
    BY_HANDLE_FILE_INFORMATION information{};
    if (existing.Valid() && ::GetFileType(existing.Get()) == FILE_TYPE_DISK &&
        ::GetFileInformationByHandle(existing.Get(), &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      throw std::system_error(std::make_error_code(std::errc::is_a_directory));
    }
    if (existing.Valid() && ::GetFileType(existing.Get()) != FILE_TYPE_DISK) {
      // A device (NUL, CON) or a pipe holds no earlier file to keep, and
      // cannot be renamed over.
      existing.Close();
      THandle device(::CreateFileW(target.c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
      if (!device.Valid()) TWindowsText::Throw(::GetLastError());
      if (const DWORD error = WriteAndClose(device, bytes)) TWindowsText::Throw(error);
      return;
    }
  }
  // A name of its own in the target's folder: a rename within one volume
  // replaces the target in one step.
  const std::size_t separator = path.find_last_of(kFolderEnds);
  const std::string folder = separator == std::string::npos ? "" : path.substr(0, separator + 1);
  std::wstring temporary;
  HANDLE created = INVALID_HANDLE_VALUE;
  for (unsigned attempt = 0; created == INVALID_HANDLE_VALUE; ++attempt) {
    temporary =
        TWindowsText::Wide(folder + ".zavoduzad-" + std::to_string(::GetCurrentProcessId()) + "-" +
                           std::to_string(attempt) + ".tmp");
    created = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error = ::GetLastError();
    if (created == INVALID_HANDLE_VALUE && (error != ERROR_FILE_EXISTS || attempt == 100)) {
      TWindowsText::Throw(error);
    }
  }
  THandle file(created);
  DWORD error = WriteAndClose(file, bytes);
  if (error == 0 && !::MoveFileExW(temporary.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = ::GetLastError();
  }
  if (error != 0) {
    ::DeleteFileW(temporary.c_str());
    TWindowsText::Throw(error);
  }
}

}  // namespace zavoduzad
