/*
 * Implements the position-based point smoothers by splitting the points into X and Y series,
 * smoothing each with a scalar routine and zipping the results back together. The median and mean
 * smoothers first reject windows below 1 with a TZavoduzadError, then delegate to TSlidingWindows.
 * Exponential smoothing passes alpha straight to TCentroidTools::ExponentialSmoothing without any
 * check here.
 */
#include "analysis/PointWindows.h"

#include <cstddef>
#include <string>

#include "analysis/TCentroidTools.h"
#include "analysis/TSlidingWindows.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

// The name leads the message: a median window of 0 gives "Median smoothing window must be at least
// 1, not 0".
void RequirePositiveWindow(int32_t window, const char* smoothing) {
  if (window < 1) {
    throw TZavoduzadError(std::string(smoothing) + " window must be at least 1, not " +
                          std::to_string(window));
  }
}

// Each coordinate is smoothed as a series of doubles, as the yearly areas are:
// `ofWindows(values)` gives one value per window of the coordinate's values.
template <typename OfWindows>
std::vector<TPoint> ByCoordinate(const std::vector<TPoint>& points, OfWindows ofWindows) {
  std::vector<double> xs;
  std::vector<double> ys;
  xs.reserve(points.size());
  ys.reserve(points.size());
  for (const TPoint& point : points) {
    xs.push_back(point.X);
    ys.push_back(point.Y);
  }
  const std::vector<double> smoothedXs = ofWindows(xs);
  const std::vector<double> smoothedYs = ofWindows(ys);
  std::vector<TPoint> smoothed;
  smoothed.reserve(smoothedXs.size());
  // Pairs by the X result's length; both coordinates come from the same routine over equally long
  // inputs, so the Y result has the same count.
  for (std::size_t i = 0; i < smoothedXs.size(); ++i) {
    smoothed.push_back({smoothedXs[i], smoothedYs[i]});
  }
  return smoothed;
}

}  // namespace

std::vector<TPoint> MedianOfWindows(const std::vector<TPoint>& points, int32_t window) {
  RequirePositiveWindow(window, "Median smoothing");
  return ByCoordinate(points, [window](const std::vector<double>& values) {
    // The window was checked to be at least 1 above, so the cast to size_t keeps its value.
    return TSlidingWindows::LowerMedians(values, static_cast<std::size_t>(window));
  });
}

std::vector<TPoint> MeanOfWindows(const std::vector<TPoint>& points, int32_t window) {
  RequirePositiveWindow(window, "Moving average");
  return ByCoordinate(points, [window](const std::vector<double>& values) {
    return TSlidingWindows::Means(values, static_cast<std::size_t>(window));
  });
}

std::vector<TPoint> ExponentialPoints(const std::vector<TPoint>& points, double alpha) {
  return ByCoordinate(points, [alpha](const std::vector<double>& values) {
    return TCentroidTools::ExponentialSmoothing(values, alpha);
  });
}

}  // namespace zavoduzad
