#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "analysis/TSlidingWindows.h"

namespace zavoduzad {

namespace {

// Sums of values this much smaller cannot overflow, even 2^31 of them.
constexpr double kDownScale = 0x1p-64;

// A sum held as the unevaluated pair Hi + Lo. Each value is added with Knuth's
// error-free TwoSum and the rounding errors are summed apart, so a sum of m
// values is off by about (m * 2^-53)^2 of the sum of their magnitudes, where
// a plain sum is off by m * 2^-53 of it: hundreds of units in the last place
// for a window of a million values of mixed signs, against a fraction of one.
struct TPairSum {
  double Hi = 0;
  double Lo = 0;

  void Add(double value) {
    const double sum = Hi + value;
    const double valuePart = sum - Hi;
    Lo += (Hi - (sum - valuePart)) + (value - valuePart);
    Hi = sum;
  }
};

// (a + b) / divisor, rounding the pairs once into one double.
double MeanOf(const TPairSum& a, const TPairSum& b, double divisor) {
  const double hi = a.Hi + b.Hi;
  const double bPart = hi - a.Hi;
  const double lo = (a.Hi - (hi - bPart)) + (b.Hi - bPart) + (a.Lo + b.Lo);
  return (hi + lo) / divisor;
}

// The mean of every window with each finite value times `scale` and the
// non-finite values taken as 0. A window is the tail of one block of `window`
// positions plus the head of the next: the tails are summed backwards once
// per block and the heads forwards as the windows slide, so each sum covers
// at most `window` values and starts afresh at every block. Adding and
// subtracting the values as they enter and leave one running sum would be
// shorter, but its rounding errors pile up over the whole series.
std::vector<double> ScaledFiniteMeans(std::span<const double> values, std::size_t window,
                                      double scale) {
  const auto finitePart = [scale](double value) {
    return std::isfinite(value) ? value * scale : 0.0;
  };
  const double divisor = static_cast<double>(window);
  const std::size_t count = values.size() - window + 1;
  std::vector<double> means;
  means.reserve(count);
  std::vector<TPairSum> tails(window);
  for (std::size_t blockStart = 0; blockStart < count; blockStart += window) {
    TPairSum tail;
    for (std::size_t offset = window; offset-- > 0;) {
      tail.Add(finitePart(values[blockStart + offset]));
      tails[offset] = tail;
    }
    TPairSum head;
    const std::size_t blockEnd = std::min(blockStart + window, count);
    for (std::size_t start = blockStart; start < blockEnd; ++start) {
      if (start > blockStart) head.Add(finitePart(values[start + window - 1]));
      means.push_back(MeanOf(tails[start - blockStart], head, divisor));
    }
  }
  return means;
}

// The NaNs and infinities of each sign in a window. Whole counts, so they can
// be kept by adding and subtracting without error.
struct TNonFiniteCount {
  std::ptrdiff_t NaNs = 0;
  std::ptrdiff_t PositiveInfinities = 0;
  std::ptrdiff_t NegativeInfinities = 0;

  void Add(double value, std::ptrdiff_t step) {
    if (std::isnan(value)) {
      NaNs += step;
    } else if (std::isinf(value)) {
      (value > 0 ? PositiveInfinities : NegativeInfinities) += step;
    }
  }

  // What the plain sum of the window makes of its mean.
  double Apply(double finiteMean) const {
    if (NaNs > 0 || (PositiveInfinities > 0 && NegativeInfinities > 0)) {
      return std::numeric_limits<double>::quiet_NaN();
    }
    if (PositiveInfinities > 0) return std::numeric_limits<double>::infinity();
    if (NegativeInfinities > 0) return -std::numeric_limits<double>::infinity();
    return finiteMean;
  }
};

}  // namespace

std::vector<double> TSlidingWindows::Means(std::span<const double> values, std::size_t window) {
  if (window == 0 || window > values.size()) return {};
  std::vector<double> means = ScaledFiniteMeans(values, window, 1.0);
  // Finite values sum to a non-finite mean only by overflowing; those windows
  // are summed again from values scaled down, exactly by a power of two.
  if (!std::all_of(means.begin(), means.end(), [](double mean) { return std::isfinite(mean); })) {
    const std::vector<double> scaled = ScaledFiniteMeans(values, window, kDownScale);
    for (std::size_t i = 0; i < means.size(); ++i) {
      if (!std::isfinite(means[i])) means[i] = scaled[i] / kDownScale;
    }
  }
  TNonFiniteCount inWindow;
  for (std::size_t i = 0; i < window; ++i) inWindow.Add(values[i], 1);
  for (std::size_t start = 0; start < means.size(); ++start) {
    means[start] = inWindow.Apply(means[start]);
    inWindow.Add(values[start], -1);
    if (start + window < values.size()) inWindow.Add(values[start + window], 1);
  }
  return means;
}

}  // namespace zavoduzad
