#pragma once

#include <string>
#include <string_view>

namespace zavoduzad {

// A file that a command writes beside its table, such as the picture of the
// range, written through the platform's TFileSystem in the messages of the
// commands. Paths are UTF-8 text, as for TFileSource.
class TOutputFile {
 public:
  TOutputFile() = delete;

  // Whether `path` names the regular file that `inputPath` names ("-": the
  // file that the standard input reads), by any name: the same file and not
  // just the same text, so that "./run.mp", a link or, on Windows, another
  // case of the letters is found too. False when either is missing.
  static bool IsInput(const std::string& path, const std::string& inputPath);

  // Writes `bytes` to `path` whole or not at all, as TFileSystem::Replace
  // does. Fails with "Cannot write <what> \"path\": <reason>".
  static void Replace(const std::string& path, std::string_view bytes, const std::string& what);
};

}  // namespace zavoduzad
