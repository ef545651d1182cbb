/*
 * Derives coordinate shifts from year-keyed TCentroids: year-on-year moves, moves from a base
 * entry, and differences between two series. The percentage methods build on the others:
 * GetPropInitialRangeCoordShifts on GetDiffInitial, and GetPropYearlyRangeCoordShifts on GetDiffs
 * and GetYearlyRangeCoordShifts. Positions out of range raise TZavoduzadError.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/TCentroidTools.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

TPoint Minus(const TPoint& a, const TPoint& b) { return {a.X - b.X, a.Y - b.Y}; }

// (|(|value| - first)| / first) * 100, `first` being a magnitude.
double PercentFromFirst(double value, double first) {
  // A first magnitude of 0 makes the result infinite, or NaN when |value| is 0 as well.
  return (std::abs(std::abs(value) - first) / first) * 100;
}

void RequirePosition(int32_t position, std::size_t limit, const char* what) {
  // Both ends are allowed: with limit 4, positions 0 to 4 pass, while -1 and 5 throw.
  if (position < 0 || static_cast<std::size_t>(position) > limit) {
    throw TZavoduzadError(std::string(what) + " " + std::to_string(position) +
                          " is outside the positions 0 to " + std::to_string(limit));
  }
}

}  // namespace

TCentroids TCentroidTools::GetYearlyRangeCoordShifts(const TCentroids& series) {
  TCentroids shifts;
  const auto& points = series.Points();
  if (points.empty()) return shifts;
  for (auto entry = std::next(points.begin()); entry != points.end(); ++entry) {
    // The calendar year before, not the previous entry: a gap fails here.
    shifts.SetCoords(entry->first, Minus(entry->second, series.GetCoords(entry->first - 1)));
  }
  return shifts;
}

TCentroids TCentroidTools::GetRangeCoordShifts(const TCentroids& series, int32_t basePosition) {
  // This check comes before RequirePosition because Size() - 1 on an empty series would wrap to
  // the largest size_t and let any position pass.
  if (series.Size() == 0) {
    throw TZavoduzadError("Base position " + std::to_string(basePosition) +
                          " given for a series without years");
  }
  RequirePosition(basePosition, series.Size() - 1, "Base position");
  const auto baseEntry = std::next(series.Points().begin(), basePosition);
  const TPoint base = baseEntry->second;
  TCentroids shifts;
  for (auto entry = baseEntry; entry != series.Points().end(); ++entry) {
    // Each result is base minus entry, so the base year itself gets (0, 0), and a later X that is
    // 3 above the base gives -3.
    shifts.SetCoords(entry->first, Minus(base, entry->second));
  }
  return shifts;
}

TCentroids TCentroidTools::GetDiffs(const TCentroids& a, const TCentroids& b) {
  TCentroids diffs;
  for (const auto& [year, point] : a.Points())
    diffs.SetCoords(year, Minus(point, b.GetCoords(year)));
  return diffs;
}

TCentroids TCentroidTools::GetDiffInitial(const TCentroids& a, const TCentroids& b,
                                          int32_t firstPosition) {
  RequirePosition(firstPosition, b.Size(), "First position");
  TCentroids diffs;
  const std::vector<int32_t> years = b.GetYearList();
  if (years.empty()) return diffs;
  // With years 2000, 2001 and 2002, firstPosition 2 gives only a(2001) - b(2002), and
  // firstPosition 0 takes a(2000) for all three years. A position equal to b.Size() still reads
  // the last year but yields nothing.
  const std::size_t first = static_cast<std::size_t>(firstPosition);
  // Fetched before any year is processed, so a missing initial year fails
  // even when no year follows it.
  const TPoint initial = a.GetCoords(years[first == 0 ? 0 : first - 1]);
  for (std::size_t i = first; i < years.size(); ++i) {
    diffs.SetCoords(years[i], Minus(initial, b.GetCoords(years[i])));
  }
  return diffs;
}

TCentroids TCentroidTools::GetPropInitialRangeCoordShifts(const TCentroids& a, const TCentroids& b,
                                                          int32_t firstPosition) {
  const TCentroids diffs = GetDiffInitial(a, b, firstPosition);
  TCentroids percents;
  if (diffs.Size() == 0) return percents;
  // The earliest year's diff is the reference, so that year's own percentages are 0. With a first
  // X of -4, a later X of 6 gives |6 - 4| / 4 * 100 = 50.
  const TPoint& firstDiff = diffs.Points().begin()->second;
  const double firstX = std::abs(firstDiff.X);
  const double firstY = std::abs(firstDiff.Y);
  for (const auto& [year, diff] : diffs.Points()) {
    percents.SetCoords(year, {PercentFromFirst(diff.X, firstX), PercentFromFirst(diff.Y, firstY)});
  }
  return percents;
}

TCentroids TCentroidTools::GetPropYearlyRangeCoordShifts(const TCentroids& a, const TCentroids& b) {
  const TCentroids diffs = GetDiffs(a, b);
  const TCentroids shifts = GetYearlyRangeCoordShifts(b);
  TCentroids percents;
  // Only years from b's second entry on have shifts, and each must also be a year of a. A shift X
  // of 2 over a diff X of 8 gives 25, with signs kept.
  for (const auto& [year, shift] : shifts.Points()) {
    const TPoint diff = diffs.GetCoords(year);
    percents.SetCoords(year, {(shift.X / diff.X) * 100, (shift.Y / diff.Y) * 100});
  }
  return percents;
}

}  // namespace zavoduzad
