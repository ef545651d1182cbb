#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/TCentroidTools.h"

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

// The name ranks (positions in name order) of the patches, ordered as the
// selection sort on the chosen coordinate orders them: for each position in
// turn, the leftmost strictly smallest key of the rest is exchanged into it.
// A NaN key is never taken as a minimum, so one at the position stays there.
std::vector<std::size_t> SortRanksOnOrdinate(const TPatches& patches, char axis) {
  std::vector<double> keys;
  keys.reserve(patches.Size());
  for (const auto& [name, patch] : patches.Patches()) {
    keys.push_back(axis == 'X' ? patch.Coordinates().X : patch.Coordinates().Y);
  }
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

// A patch taken into a subpopulation: where it stands (its index in the
// walked order, or its name rank) and the population it brings, its whole
// population or the part that completes the share.
struct TMember {
  std::size_t Index;
  double Population;
};

// Walks `count` patches by index from the first or the last, taking those
// whose `populationAt(index)` is known (they hold the year) until their
// populations reach `target`. A target that is not positive (or NaN) takes
// none.
template <typename PopulationAt>
std::vector<TMember> WalkSubpopulation(std::size_t count, PopulationAt populationAt, double target,
                                       bool fromFirst) {
  std::vector<TMember> members;
  if (!(target > 0)) return members;
  double runningTotal = 0;
  for (std::size_t step = 0; step < count && target > runningTotal; ++step) {
    const std::size_t index = fromFirst ? step : count - 1 - step;
    const std::optional<double> population = populationAt(index);
    if (!population) continue;
    const double newTotal = runningTotal + *population;
    members.push_back({index, newTotal > target ? target - runningTotal : *population});
    runningTotal = newTotal;
  }
  return members;
}

// Reads the populations of year after year, the years asked in ascending
// order: each patch's years are passed over once in all, instead of being
// searched again every year.
class TAscendingYearReader {
 public:
  explicit TAscendingYearReader(const std::vector<const TPatch*>& patches)
      : patches_(patches), next_(patches.size(), 0) {}

  std::optional<double> PopulationOf(std::size_t patch, int32_t year) {
    const std::vector<TYearPopulation>& entries = patches_[patch]->Populations();
    std::size_t& next = next_[patch];
    while (next < entries.size() && entries[next].Year < year) ++next;
    if (next < entries.size() && entries[next].Year == year) return entries[next].Population;
    return std::nullopt;
  }

 private:
  const std::vector<const TPatch*>& patches_;
  std::vector<std::size_t> next_;
};

// The total population of every year of `years` (the span), added in name
// order as SumPopulations adds it.
std::vector<double> TotalsPerYear(const TPatches& patches, const std::vector<int32_t>& years) {
  std::vector<double> totals(years.size(), 0.0);
  if (years.empty()) return totals;  // no patch holds a year
  for (const auto& [name, patch] : patches.Patches()) {
    for (const TYearPopulation& entry : patch.Populations()) {
      totals[static_cast<std::size_t>(int64_t{entry.Year} - years.front())] += entry.Population;
    }
  }
  return totals;
}

// The two centroids of a subpopulation from its members in name rank order:
// the same sums, in the same order, as WeightedMeans and Means of the
// subpopulation set.
TPoint WeightedCentroid(const std::vector<TMember>& membersByRank,
                        const std::vector<const TPatch*>& patchByRank) {
  double weightedX = 0;
  double weightedY = 0;
  double weight = 0;
  for (const TMember& member : membersByRank) {
    const TPoint& at = patchByRank[member.Index]->Coordinates();
    weightedX += at.X * member.Population;
    weightedY += at.Y * member.Population;
    weight += member.Population;
  }
  return {weightedX / weight, weightedY / weight};
}

TPoint UnweightedCentroid(const std::vector<TMember>& membersByRank,
                          const std::vector<const TPatch*>& patchByRank) {
  double sumX = 0;
  double sumY = 0;
  int32_t count = 0;
  for (const TMember& member : membersByRank) {
    if (!(member.Population > 0)) continue;
    const TPoint& at = patchByRank[member.Index]->Coordinates();
    sumX += at.X;
    sumY += at.Y;
    ++count;
  }
  return {sumX / static_cast<double>(count), sumY / static_cast<double>(count)};
}

using TMembersCentroid = TPoint (*)(const std::vector<TMember>&, const std::vector<const TPatch*>&);

// The centroid of every year's subpopulation along the ordinate order. Works
// on the members of each year rather than on cloned patch sets; ordering the
// members by name rank sums them in the order the subpopulation set would.
TCentroids SubpopulationCentroids(const TPatches& patches, double share, char axis, bool fromFirst,
                                  TMembersCentroid centroidOf) {
  std::vector<const TPatch*> patchByRank;
  patchByRank.reserve(patches.Size());
  for (const auto& [name, patch] : patches.Patches()) patchByRank.push_back(&patch);
  const std::vector<std::size_t> rankAt = SortRanksOnOrdinate(patches, axis);
  const std::vector<int32_t> years = TCentroidTools::MakeYearList(patches);
  const std::vector<double> totals = TotalsPerYear(patches, years);
  TAscendingYearReader reader(patchByRank);

  TCentroids centroids;
  for (std::size_t i = 0; i < years.size(); ++i) {
    auto populationAt = [&](std::size_t index) {
      return reader.PopulationOf(rankAt[index], years[i]);
    };
    std::vector<TMember> members =
        WalkSubpopulation(rankAt.size(), populationAt, totals[i] * share, fromFirst);
    for (TMember& member : members) member.Index = rankAt[member.Index];
    std::sort(members.begin(), members.end(),
              [](const TMember& a, const TMember& b) { return a.Index < b.Index; });
    centroids.SetCoords(years[i], centroidOf(members, patchByRank));
  }
  return centroids;
}

}  // namespace

std::vector<std::string> TCentroidTools::SortOnOrdinate(const TPatches& patches, char axis) {
  std::vector<const std::string*> nameByRank;
  nameByRank.reserve(patches.Size());
  for (const auto& [name, patch] : patches.Patches()) nameByRank.push_back(&name);
  std::vector<std::string> names;
  names.reserve(patches.Size());
  for (std::size_t rank : SortRanksOnOrdinate(patches, axis)) names.push_back(*nameByRank[rank]);
  return names;
}

TPatches TCentroidTools::GetSubpopulation(const TPatches& patches,
                                          const std::vector<std::string>& order, double share,
                                          int32_t year, bool fromFirst) {
  const double target = SumPopulations(patches, year) * share;
  auto populationAt = [&](std::size_t index) -> std::optional<double> {
    const TPatch& patch = patches.GetPatch(order[index]);
    if (!patch.HasYear(year)) return std::nullopt;
    return patch.GetYear(year);
  };
  TPatches subpopulation;
  for (const TMember& member : WalkSubpopulation(order.size(), populationAt, target, fromFirst)) {
    TPatch clone = patches.GetPatch(order[member.Index]).ShallowClone();
    clone.SetYear(year, member.Population);
    subpopulation.AddPatch(std::move(clone));
  }
  return subpopulation;
}

TCentroids TCentroidTools::GetSubpopulationWeightedMeans(const TPatches& patches, double share,
                                                         char axis, bool fromFirst) {
  return SubpopulationCentroids(patches, share, axis, fromFirst, &WeightedCentroid);
}

TCentroids TCentroidTools::GetSubpopulationMeans(const TPatches& patches, double share, char axis,
                                                 bool fromFirst) {
  return SubpopulationCentroids(patches, share, axis, fromFirst, &UnweightedCentroid);
}

}  // namespace zavoduzad
