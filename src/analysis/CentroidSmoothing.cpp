#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "analysis/TCentroidTools.h"
#include "model/TZavoduzadError.h"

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

void RequirePositiveWindow(int32_t window, const char* smoothing) {
  if (window < 1) {
    throw TZavoduzadError(std::string(smoothing) + " window must be at least 1, not " +
                          std::to_string(window));
  }
}

// One point per full window of `window` positions, from
// `pointOfWindow(points, start)`, stored under the year at the window's centre.
template <typename PointOfWindow>
TCentroids SmoothByWindows(const TCentroids& series, int32_t window, PointOfWindow pointOfWindow) {
  const TPositions positions = ToPositions(series);
  const std::size_t length = static_cast<std::size_t>(window);
  const std::size_t centreOffset = (length - 1) / 2;
  TCentroids smoothed;
  for (std::size_t start = 0; start + length <= positions.Points.size(); ++start) {
    smoothed.SetCoords(positions.Years[start + centreOffset],
                       pointOfWindow(positions.Points, start));
  }
  return smoothed;
}

// The value at index (size - 1) / 2 of `values` once sorted ascending; NaN
// when any value is NaN, since NaN has no place in an ascending order.
// Reorders `values`.
double LowerMedian(std::vector<double>& values) {
  if (std::any_of(values.begin(), values.end(), [](double v) { return std::isnan(v); })) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>((values.size() - 1) / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace

TCentroids TCentroidTools::MedianSmoothing(const TCentroids& series, int32_t window) {
  RequirePositiveWindow(window, "Median smoothing");
  const std::size_t length = static_cast<std::size_t>(window);
  // Scratch arrays filled afresh for every window, allocated once per call.
  std::vector<double> xs;
  std::vector<double> ys;
  auto medianOfWindow = [&](const std::vector<TPoint>& points, std::size_t start) {
    xs.clear();
    ys.clear();
    for (std::size_t i = start; i < start + length; ++i) {
      xs.push_back(points[i].X);
      ys.push_back(points[i].Y);
    }
    return TPoint{LowerMedian(xs), LowerMedian(ys)};
  };
  xs.reserve(std::min(length, series.Size()));
  ys.reserve(std::min(length, series.Size()));
  return SmoothByWindows(series, window, medianOfWindow);
}

TCentroids TCentroidTools::MovingAverage(const TCentroids& series, int32_t window) {
  RequirePositiveWindow(window, "Moving average");
  const std::size_t length = static_cast<std::size_t>(window);
  auto meanOfWindow = [length](const std::vector<TPoint>& points, std::size_t start) {
    // Each window is summed afresh, in position order.
    double sumX = 0;
    double sumY = 0;
    for (std::size_t i = start; i < start + length; ++i) {
      sumX += points[i].X;
      sumY += points[i].Y;
    }
    return TPoint{sumX / static_cast<double>(length), sumY / static_cast<double>(length)};
  };
  return SmoothByWindows(series, window, meanOfWindow);
}

TCentroids TCentroidTools::ExponentialSmoothing(const TCentroids& series, double alpha) {
  TCentroids smoothed;
  const auto& points = series.Points();
  if (points.empty()) return smoothed;
  auto entry = points.begin();
  TPoint previous = entry->second;
  smoothed.SetCoords(entry->first, previous);
  for (++entry; entry != points.end(); ++entry) {
    const TPoint& point = entry->second;
    previous = {previous.X + (point.X - previous.X) * alpha,
                previous.Y + (point.Y - previous.Y) * alpha};
    smoothed.SetCoords(entry->first, previous);
  }
  return smoothed;
}

}  // namespace zavoduzad
