/*
 * Smooths a TCentroids series by position rather than by year. Each method flattens the series
 * into parallel vectors of years and points (ToPositions), in the order Points() yields them. It
 * runs the shared position-based smoother on the points, then files each result back under a year
 * (AtYears). Windowed smoothers return fewer points than they are given, so their results are
 * shifted by CentreOffset. Exponential smoothing returns one point per position, so its offset is
 * 0.
 */
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/PointWindows.h"
#include "analysis/TCentroidTools.h"

namespace zavoduzad {

namespace {

// The points of a series by position, beside their years.
struct TPositions {
  std::vector<int32_t> Years;
  std::vector<TPoint> Points;
};

TPositions ToPositions(const TCentroids& series) {
  TPositions positions;
  positions.Years.reserve(series.Size());
  positions.Points.reserve(series.Size());
  for (const auto& [year, point] : series.Points()) {
    positions.Years.push_back(year);
    positions.Points.push_back(point);
  }
  return positions;
}

// `smoothed[i]` under the year at position i + offset of the series.
TCentroids AtYears(const std::vector<TPoint>& smoothed, const TPositions& positions,
                   std::size_t offset) {
  TCentroids series;
  for (std::size_t i = 0; i < smoothed.size(); ++i) {
    // With window 5 over 10 years, six smoothed points land at positions 2 to 7, and the first two
    // and last two years get no entry.
    series.SetCoords(positions.Years[i + offset], smoothed[i]);
  }
  return series;
}

}  // namespace

TCentroids TCentroidTools::MedianSmoothing(const TCentroids& series, int32_t window) {
  const TPositions positions = ToPositions(series);
  return AtYears(MedianOfWindows(positions.Points, window), positions, CentreOffset(window));
}

TCentroids TCentroidTools::MovingAverage(const TCentroids& series, int32_t window) {
  const TPositions positions = ToPositions(series);
  return AtYears(MeanOfWindows(positions.Points, window), positions, CentreOffset(window));
}

TCentroids TCentroidTools::ExponentialSmoothing(const TCentroids& series, double alpha) {
  const TPositions positions = ToPositions(series);
  return AtYears(ExponentialPoints(positions.Points, alpha), positions, 0);
}

}  // namespace zavoduzad
