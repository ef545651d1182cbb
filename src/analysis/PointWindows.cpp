#include "analysis/PointWindows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

void RequirePositiveWindow(int32_t window, const char* smoothing) {
  if (window < 1) {
    throw TZavoduzadError(std::string(smoothing) + " window must be at least 1, not " +
                          std::to_string(window));
  }
}

// One point per full window of `window` positions, from
// `pointOfWindow(start)`.
template <typename PointOfWindow>
std::vector<TPoint> Windows(const std::vector<TPoint>& points, int32_t window,
                            PointOfWindow pointOfWindow) {
  const std::size_t length = static_cast<std::size_t>(window);
  std::vector<TPoint> smoothed;
  if (length > points.size()) return smoothed;
  smoothed.reserve(points.size() - length + 1);
  for (std::size_t start = 0; start + length <= points.size(); ++start) {
    smoothed.push_back(pointOfWindow(start));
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

std::vector<TPoint> MedianOfWindows(const std::vector<TPoint>& points, int32_t window) {
  RequirePositiveWindow(window, "Median smoothing");
  const std::size_t length = static_cast<std::size_t>(window);
  // Scratch arrays filled afresh for every window, allocated once per call.
  std::vector<double> xs;
  std::vector<double> ys;
  xs.reserve(std::min(length, points.size()));
  ys.reserve(std::min(length, points.size()));
  return Windows(points, window, [&](std::size_t start) {
    xs.clear();
    ys.clear();
    for (std::size_t i = start; i < start + length; ++i) {
      xs.push_back(points[i].X);
      ys.push_back(points[i].Y);
    }
    return TPoint{LowerMedian(xs), LowerMedian(ys)};
  });
}

std::vector<TPoint> MeanOfWindows(const std::vector<TPoint>& points, int32_t window) {
  RequirePositiveWindow(window, "Moving average");
  const std::size_t length = static_cast<std::size_t>(window);
  return Windows(points, window, [&](std::size_t start) {
    double sumX = 0;
    double sumY = 0;
    for (std::size_t i = start; i < start + length; ++i) {
      sumX += points[i].X;
      sumY += points[i].Y;
    }
    return TPoint{sumX / static_cast<double>(length), sumY / static_cast<double>(length)};
  });
}

std::vector<TPoint> ExponentialPoints(const std::vector<TPoint>& points, double alpha) {
  std::vector<TPoint> smoothed;
  smoothed.reserve(points.size());
  for (const TPoint& point : points) {
    if (smoothed.empty()) {
      smoothed.push_back(point);
      continue;
    }
    const TPoint previous = smoothed.back();
    smoothed.push_back(
        {previous.X + (point.X - previous.X) * alpha, previous.Y + (point.Y - previous.Y) * alpha});
  }
  return smoothed;
}

}  // namespace zavoduzad
