#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/TFileSystem.h"
#include "platform/TInputFile.h"

namespace zavoduzad {

// The bytes of an MP file, read in chunks: a regular file, a pipe, a device
// or the standard input, through the platform's TInputFile, in the messages
// of the reader.
//
// The file is read with plain reads into the caller's buffer rather than
// mapped: memory then follows what is read and not the file's size, a file
// that is cut short while it is read simply ends early, and a pipe reads
// the same way as a file.
class TFileSource {
 public:
  // The path that names the standard input, as for other command-line tools.
  static constexpr const char* kStandardInput = "-";

  // The characters after which a path's last name begins: '/', and on
  // Windows the backslash and a drive's ':' too.
  static constexpr const char* kFolderEnds = TFileSystem::kFolderEnds;

  // Opens `path` for reading; "-" reads the standard input, which stays open
  // afterwards. Fails with "Cannot open MP file ..." or, for a folder,
  // "Cannot read MP file ...: it is a directory".
  explicit TFileSource(const std::string& path);
  TFileSource(const TFileSource&) = delete;
  TFileSource& operator=(const TFileSource&) = delete;

  // Reads up to `size` bytes into `buffer` and returns how many it read; 0
  // at the end of the file. Fails with "Cannot read MP file ...".
  std::size_t Read(char* buffer, std::size_t size);

  // The size of a regular file opened by its path, which can be read in
  // parts at once with ReadAt; nothing for a pipe, a device, a terminal or
  // the standard input.
  std::optional<uint64_t> RegularFileSize() const { return file_.RegularSize(); }

  // Reads up to `size` bytes from `offset` on, for a regular file, without
  // moving where Read goes on; 0 at the end of the file. Safe to call from
  // several threads at once. Fails with "Cannot read MP file ...".
  std::size_t ReadAt(uint64_t offset, char* buffer, std::size_t size) const;

 private:
  std::string path_;  // as given, for the messages
  TInputFile file_;
};

}  // namespace zavoduzad
