#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "analysis/TSlidingWindows.h"

namespace zavoduzad {

namespace {

// How many values of each rank a window holds, as a Fenwick tree, so that a
// value enters or leaves and the k-th smallest is found in O(log ranks).
class TRankCounts {
 public:
  void Reset(std::size_t ranks) { tree_.assign(ranks + 1, 0); }

  void Change(std::size_t rank, std::ptrdiff_t step) {
    for (std::size_t node = rank + 1; node < tree_.size(); node += node & (~node + 1)) {
      tree_[node] += step;
    }
  }

  // The rank of the value at index k (from 0) of the held values in order.
  // REQUIRES: more than k values are held.
  std::size_t FindNth(std::size_t k) const {
    std::size_t node = 0;
    auto remaining = static_cast<std::ptrdiff_t>(k);
    for (std::size_t step = std::bit_floor(tree_.size() - 1); step > 0; step >>= 1) {
      if (node + step < tree_.size() && tree_[node + step] <= remaining) {
        node += step;
        remaining -= tree_[node];
      }
    }
    return node;
  }

 private:
  std::vector<std::ptrdiff_t> tree_;
};

constexpr std::size_t kNoRank = std::numeric_limits<std::size_t>::max();

// Windows up to this long are sorted afresh, each in a small array: for the
// short windows that smoothing mostly asks for, that costs a few compares a
// value, where the ranks of the long windows cost a sort and a tree walk.
constexpr std::size_t kShortWindow = 16;

// The lower medians of short windows, the same as the long ones give: a
// stable sort of each window (equal values, such as 0 and -0, keep their
// order in the series), NaN for a window that holds a NaN.
std::vector<double> ShortWindowMedians(std::span<const double> values, std::size_t window) {
  const std::size_t count = values.size() - window + 1;
  const std::size_t middle = (window - 1) / 2;
  std::vector<double> medians(count);
  double sorted[kShortWindow];
  for (std::size_t start = 0; start < count; ++start) {
    bool hasNan = false;
    for (std::size_t i = 0; i < window; ++i) {
      const double value = values[start + i];
      hasNan = hasNan || std::isnan(value);
      std::size_t place = i;
      for (; place > 0 && value < sorted[place - 1]; --place) sorted[place] = sorted[place - 1];
      sorted[place] = value;
    }
    medians[start] = hasNan ? std::numeric_limits<double>::quiet_NaN() : sorted[middle];
  }
  return medians;
}

}  // namespace

// The windows that start in one block of `window` positions lie within that
// block and the next, so the values of the two blocks are ranked by one sort
// (value, then position: a strict order without NaN) and the windows slide
// over the ranks. Each block is sorted twice in all: O(n log window).
std::vector<double> TSlidingWindows::LowerMedians(std::span<const double> values,
                                                  std::size_t window) {
  if (window == 0 || window > values.size()) return {};
  if (window <= kShortWindow) return ShortWindowMedians(values, window);
  const std::size_t count = values.size() - window + 1;
  const std::size_t middle = (window - 1) / 2;
  std::vector<double> medians;
  medians.reserve(count);
  std::vector<std::pair<double, std::size_t>> ranked;
  std::vector<std::size_t> rankAt;  // by position from the block's start
  TRankCounts inWindow;
  std::size_t nansInWindow = 0;
  for (std::size_t i = 0; i < window; ++i) nansInWindow += std::isnan(values[i]) ? 1 : 0;

  for (std::size_t blockStart = 0; blockStart < count; blockStart += window) {
    const std::size_t spanEnd = std::min(blockStart + 2 * window, values.size());
    ranked.clear();
    for (std::size_t position = blockStart; position < spanEnd; ++position) {
      if (!std::isnan(values[position])) ranked.emplace_back(values[position], position);
    }
    std::sort(ranked.begin(), ranked.end());
    rankAt.assign(spanEnd - blockStart, kNoRank);
    for (std::size_t rank = 0; rank < ranked.size(); ++rank) {
      rankAt[ranked[rank].second - blockStart] = rank;
    }
    const auto change = [&](std::size_t position, std::ptrdiff_t step) {
      const std::size_t rank = rankAt[position - blockStart];
      if (rank != kNoRank) inWindow.Change(rank, step);
    };
    inWindow.Reset(ranked.size());
    for (std::size_t position = blockStart; position < blockStart + window; ++position) {
      change(position, 1);
    }
    const std::size_t blockEnd = std::min(blockStart + window, count);
    for (std::size_t start = blockStart; start < blockEnd; ++start) {
      if (start > 0) {
        nansInWindow -= std::isnan(values[start - 1]) ? 1 : 0;
        nansInWindow += std::isnan(values[start + window - 1]) ? 1 : 0;
      }
      if (start > blockStart) {
        change(start - 1, -1);
        change(start + window - 1, 1);
      }
      medians.push_back(nansInWindow > 0 ? std::numeric_limits<double>::quiet_NaN()
                                         : ranked[inWindow.FindNth(middle)].first);
    }
  }
  return medians;
}

}  // namespace zavoduzad
