#pragma once

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "model/TPoint.h"

namespace zavoduzad::fuzz {

// Stops the run with a report when a promise of the code does not hold:
// libFuzzer then keeps the input as a crash.
inline void Check(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "Broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

// Equal values, counting any two NaNs as equal.
inline bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
inline bool Same(const TPoint& a, const TPoint& b) { return Same(a.X, b.X) && Same(a.Y, b.Y); }

// A cheap hash of the input, to derive settings without taking bytes from
// the text itself (so that the seed files stay plain MP files).
inline unsigned long long HashOf(const unsigned char* data, std::size_t size) {
  unsigned long long hash = 1469598103934665603ull;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 1099511628211ull;
  return hash;
}

// A file of this fuzzing process whose name ends in `suffix`, removed at
// exit; each name is asked for once.
inline std::string ScratchFile(std::string_view suffix) {
  static std::vector<std::string> made;
  if (made.empty()) {
    std::atexit([] {
      for (const std::string& path : made) std::remove(path.c_str());
    });
  }
  made.push_back((std::filesystem::temp_directory_path() /
                  ("zavoduzad-fuzz-" + std::to_string(::getpid()) + std::string(suffix)))
                     .string());
  return made.back();
}

// The path of the input file of this process.
inline const std::string& InputPath() {
  static const std::string path = ScratchFile(".mp");
  return path;
}

// Writes `text` to the input file, rewritten for every input, and gives its
// path.
inline const std::string& WrittenInput(std::string_view text) {
  const std::string& path = InputPath();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  Check(static_cast<bool>(file.flush()), "cannot write the input file");
  return path;
}

}  // namespace zavoduzad::fuzz
