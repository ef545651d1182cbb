#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/TCentroids.h"
#include "model/TPatches.h"
#include "model/TPoint.h"

namespace zavoduzad {

// Stateless range-dynamics analyses. Every operation only reads its arguments
// and returns a new result; every yearly analysis of a patch set gives one
// result per year of the set's year span, in ascending year order.
class TCentroidTools {
 public:
  TCentroidTools() = delete;

  // ---- Year span and occupied points -------------------------------------

  // The years from the smallest FirstYear to the largest LastYear of the
  // patches that hold years, one after the other. Patches without years take
  // no part; a set without patches, or without years, gives an empty list.
  static std::vector<int32_t> MakeYearList(const TPatches& patches);

  // The positions of the patches occupied in `year` (population > 0; 0, a
  // negative value and NaN mean not occupied), in name order.
  static std::vector<TPoint> GetNonzeroPoints(const TPatches& patches, int32_t year);

  // ---- Yearly MCP areas ---------------------------------------------------

  // The area of the minimum convex polygon around the patches occupied in
  // `year`. No occupied patch, one, or occupied patches on one line give 0.
  static double Hullroll(const TPatches& patches, int32_t year);

  // Hullroll of every year of the year span, in year order. Equal to calling
  // Hullroll year by year, but sorts the patches once instead of once a year.
  static std::vector<double> Zavoduzad(const TPatches& patches);

  // ---- Series smoothing ---------------------------------------------------

  // The mean of every window of `window` consecutive values, in order:
  // n - window + 1 entries, none when the window is longer than the series.
  // Throws when the window is below 1.
  static std::vector<double> MovingAverageSmoothing(const std::vector<double>& series,
                                                    int32_t window);

  // Exponential smoothing: entry 0 is the first value, entry i is
  // entry(i-1) + (value(i) - entry(i-1)) * weight. Any weight is used as given.
  static std::vector<double> ExponentialSmoothing(const std::vector<double>& series,
                                                  double weight);
};

}  // namespace zavoduzad
