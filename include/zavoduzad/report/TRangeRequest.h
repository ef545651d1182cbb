#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zavoduzad {

// What a yearly range table shows beside the columns that every table has
// (year, total_population, occupied_patches, mcp_area and the two
// centroids): each choice a value, which the front ends fill from their own
// words (command-line options, R arguments).
struct TRangeRequest {
  // The weighted centroid of the share `Share` of each year's population at
  // one end of an axis: columns edge_<Axis>_<low|high>_<share>_x and _y.
  struct TEdge {
    double Share = 0;
    char Axis = 'X';      // 'X' or 'Y'
    bool FromLow = true;  // walk from the smallest coordinate ("low")

    bool operator==(const TEdge&) const = default;
  };

  enum class TSmoothingMethod { kNone, kMedian, kMovingAverage, kExponential };

  // How the centroid columns are smoothed over the years: a running median
  // or mean of `Window` years, or exponential smoothing with weight `Alpha`.
  struct TSmoothing {
    TSmoothingMethod Method = TSmoothingMethod::kNone;
    int64_t Window = 0;  // kMedian and kMovingAverage
    double Alpha = 0;    // kExponential
  };

  // The year that the change columns compare every year with: `Year`, or
  // without one the table's first year with an occupied patch.
  struct TBaseline {
    std::optional<int64_t> Year;
  };

  // What is wrong with a request: the choice (named as the R arguments and
  // the request's own members name it: "clean", "edges", "smoothing",
  // "mcp_percent", "baseline", "occupied_above") and what is wrong with it.
  struct TProblem {
    std::string Choice;
    std::string Message;
  };

  // The rules that the values follow, as the end of a sentence that names
  // the value: "SHARE must be greater than 0 and at most 1". Each front end
  // names the value in its own words; the rules are these.
  static constexpr const char* kShareRule = "must be greater than 0 and at most 1";
  static constexpr const char* kPercentRule = "must be greater than 0 and at most 100";
  static constexpr const char* kWindowRule = "must be a whole number from 1 to 2147483647";
  static constexpr const char* kCleanRule = "must be a whole number from 0 to 2147483647";
  static constexpr const char* kBaselineRule =
      "must be a whole number from -2147483648 to 2147483647, or first";
  static constexpr const char* kOccupiedAboveRule = "must be a finite number of at least 0";

  static bool IsShare(double share) { return share > 0 && share <= 1; }
  static bool IsPercent(double percent) { return percent > 0 && percent <= 100; }
  static bool IsWindow(int64_t window) { return window >= 1 && window <= INT32_MAX; }
  static bool IsRunLength(int64_t runLength) { return runLength >= 0 && runLength <= INT32_MAX; }
  static bool IsBaselineYear(int64_t year) { return year >= INT32_MIN && year <= INT32_MAX; }
  static bool IsOccupiedAbove(double threshold) {
    return threshold >= 0 && threshold <= std::numeric_limits<double>::max();
  }

  // The first rule that the request breaks, in the order of the members
  // below, or nothing. An edge or a percent given twice breaks a rule too.
  std::optional<TProblem> FindProblem() const;

  // Fails with "<choice>: <message>" of the first problem.
  void Check() const;

  // The edge's part of its column names, "edge_Y_high_0.1".
  static std::string EdgeName(const TEdge& edge);

  // The edge in words, for a reader: "northern 10 % (Y high)", taking Y as
  // growing northwards and X eastwards, the share as a percent.
  static std::string EdgeWords(const TEdge& edge);

  // A share (0.1) as the percent that it stands for ("10"), in its shortest
  // form, without the last-bit noise of the product.
  static std::string PercentText(double share);

  // How the centroids are smoothed, in words ("running median of 3 years"),
  // or empty when they are not.
  std::string SmoothingWords() const;

  // The units of the table's lengths and areas: "km" and "km²" with Km,
  // else "coordinate units" and "square coordinate units".
  std::string LengthUnit() const;
  std::string AreaUnit() const;

  // A warning when every percent is at most 1: most likely a share (0.95)
  // meant as a percent (95), since edge shares run from 0 to 1. It begins
  // with what the front end calls the percents (`percentName`, "--mcp-percent
  // P") and says what the percents keep and what was probably meant. Empty
  // when there is no percent or one above 1.
  std::string PercentScaleWarning(const std::string& percentName) const;

  std::optional<int64_t>
      CleanRunLength;  // analyse only the patches occupied this many years in a row
  std::vector<TEdge> Edges;
  TSmoothing Smoothing;
  // shift_x/_y, _distance, _bearing and drift_ the same, of the weighted centroid
  bool Shifts = false;
  std::vector<double> McpPercents;  // mcp_area_<percent>
  bool Wkt = false;                 // mcp_wkt: each year's MCP as Well-Known Text
  bool Ellipse = false;  // ellipse_major, _minor, _bearing, _area (and with Wkt, ellipse_wkt)
  // Every position multiplied by the file's scale (the km of one coordinate
  // cell, from its scale line): lengths in km, areas in km². A file without
  // a scale line refuses it.
  bool Km = false;
  // patches_gained, _lost and _kept, occupied_change_percent,
  // mcp_overlap_area and mcp_jaccard against the baseline year.
  std::optional<TBaseline> Baseline;
  // A patch counts as occupied when its population is above this (0: above
  // 0), in every measure that counts or encloses occupied patches; the
  // weighted measures keep every population as its weight.
  double OccupiedAbove = 0;
};

}  // namespace zavoduzad
