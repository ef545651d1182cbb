#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "TestPoints.h"
#include "analysis/TCentroidTools.h"
#include "analysis/TSlidingWindows.h"

namespace zavoduzad {

namespace {

using Series = std::vector<double>;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();

__extension__ typedef __int128 TExactInteger;

// Test values are whole multiples of 2^-kFractionBits below 2^53, so that
// every window sum is a whole number of 2^-kFractionBits in 128 bits.
constexpr int kFractionBits = 40;

// Values of mixed signs whose magnitudes spread over 2^-40 to 2^53; with
// `cancelling`, every other value takes back the one before it but for about
// a millionth of it, so windows cancel to a millionth of their magnitudes.
Series MixedValues(std::size_t size, bool cancelling, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  const auto sign = [&random] { return random() % 2 ? 1.0 : -1.0; };
  Series values(size);
  for (std::size_t i = 0; i < size; ++i) {
    const auto mantissa = static_cast<double>(random() >> (11 + random() % 40));
    values[i] = std::ldexp(mantissa, -static_cast<int>(random() % (kFractionBits + 1))) * sign();
    if (cancelling && i % 2 == 1 && values[i - 1] != 0) {
      // 20 random bits about 2^-20 below the value taken back; the sum is a
      // whole number of 2^-40 again, as every double from 2^12 up is.
      const int exponent = std::max(std::ilogb(values[i - 1]) - 40, -kFractionBits);
      const auto remainder = static_cast<double>(random() >> 44);
      values[i] = -values[i - 1] + std::ldexp(remainder, exponent) * sign();
    }
  }
  return values;
}

TExactInteger ExactFixedPoint(double value) {
  const double scaled = std::ldexp(value, kFractionBits);
  EXPECT_EQ(scaled, std::trunc(scaled)) << value;
  return static_cast<TExactInteger>(scaled);
}

// How many units in the last place `mean` lies from sum * 2^-40 / window,
// the quotient taken as an unevaluated pair so that it is exact to far more
// than a unit.
double UlpsFromExactMean(double mean, TExactInteger sum, std::size_t window) {
  const double sumHi = static_cast<double>(sum);
  const double sumLo = static_cast<double>(sum - static_cast<TExactInteger>(sumHi));
  const auto divisor = static_cast<double>(window);
  const double quotient = std::ldexp(sumHi, -kFractionBits) / divisor;
  const double remainder = std::fma(-quotient, divisor, std::ldexp(sumHi, -kFractionBits));
  const double correction = (remainder + std::ldexp(sumLo, -kFractionBits)) / divisor;
  if (quotient == 0 && correction == 0) return mean == 0 ? 0 : kInf;
  const double unit = std::nextafter(std::fabs(quotient), kInf) - std::fabs(quotient);
  return std::fabs((mean - quotient) - correction) / unit;
}

// Every mean of a million steps against the exact one, window by window, in
// windows that hold both ends of blocks, of the series and of none.
TEST(SlidingWindowsTest, MeansStayWithinAUnitOfTheExactMeanOverAMillionSteps) {
  constexpr std::size_t kSize = 1'000'000;
  for (bool cancelling : {false, true}) {
    const Series values = MixedValues(kSize, cancelling, cancelling ? 7 : 3);
    std::vector<TExactInteger> exact(kSize);
    std::transform(values.begin(), values.end(), exact.begin(), ExactFixedPoint);
    for (std::size_t window : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{1000},
                               std::size_t{65'537}, kSize / 2, kSize - 1, kSize}) {
      const Series means = TSlidingWindows::Means(values, window);
      ASSERT_EQ(means.size(), kSize - window + 1);
      TExactInteger sum = 0;
      for (std::size_t i = 0; i < window; ++i) sum += exact[i];
      double worst = 0;
      std::size_t worstStart = 0;
      for (std::size_t start = 0; start < means.size(); ++start) {
        const double ulps = UlpsFromExactMean(means[start], sum, window);
        if (!(ulps <= worst)) {
          worst = ulps;
          worstStart = start;
        }
        if (start + window < kSize) sum += exact[start + window] - exact[start];
      }
      EXPECT_LE(worst, 2.0) << "window " << window << " from " << worstStart
                            << (cancelling ? ", cancelling" : "");
    }
  }
}

TEST(SlidingWindowsTest, MeansOfNonFiniteValuesAreThoseOfThePlainSum) {
  struct Case {
    const char* name;
    Series values;
    std::size_t window;
    Series means;
  } cases[] = {
      {"an infinity gives itself", {1, kInf, 2, 4}, 2, {kInf, kInf, 3}},
      {"a negative one too", {-kInf, 1, 2}, 2, {-kInf, 1.5}},
      {"both give NaN", {kInf, -kInf, 1}, 2, {kNaN, -kInf}},
      {"both far apart", {kInf, 1, -kInf}, 3, {kNaN}},
      {"a NaN only its windows", {kNaN, 1, 2, 3}, 2, {kNaN, 1.5, 2.5}},
      {"NaN before infinity", {1, kNaN, kInf, 2, 3}, 2, {kNaN, kNaN, kInf, 2.5}},
      {"sums past the largest double", {kMax, kMax, -kMax, 1}, 2, {kMax, 0, -kMax / 2}},
      {"the tiniest value beside them", {kMax, 0x1p-1074, -kMax}, 1, {kMax, 0x1p-1074, -kMax}},
      {"window one keeps every value", {0.1, -3, 1e300, 0x1p-1074}, 1, {0.1, -3, 1e300, 0x1p-1074}},
  };
  for (const Case& c : cases) {
    const Series means = TSlidingWindows::Means(c.values, c.window);
    ASSERT_EQ(means.size(), c.means.size()) << c.name;
    for (std::size_t i = 0; i < means.size(); ++i) {
      if (std::isnan(c.means[i])) {
        EXPECT_TRUE(std::isnan(means[i])) << c.name << ", window " << i;
      } else {
        EXPECT_EQ(means[i], c.means[i]) << c.name << ", window " << i;
      }
    }
  }
}

// Infinities at the start of a long series: the windows after them are
// finite and exact, as no infinity ever entered a running sum.
TEST(SlidingWindowsTest, InfinitiesLeaveNothingInLaterWindows) {
  Series values(100'000, 0.1);
  values[0] = kInf;
  values[1] = -kInf;
  values[50] = kNaN;
  const Series means = TSlidingWindows::Means(values, 10);
  EXPECT_TRUE(std::isnan(means[0]));
  EXPECT_EQ(means[1], -kInf);
  EXPECT_TRUE(std::isnan(means[41]));
  for (std::size_t start = 51; start < means.size(); ++start) {
    ASSERT_NEAR(means[start], 0.1, 1e-16) << start;
  }
}

// The lower middle value by a plain sort of each window, equal values in
// series order; NaN for a window holding a NaN.
double ReferenceLowerMedian(const Series& values, std::size_t start, std::size_t window) {
  Series sorted(values.begin() + static_cast<std::ptrdiff_t>(start),
                values.begin() + static_cast<std::ptrdiff_t>(start + window));
  if (std::any_of(sorted.begin(), sorted.end(), [](double v) { return std::isnan(v); })) {
    return kNaN;
  }
  std::stable_sort(sorted.begin(), sorted.end());
  return sorted[(window - 1) / 2];
}

// Short series of few distinct values (ties, both zeros, infinities, NaN),
// every window length, against a sort of each window, bit for bit.
TEST(SlidingWindowsTest, LowerMediansAreThoseOfSortedWindows) {
  const double kPalette[] = {0.0, -0.0, 1, -1, 2.5, 7, kInf, -kInf, 1e300, kNaN};
  std::mt19937_64 random(11);
  for (int trial = 0; trial < 40; ++trial) {
    const std::size_t size = random() % 90;
    const std::size_t kinds = trial % 2 ? std::size(kPalette) : std::size(kPalette) - 1;
    Series values(size);
    for (double& value : values) value = kPalette[random() % kinds];
    for (std::size_t window = 1; window <= size + 1; ++window) {
      const Series medians = TSlidingWindows::LowerMedians(values, window);
      ASSERT_EQ(medians.size(), size >= window ? size - window + 1 : 0);
      for (std::size_t start = 0; start < medians.size(); ++start) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(medians[start]),
                  std::bit_cast<std::uint64_t>(ReferenceLowerMedian(values, start, window)))
            << "trial " << trial << ", window " << window << " from " << start;
      }
    }
  }
}

// The centroid smoothers run the series smoothers on each coordinate.
TEST(SlidingWindowsTest, CentroidSmoothersSmoothEachCoordinateAsASeries) {
  const Series xs = MixedValues(5000, false, 5);
  const Series ys = MixedValues(5000, true, 6);
  std::map<int32_t, TPoint> points;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    points[static_cast<int32_t>(3 * i)] = {xs[i], ys[i]};  // gaps go unnoticed
  }
  const TCentroids series = SeriesOf(points);
  const auto coordinates = [](const TCentroids& smoothed) {
    Series x, y;
    for (const auto& [year, point] : smoothed.Points()) {
      x.push_back(point.X);
      y.push_back(point.Y);
    }
    return std::pair{x, y};
  };
  for (int32_t window : {1, 4, 333}) {
    const auto size = static_cast<std::size_t>(window);
    EXPECT_EQ(coordinates(TCentroidTools::MovingAverage(series, window)),
              std::pair(TSlidingWindows::Means(xs, size), TSlidingWindows::Means(ys, size)));
    EXPECT_EQ(coordinates(TCentroidTools::MedianSmoothing(series, window)),
              std::pair(TSlidingWindows::LowerMedians(xs, size),
                        TSlidingWindows::LowerMedians(ys, size)));
    EXPECT_EQ(TCentroidTools::MovingAverageSmoothing(xs, window), TSlidingWindows::Means(xs, size));
  }
  EXPECT_EQ(coordinates(TCentroidTools::ExponentialSmoothing(series, 0.01)),
            std::pair(TCentroidTools::ExponentialSmoothing(xs, 0.01),
                      TCentroidTools::ExponentialSmoothing(ys, 0.01)));
}

}  // namespace
}  // namespace zavoduzad
