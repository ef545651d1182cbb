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
  static std::vector<double> ExponentialSmoothing(const std::vector<double>& series, double weight);

  // ---- Population centroids -----------------------------------------------

  // The mean position of the patches occupied in `year` (population > 0):
  // the exact mean rounded once, for any finite coordinates. No occupied
  // patch gives 0 / 0: a NaN point.
  static TPoint Means(const TPatches& patches, int32_t year);

  // The population-weighted mean position of every patch that holds `year`,
  // whatever its sign. A zero total weight gives NaN (or infinite) coordinates.
  static TPoint WeightedMeans(const TPatches& patches, int32_t year);

  // The total population of `year` over the patches that hold it, in name
  // order; 0 when no patch holds it.
  static double SumPopulations(const TPatches& patches, int32_t year);

  // Means / WeightedMeans of every year of the year span (empty label). A year
  // with nothing to average gets its NaN point like any other year.
  static TCentroids Means(const TPatches& patches);
  static TCentroids WeightedMeans(const TPatches& patches);

  // ---- Subpopulations -----------------------------------------------------

  // Every patch name, ascending by X when `axis` is 'X' and by Y for any other
  // character (lower-case 'x' too). Ordered by selection sort: equal keys need
  // not keep their name order, and a NaN key is never taken as a minimum.
  static std::vector<std::string> SortOnOrdinate(const TPatches& patches, char axis);

  // The patches met walking `order` from its first (or, if !fromFirst, last)
  // name until their populations of `year` reach share * SumPopulations; each
  // is a shallow clone holding only `year`, the last one just the part that
  // completes the share. A share that gives no positive target gives an empty
  // set. Throws "Patch does not exist" when the walk reaches an unknown name.
  static TPatches GetSubpopulation(const TPatches& patches, const std::vector<std::string>& order,
                                   double share, int32_t year, bool fromFirst);

  // For every year of the span, WeightedMeans / Means of that year's
  // subpopulation along SortOnOrdinate(patches, axis) (empty label). An empty
  // subpopulation gives the NaN point of nothing to average.
  static TCentroids GetSubpopulationWeightedMeans(const TPatches& patches, double share, char axis,
                                                  bool fromFirst);
  static TCentroids GetSubpopulationMeans(const TPatches& patches, double share, char axis,
                                          bool fromFirst);

  // ---- Patch cleaning -----------------------------------------------------

  // Full clones of the patches holding a non-zero population (NaN and negative
  // values count) in `runLength` successive stored years; the set's Scale is
  // kept. A run length of 0 keeps every patch, a negative one keeps none.
  static TPatches CleanPatches(const TPatches& patches, int32_t runLength);

  // ---- Centroid series smoothing ------------------------------------------

  // Windows run over positions of the year list, so a gap in the years goes
  // unnoticed. Each window of `window` points gives one point, stored under
  // the year at its centre position start + (window - 1) / 2; a window longer
  // than the series gives an empty result. Both throw when the window is < 1.

  // The per-coordinate median (the lower middle value for an even window). A
  // window holding a NaN in X (or Y) gives NaN for that coordinate.
  static TCentroids MedianSmoothing(const TCentroids& series, int32_t window);

  // The per-coordinate mean; a NaN in a window makes that coordinate NaN.
  static TCentroids MovingAverage(const TCentroids& series, int32_t window);

  // The first point, then previous + (point - previous) * alpha for each
  // following position; exactly the years of the input. Any alpha is used.
  static TCentroids ExponentialSmoothing(const TCentroids& series, double alpha);

  // ---- Range coordinate shifts --------------------------------------------

  // Each year but the first: S(y) - S(y - 1), later minus earlier, per
  // coordinate. Throws "Year does not exist." at the first year after a gap.
  static TCentroids GetYearlyRangeCoordShifts(const TCentroids& series);

  // The years from position `basePosition` on: base point minus S(y), so the
  // base year gets (0, 0). Throws unless 0 <= basePosition < number of years
  // (so always for an empty series).
  static TCentroids GetRangeCoordShifts(const TCentroids& series, int32_t basePosition);

  // The years of `a`: a(y) - b(y). Throws "Year does not exist." when `b`
  // lacks a year of `a`.
  static TCentroids GetDiffs(const TCentroids& a, const TCentroids& b);

  // The years of `b` from position `firstPosition` on: a(i) - b(y), i being
  // the year of `b` at firstPosition - 1 (at 0 when firstPosition is 0).
  // Throws unless 0 <= firstPosition <= years of `b`, and "Year does not
  // exist." when `a` lacks year i (also when no year follows it).
  static TCentroids GetDiffInitial(const TCentroids& a, const TCentroids& b, int32_t firstPosition);

  // For each year of D = GetDiffInitial(a, b, firstPosition):
  // (| |D(y)| - |D(first)| | / |D(first)|) * 100 per coordinate. A zero first
  // difference gives infinite or NaN values in that coordinate.
  static TCentroids GetPropInitialRangeCoordShifts(const TCentroids& a, const TCentroids& b,
                                                   int32_t firstPosition);

  // For each year of T = GetYearlyRangeCoordShifts(b): (T(y) / D(y)) * 100
  // with D = GetDiffs(a, b), signed; a zero difference gives infinity or NaN.
  // Throws "Year does not exist." when `b` lacks a year of `a`, then when `b`
  // has a gap, then when `a` lacks a year of `b` after its first.
  static TCentroids GetPropYearlyRangeCoordShifts(const TCentroids& a, const TCentroids& b);
};

}  // namespace zavoduzad
