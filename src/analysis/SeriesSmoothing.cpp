/*
 * Smooths a series in two ways: the means of each full window of `window` values, or an
 * exponential blend of each value into the running result.
 */
#include <cstddef>
#include <string>

#include "analysis/TCentroidTools.h"
#include "analysis/TSlidingWindows.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

std::vector<double> TCentroidTools::MovingAverageSmoothing(const std::vector<double>& series,
                                                           int32_t window) {
  // A window longer than the series does not throw; Means returns an empty vector for it.
  if (window < 1) {
    throw TZavoduzadError("Moving average window must be at least 1, not " +
                          std::to_string(window));
  }
  return TSlidingWindows::Means(series, static_cast<std::size_t>(window));
}

std::vector<double> TCentroidTools::ExponentialSmoothing(const std::vector<double>& series,
                                                         double weight) {
  std::vector<double> smoothed;
  smoothed.reserve(series.size());
  for (double value : series) {
    // The first value passes through unchanged, and each later one moves the result by `weight` of
    // the gap. With 10, 20 and weight 0.5, the result is 10, 15.
    smoothed.push_back(smoothed.empty() ? value
                                        : smoothed.back() + (value - smoothed.back()) * weight);
  }
  return smoothed;
}

}  // namespace zavoduzad
