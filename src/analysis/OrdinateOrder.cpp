#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

#include "analysis/SubpopulationWalk.h"

namespace zavoduzad {

namespace {

// Replays the selection sort of the ordinate order in O(n log n): a tournament
// over the positions not yet placed whose winner is the one the sort's search
// picks, the leftmost smallest key, a NaN key losing to every number. It reads
// the caller's keys, which the sort exchanges, and so must be told of changes.
class TLeftmostMinimum {
 public:
  explicit TLeftmostMinimum(const std::vector<double>& keys) : keys_(keys) {
    while (leafCount_ < keys.size()) leafCount_ *= 2;
    nodes_.assign(2 * leafCount_, kNone);
    for (std::size_t position = 0; position < keys.size(); ++position) {
      nodes_[leafCount_ + position] = position;
    }
    for (std::size_t node = leafCount_ - 1; node >= 1; --node) Recompute(node);
  }

  std::size_t Winner() const { return nodes_[1]; }

  // Call after the key at `position` has changed.
  void Refresh(std::size_t position) { RecomputeAbove(leafCount_ + position); }

  // Takes a placed position out of the tournament.
  void Retire(std::size_t position) {
    nodes_[leafCount_ + position] = kNone;
    RecomputeAbove(leafCount_ + position);
  }

 private:
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

  // Whether `right` beats `left`, which lies before it; a tie keeps `left`.
  bool Beats(std::size_t right, std::size_t left) const {
    if (left == kNone) return true;
    if (right == kNone) return false;
    if (std::isnan(keys_[left])) return !std::isnan(keys_[right]);
    return keys_[right] < keys_[left];
  }

  void Recompute(std::size_t node) {
    const std::size_t left = nodes_[2 * node];
    const std::size_t right = nodes_[2 * node + 1];
    nodes_[node] = Beats(right, left) ? right : left;
  }

  void RecomputeAbove(std::size_t node) {
    for (node /= 2; node >= 1; node /= 2) Recompute(node);
  }

  const std::vector<double>& keys_;
  std::size_t leafCount_ = 1;
  std::vector<std::size_t> nodes_;
};

}  // namespace

std::vector<std::size_t> SortRanksOnOrdinate(std::vector<double> keys) {
  std::vector<std::size_t> ranks(keys.size());
  std::iota(ranks.begin(), ranks.end(), std::size_t{0});

  TLeftmostMinimum tournament(keys);
  for (std::size_t position = 0; position + 1 < keys.size(); ++position) {
    if (!std::isnan(keys[position])) {
      const std::size_t minimum = tournament.Winner();
      std::swap(keys[position], keys[minimum]);
      std::swap(ranks[position], ranks[minimum]);
      tournament.Refresh(minimum);
    }
    tournament.Retire(position);
  }
  return ranks;
}

}  // namespace zavoduzad
