#include <cstddef>
#include <string>

#include "analysis/TCentroidTools.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

std::vector<double> TCentroidTools::MovingAverageSmoothing(const std::vector<double>& series,
                                                           int32_t window) {
  if (window < 1) {
    throw TZavoduzadError("Moving average window must be at least 1, not " +
                          std::to_string(window));
  }
  const std::size_t w = static_cast<std::size_t>(window);
  std::vector<double> means;
  if (w > series.size()) return means;
  means.reserve(series.size() - w + 1);
  for (std::size_t start = 0; start + w <= series.size(); ++start) {
    // Each window is summed afresh, in position order, so that every mean is
    // exactly the sum of its own values divided by the window length.
    double sum = 0;
    for (std::size_t i = start; i < start + w; ++i) sum += series[i];
    means.push_back(sum / static_cast<double>(w));
  }
  return means;
}

std::vector<double> TCentroidTools::ExponentialSmoothing(const std::vector<double>& series,
                                                         double weight) {
  std::vector<double> smoothed;
  smoothed.reserve(series.size());
  for (double value : series) {
    smoothed.push_back(smoothed.empty() ? value
                                        : smoothed.back() + (value - smoothed.back()) * weight);
  }
  return smoothed;
}

}  // namespace zavoduzad
