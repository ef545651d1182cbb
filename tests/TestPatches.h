// The patch sets, runs and MP files of the tests, built in one place.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "io/TMPParser.h"
#include "io/TRunReader.h"
#include "model/TPatches.h"
#include "model/TRun.h"

namespace zavoduzad {

// A patch of a test table: its name, position and populations by year.
struct TTestPatch {
  std::string Name;
  double X = 0;
  double Y = 0;
  std::map<int32_t, double> Populations;
};

// The populations `values` under the years `first`, `first` + 1, ...
inline std::map<int32_t, double> YearsFrom(int32_t first, const std::vector<double>& values) {
  std::map<int32_t, double> populations;
  for (double value : values) populations[first++] = value;
  return populations;
}

inline TPatches PatchesOf(const std::vector<TTestPatch>& rows) {
  TPatches patches;
  for (const TTestPatch& row : rows) {
    TPatch patch(row.Name, "", row.X, row.Y);
    for (const auto& [year, population] : row.Populations) patch.SetYear(year, population);
    patches.AddPatch(std::move(patch));
  }
  return patches;
}

// The run and the patch set that the readers make of the MP file `text`.
inline TRun RunOf(const std::string& text, int32_t startYear,
                  TRun::TContent content = TRun::TContent::kPopulations) {
  std::istringstream stream(text);
  return TRunReader::Load(stream, startYear, content);
}

inline TPatches PatchesOfText(const std::string& text, int32_t startYear) {
  std::istringstream stream(text);
  return TMPParser::LoadMP(stream, startYear);
}

// Equal down to the last bit, so that both print the same text. Any NaN
// equals any NaN: its sign and payload, which depend on which operand of an
// addition the compiler puts first, print as the same empty cell.
inline bool SameBits(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// A random MP file with the awkward cases of real ones: names whose byte
// order is not the file order (a byte above 0x7f among them), repeated names,
// blocks in any order and repeated (so some patch may have none), shared
// rows and columns of a small grid or decimal coordinates, ties for the
// lowest point, and populations of every magnitude: -0, the edges of the
// compact forms, 0, negative values, nan and infinities.
inline std::string RandomMPFile(std::mt19937& random) {
  const int patchLines = 1 + static_cast<int>(random() % 30);
  const int steps = static_cast<int>(random() % 7);
  const bool onGrid = random() % 2 == 0;
  const int grid = 1 + static_cast<int>(random() % 6);
  std::uniform_real_distribution<double> coordinate(-1000, 1000);
  const char* const names[] = {"n", "N", "\xc3\xa9", "n1", "n10", "n2", "a"};
  std::string text = "Random file\n";
  for (int i = 0; i < patchLines; ++i) {
    text.append(names[random() % 7]).append(std::to_string(random() % 40)).append(",");
    if (onGrid) {
      text.append(std::to_string(random() % grid)).append(",");
      text.append(std::to_string(random() % grid));
    } else {
      text.append(std::to_string(coordinate(random))).append(",");
      text.append(std::to_string(coordinate(random) / 1000));
    }
    text.append(i == 0 ? ",1,h.KCH\n" : "\n");
  }
  text += "Migration\nPop. ALL\n";
  for (int t = 0; t < steps; ++t) text += "total\n";
  const char* const values[] = {"0",    "-0",     "5",     "12.5",  "-1",    "nan", "inf",
                                "-inf", "0.1",    "65535", "65536", "1e300", "3.3", "1e-7",
                                "7 8",  "0.3333", "1e16",  "-2.5",  "1e-45", "3e38"};
  for (int block = 0; block < patchLines; ++block) {  // at least as many as distinct names
    text.append("Pop. ").append(std::to_string(1 + random() % patchLines)).append("\n");
    for (int t = 0; t < steps; ++t) {
      text += (random() % 3 == 0) ? std::to_string(coordinate(random) + 1000)
                                  : std::string(values[random() % 20]);
      text += "\n";
    }
  }
  return text;
}

// A random MP file of `patches` patch lines and `steps` time steps, large
// enough that the work on it is split between threads, with what makes
// yearly results differ: patches on a small grid (ties for the lowest point,
// shared positions, whole rows on one line) or at decimal places, all on one
// line now and then, repeated names and blocks, patches without one; and
// populations mostly 0 or whole, with negative values, -0, NaN, infinities
// and values whose weighted sums overflow.
inline std::string RandomLongMPFile(std::mt19937& random, int patches, int steps) {
  const int layout = static_cast<int>(random() % 3);  // 0 grid, 1 decimal, 2 on one line
  const int grid = 2 + static_cast<int>(random() % 8);
  std::uniform_real_distribution<double> coordinate(-500, 500);
  std::string text = "Random long file\n";
  for (int i = 0; i < patches; ++i) {
    // About every seventh line repeats an earlier name: one patch, two lines.
    const int name = random() % 7 == 0 ? static_cast<int>(random() % (i + 1)) : i;
    text.append("p").append(std::to_string(name)).append(",");
    if (layout == 0) {
      text.append(std::to_string(random() % grid)).append(",");
      text.append(std::to_string(random() % grid));
    } else if (layout == 1) {
      text.append(std::to_string(coordinate(random))).append(",");
      text.append(std::to_string(coordinate(random)));
    } else {
      const long along = static_cast<long>(random() % 50);
      text.append(std::to_string(along)).append(",").append(std::to_string(3 * along - 7));
    }
    text.append(i == 0 ? ",1,h.KCH\n" : "\n");
  }
  text += "Migration\nPop. ALL\n";
  for (int t = 0; t < steps; ++t) text += "total\n";
  const char* const rare[] = {"-1", "-0", "nan", "inf", "-inf", "1e300", "0.5", "1e-300"};
  for (int block = 1; block <= patches; ++block) {
    // Now and then a block of another patch again, which leaves this patch
    // without populations.
    const int number = random() % 10 == 0 ? 1 + static_cast<int>(random() % patches) : block;
    // How often the patch is occupied, from never to always.
    const unsigned occupied = static_cast<unsigned>(random() % 11);
    text.append("Pop. ").append(std::to_string(number)).append("\n");
    for (int t = 0; t < steps; ++t) {
      const unsigned draw = static_cast<unsigned>(random() % 1000);
      if (draw < 3) {
        text += rare[random() % 8];
      } else if (draw % 10 < occupied) {
        text += std::to_string(1 + random() % 500);
      } else {
        text += "0";
      }
      text += "\n";
    }
  }
  return text;
}

}  // namespace zavoduzad
