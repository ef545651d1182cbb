#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zavoduzad {

// A file opened for reading through the operating system: a regular file, a
// folder, a pipe, a device or the standard input. TInputFilePosix.cpp holds
// its POSIX form and TInputFileWindows.cpp its Windows form; the build takes
// one. A call that fails throws std::system_error whose code's message() is
// the system's reason in the POSIX words ("No such file or directory") where
// both systems know the error, so that messages built on it read the same on
// both.
class TInputFile {
 public:
  // What a file opened is.
  enum class TKind {
    kMissing,  // a standard input that the program was started without (Windows)
    kFolder,
    kRegular,
    kStream,  // a pipe, a device, a terminal
  };

  // Opens `path`, UTF-8 text, for reading; a folder opens too, so that Kind()
  // can name it. Others may go on writing or renaming the file meanwhile.
  static TInputFile Open(const std::string& path);
  // The standard input, which stays open when the file is destroyed.
  static TInputFile StandardInput();

  ~TInputFile();
  TInputFile(const TInputFile&) = delete;
  TInputFile& operator=(const TInputFile&) = delete;

  // Asks the system what the file is, once, before the first read; a regular
  // file is then read from its start in order, and the system is told so.
  TKind Kind();

  // The size of a regular file opened by its path, which ReadAt can read in
  // parts at once; nothing for the standard input or before Kind().
  std::optional<uint64_t> RegularSize() const { return regularSize_; }

  // Reads up to `size` bytes into `buffer` where the last read stopped and
  // returns how many it read; 0 at the end of the file.
  std::size_t Read(char* buffer, std::size_t size);

  // Reads up to `size` bytes from `offset` on, for a file with a
  // RegularSize(), leaving where Read goes on alone; 0 at the end of the
  // file. Safe to call from several threads at once.
  std::size_t ReadAt(uint64_t offset, char* buffer, std::size_t size) const;

 private:
  TInputFile(std::intptr_t handle, bool owned) : handle_(handle), owned_(owned) {}

  std::intptr_t handle_;  // a descriptor, or a HANDLE on Windows
  bool owned_;
  std::optional<uint64_t> regularSize_;
  uint64_t position_ = 0;  // where Read goes on in a regular file, on Windows
};

}  // namespace zavoduzad
