#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "analysis/PointWindows.h"
#include "analysis/TRunTools.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A series over the years of `series`, every point NaN.
TPointSeries MissingOver(const TPointSeries& series) {
  return {series.FirstYear, std::vector<TPoint>(series.Size(), TPoint{kNaN, kNaN})};
}

// `smoothed[i]` at position i + offset of a series over the years of `series`.
TPointSeries AtPositions(const std::vector<TPoint>& smoothed, const TPointSeries& series,
                         std::size_t offset) {
  TPointSeries placed = MissingOver(series);
  for (std::size_t i = 0; i < smoothed.size(); ++i) placed.Points[i + offset] = smoothed[i];
  return placed;
}

TPoint Difference(const TPoint& a, const TPoint& b) { return {a.X - b.X, a.Y - b.Y}; }

}  // namespace

TPointSeries TRunTools::MedianSmoothing(const TPointSeries& series, int32_t window) {
  return AtPositions(MedianOfWindows(series.Points, window), series, CentreOffset(window));
}

TPointSeries TRunTools::MovingAverage(const TPointSeries& series, int32_t window) {
  return AtPositions(MeanOfWindows(series.Points, window), series, CentreOffset(window));
}

TPointSeries TRunTools::ExponentialSmoothing(const TPointSeries& series, double alpha) {
  return {series.FirstYear, ExponentialPoints(series.Points, alpha)};
}

TPointSeries TRunTools::YearlyShifts(const TPointSeries& series) {
  TPointSeries shifts = MissingOver(series);
  for (std::size_t i = 1; i < series.Size(); ++i) {
    shifts.Points[i] = Difference(series.Points[i], series.Points[i - 1]);
  }
  return shifts;
}

TPointSeries TRunTools::RangeCoordShifts(const TPointSeries& series, int32_t basePosition) {
  if (basePosition < 0 || static_cast<std::size_t>(basePosition) >= series.Size()) {
    throw TZavoduzadError("Base position " + std::to_string(basePosition) +
                          " is outside a series of " + std::to_string(series.Size()) + " years");
  }
  TPointSeries shifts = MissingOver(series);
  const TPoint base = series.Points[static_cast<std::size_t>(basePosition)];
  for (std::size_t i = static_cast<std::size_t>(basePosition); i < series.Size(); ++i) {
    shifts.Points[i] = Difference(base, series.Points[i]);
  }
  return shifts;
}

}  // namespace zavoduzad
