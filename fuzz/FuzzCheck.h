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

// Writes `text` to the one file of this fuzzing process, rewritten for
// every input and removed at exit, and gives its path.
inline const std::string& WrittenInput(std::string_view text) {
  static const std::string path = [] {
    std::string made = (std::filesystem::temp_directory_path() /
                        ("zavoduzad-fuzz-input-" + std::to_string(::getpid()) + ".mp"))
                           .string();
    static std::string removed;
    removed = made;
    std::atexit([] { std::remove(removed.c_str()); });
    return made;
  }();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  Check(static_cast<bool>(file.flush()), "cannot write the input file");
  return path;
}

}  // namespace zavoduzad::fuzz
