#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/TPoint.h"

namespace zavoduzad {

// The smoothing of a sequence of points by position, whatever years they
// stand for: the one implementation behind the smoothing of a TCentroids
// (TCentroidTools) and of a TPointSeries (TRunTools).

// One point per full window of `window` positions, the window starting at
// position 0 first: points.size() - window + 1 points, none when the window is
// longer. The window belongs at its centre position, start + (window - 1) / 2.
// Both throw when the window is below 1.
//
// The per-coordinate median (the lower middle value for an even window); a
// window holding a NaN in X (or Y) gives NaN for that coordinate.
std::vector<TPoint> MedianOfWindows(const std::vector<TPoint>& points, int32_t window);
// The per-coordinate mean, in time that does not grow with the window
// (TSlidingWindows::Means).
std::vector<TPoint> MeanOfWindows(const std::vector<TPoint>& points, int32_t window);

// The centre position of a window from its start, where its point belongs.
inline std::size_t CentreOffset(int32_t window) { return static_cast<std::size_t>(window - 1) / 2; }

// The first point, then previous + (point - previous) * alpha for each
// following position; as many points as given.
std::vector<TPoint> ExponentialPoints(const std::vector<TPoint>& points, double alpha);

}  // namespace zavoduzad
