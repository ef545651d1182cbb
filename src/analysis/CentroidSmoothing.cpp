#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/TCentroidTools.h"
#include "analysis/TSlidingWindows.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

// A series by position: its years beside their X and Y values, so that each
// coordinate is smoothed as a series of doubles, as the areas are.
struct TCoordinateSeries {
  std::vector<int32_t> Years;
  std::vector<double> Xs;
  std::vector<double> Ys;
};

TCoordinateSeries SplitCoordinates(const TCentroids& series) {
  TCoordinateSeries split;
  split.Years.reserve(series.Size());
  split.Xs.reserve(series.Size());
  split.Ys.reserve(series.Size());
  for (const auto& [year, point] : series.Points()) {
    split.Years.push_back(year);
    split.Xs.push_back(point.X);
    split.Ys.push_back(point.Y);
  }
  return split;
}

// The points (xs[i], ys[i]), each stored under the year at position
// i + firstPosition.
TCentroids JoinCoordinates(const std::vector<int32_t>& years, std::size_t firstPosition,
                           const std::vector<double>& xs, const std::vector<double>& ys) {
  TCentroids joined;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    joined.SetCoords(years[firstPosition + i], {xs[i], ys[i]});
  }
  return joined;
}

void RequirePositiveWindow(int32_t window, const char* smoothing) {
  if (window < 1) {
    throw TZavoduzadError(std::string(smoothing) + " window must be at least 1, not " +
                          std::to_string(window));
  }
}

// One point per full window of `window` positions, from `ofWindows` applied
// to each coordinate, stored under the year at the window's centre.
template <typename OfWindows>
TCentroids SmoothByWindows(const TCentroids& series, int32_t window, OfWindows ofWindows) {
  const TCoordinateSeries split = SplitCoordinates(series);
  const auto length = static_cast<std::size_t>(window);
  return JoinCoordinates(split.Years, (length - 1) / 2, ofWindows(split.Xs, length),
                         ofWindows(split.Ys, length));
}

}  // namespace

TCentroids TCentroidTools::MedianSmoothing(const TCentroids& series, int32_t window) {
  RequirePositiveWindow(window, "Median smoothing");
  return SmoothByWindows(series, window, TSlidingWindows::LowerMedians);
}

TCentroids TCentroidTools::MovingAverage(const TCentroids& series, int32_t window) {
  RequirePositiveWindow(window, "Moving average");
  return SmoothByWindows(series, window, TSlidingWindows::Means);
}

TCentroids TCentroidTools::ExponentialSmoothing(const TCentroids& series, double alpha) {
  const TCoordinateSeries split = SplitCoordinates(series);
  return JoinCoordinates(split.Years, 0, ExponentialSmoothing(split.Xs, alpha),
                         ExponentialSmoothing(split.Ys, alpha));
}

}  // namespace zavoduzad
