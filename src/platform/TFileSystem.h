#pragma once

#include <string>
#include <string_view>

namespace zavoduzad {

// Paths and the files they name, beyond reading one (TInputFile): where a
// path's last name begins, whether two paths name one file, and a file
// written whole or not at all. Paths are UTF-8 text. TFileSystemPosix.cpp
// holds the POSIX form and TFileSystemWindows.cpp the Windows form; the
// build takes one. Failures are std::system_error, as for TInputFile.
class TFileSystem {
 public:
  TFileSystem() = delete;

  // The characters after which a path's last name begins: '/', and on
  // Windows the backslash and a drive's ':' too.
#ifdef _WIN32
  static constexpr const char* kFolderEnds = "/\\:";
#else
  static constexpr const char* kFolderEnds = "/";
#endif

  // Whether `path` and `other` name one regular file, by any name: the same
  // file and not just the same text, so that "./run.mp", a link or, on
  // Windows, another case of the letters is found too. False when either is
  // missing.
  static bool SameRegularFile(const std::string& path, const std::string& other);

  // Whether `path` names the regular file that the standard input reads.
  static bool IsStandardInput(const std::string& path);

  // Writes `bytes` to `path` whole or not at all: into a new file in the
  // same folder, renamed over `path` once it is written and closed, so that
  // a failure (a full disk, a file-size limit) leaves the file that was at
  // `path` as it was, and no other file behind. A link at `path` is
  // followed: the file that it names is replaced and the link stays. A
  // device or a pipe (/dev/stdout, say) is written directly. A folder fails
  // with the reason "Is a directory".
  static void Replace(const std::string& path, std::string_view bytes);
};

}  // namespace zavoduzad
