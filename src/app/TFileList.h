#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zavoduzad {

// The paths of a list of MP files, as --files-from reads it: one path a
// line, for lists longer than a command line may be. A line is the path
// exactly, blanks included, but for a carriage return before its line end,
// which is dropped, so that a list written on Windows reads the same; an
// empty line names no file and is skipped, as is the missing line end of the
// last line.
class TFileList {
 public:
  TFileList() = delete;

  // The paths of the list at `path`, "-" reading the standard input. Fails
  // with "Cannot open file list ..." or "Cannot read file list ...", or when
  // a line holds a NUL byte, which no path can.
  static std::vector<std::string> Read(const std::string& path);

  // The paths of a list's text.
  static std::vector<std::string> Paths(std::string_view text);
};

}  // namespace zavoduzad
