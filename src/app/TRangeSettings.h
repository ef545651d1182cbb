#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/TParallelism.h"

namespace zavoduzad {

// What the Zavoduzad-range command line asks for.
struct TRangeSettings {
  // One --edge: the centroid of the share of each year's population at one
  // end of an axis.
  struct TEdge {
    double Share = 0;
    char Axis = 'X';        // 'X' or 'Y'
    bool FromLow = true;    // walk from the smallest coordinate ("low")
    std::string ShareText;  // the share in its shortest form, for the column names
  };

  // One --mcp-percent: the MCP of the share of each year's occupied patches
  // nearest to its centroid.
  struct TMcpPercent {
    double Percent = 100;
    std::string Text;  // the percent in its shortest form, for the column name
  };

  enum class TSmoothingMethod { kNone, kMedian, kMovingAverage, kExponential };

  std::string MPFile;
  int32_t StartYear = 0;
  std::string Delimiter = ",";
  std::optional<int32_t> CleanRunLength;
  std::vector<TEdge> Edges;
  TSmoothingMethod Smoothing = TSmoothingMethod::kNone;
  int32_t Window = 0;  // median and sma
  double Alpha = 0;    // exp
  bool Shifts = false;
  std::vector<TMcpPercent> McpPercents;
  std::optional<TParallelism>
      Threads;           // --threads N; ZAVODUZAD_THREADS or the machine decides without
  bool Wkt = false;      // --wkt: each year's MCP as Well-Known Text
  std::string SvgFile;   // --svg FILE: the picture of the range; empty for none
  bool Help = false;     // --help or -h: nothing else is read
  bool Version = false;  // --version: nothing else is read
};

}  // namespace zavoduzad
