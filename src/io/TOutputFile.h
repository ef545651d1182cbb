#pragma once

#include <string>
#include <string_view>

namespace zavoduzad {

// A file that a command writes beside its table, such as the picture of the
// range: the commands' only contact with the operating system for writing.
// TOutputFile.cpp holds its POSIX form and TOutputFileWindows.cpp its
// Windows form, and the build takes one of them. Paths are UTF-8 text, as
// for TFileSource.
class TOutputFile {
 public:
  TOutputFile() = delete;

  // Whether `path` names the regular file that `inputPath` names ("-": the
  // file that the standard input reads), by any name: the same file and not
  // just the same text, so that "./run.mp", a link or, on Windows, another
  // case of the letters is found too. False when either is missing.
  static bool IsInput(const std::string& path, const std::string& inputPath);

  // Writes `bytes` to `path` whole or not at all: into a new file in the
  // same folder, renamed over `path` once it is written and closed, so that
  // a failure (a full disk, a file-size limit) leaves the file that was at
  // `path` as it was, and no other file behind. A link at `path` is
  // followed: the file that it names is replaced and the link stays. A
  // device or a pipe (/dev/stdout, say) is written directly. Fails with
  // "Cannot write <what> \"path\": <reason>".
  static void Replace(const std::string& path, std::string_view bytes, const std::string& what);
};

}  // namespace zavoduzad
