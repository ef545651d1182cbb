#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace zavoduzad {

// Statistics of every run of `window` consecutive values of a series, in time
// that does not grow with the window. Entry i of a result belongs to the
// window that starts at position i, so a series of n values gives
// n - window + 1 entries, none when the window is longer than the series.
// REQUIRES: window >= 1 (a window of 0 gives an empty result).
class TSlidingWindows {
 public:
  // The mean of each window, within about one unit in the last place of the
  // exactly rounded mean of its values, however long the series: no sum is
  // carried from window to window, so no error builds up along the series,
  // and each sum carries its own rounding errors along, so that it is off by
  // about window * 2^-106 of the sum of the magnitudes of its values (more
  // than a unit only where they cancel to below some 2^-40 of that sum).
  // Non-finite values give what the plain sum of the window gives: NaN when
  // the window holds a NaN, or both infinities; otherwise an infinity in the
  // window gives that infinity. Finite values too large to sum are scaled
  // rather than overflowing to infinity. O(n) time, O(window) extra memory.
  static std::vector<double> Means(std::span<const double> values, std::size_t window);

  // The lower middle value of each window (index (window - 1) / 2 once the
  // window is sorted ascending); NaN for a window that holds a NaN, since NaN
  // has no place in an ascending order. Of equal values (0 and -0), the one
  // earlier in the series sorts first. O(n log window) time, O(window) memory.
  static std::vector<double> LowerMedians(std::span<const double> values, std::size_t window);
};

}  // namespace zavoduzad
