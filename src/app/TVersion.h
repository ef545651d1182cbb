#pragma once

#include <string>

namespace zavoduzad {

// The version of the project, as both commands print it for --version.
class TVersion {
 public:
  TVersion() = delete;

  // The version number alone, for example "0.2.0".
  static const char* Number();

  // The line that `program`'s --version prints, without its line end:
  // "Zavoduzad-range 0.2.0". Each command names itself, as its usage line
  // does.
  static std::string Line(const std::string& program);
};

}  // namespace zavoduzad
