#pragma once

#include <string>

namespace zavoduzad {

// The version of the project, as both commands print it for --version.
class TVersion {
 public:
  TVersion() = delete;

  // The version number alone, for example "0.2.0".
  static const char* Number();

  // The line that --version prints, without its line end: "Zavoduzad 0.2.0".
  static std::string Line();
};

}  // namespace zavoduzad
