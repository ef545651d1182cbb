#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/ScaledCentroid.h"
#include "analysis/TCentroidSums.h"
#include "model/TPoint.h"

namespace zavoduzad {

// The positions 0 ... keys.size() - 1 (name ranks, when the keys are the
// coordinates of the patches in name order) ordered as the selection sort of
// TCentroidTools::SortOnOrdinate orders them: for each position in turn, the
// leftmost strictly smallest key of the rest is exchanged into it, and a NaN
// key is never taken as a minimum. Runs in O(n log n).
std::vector<std::size_t> SortRanksOnOrdinate(std::vector<double> keys);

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
// none. Fills `members`.
template <typename PopulationAt>
void WalkSubpopulation(std::size_t count, PopulationAt populationAt, double target, bool fromFirst,
                       std::vector<TMember>& members) {
  members.clear();
  if (!(target > 0)) return;
  double runningTotal = 0;
  for (std::size_t step = 0; step < count && target > runningTotal; ++step) {
    const std::size_t index = fromFirst ? step : count - 1 - step;
    const std::optional<double> population = populationAt(index);
    if (!population) continue;
    const double newTotal = runningTotal + *population;
    members.push_back({index, newTotal > target ? target - runningTotal : *population});
    runningTotal = newTotal;
  }
}

// Working memory of the subpopulation centroids, kept from one year to the
// next so that a year costs no allocation.
struct TWalkScratch {
  std::vector<TMember> Members;
  std::vector<uint64_t> RankBits;        // one bit per name rank: a member
  std::vector<double> PopulationOfRank;  // the population a member brings, by rank
};

// Puts `members`, whose Index is a name rank below `ranks` (each at most
// once), in ascending rank order: through one bit per rank, in time linear
// in the members and ranks / 64, where a sort of many members costs more.
inline void OrderByRank(std::size_t ranks, TWalkScratch& scratch) {
  std::vector<TMember>& members = scratch.Members;
  scratch.RankBits.assign((ranks + 63) / 64, 0);
  scratch.PopulationOfRank.resize(ranks);
  for (const TMember& member : members) {
    scratch.RankBits[member.Index / 64] |= uint64_t{1} << (member.Index % 64);
    scratch.PopulationOfRank[member.Index] = member.Population;
  }
  members.clear();
  for (std::size_t w = 0; w < scratch.RankBits.size(); ++w) {
    for (uint64_t word = scratch.RankBits[w]; word != 0; word &= word - 1) {
      const std::size_t rank = w * 64 + static_cast<std::size_t>(std::countr_zero(word));
      members.push_back({rank, scratch.PopulationOfRank[rank]});
    }
  }
}

// The sums of one year's subpopulation, walking `count` patches by index
// (see WalkSubpopulation) towards `target`: rankOf(index) gives a patch's
// name rank below `ranks`, positionAt(rank) its position. The members are
// added in name rank order, as the subpopulation's patch set would add them.
template <typename PopulationAt, typename RankOf, typename PositionAt>
TCentroidSums WalkedSums(std::size_t count, PopulationAt populationAt, RankOf rankOf,
                         std::size_t ranks, PositionAt positionAt, double target, bool fromFirst,
                         TWalkScratch& scratch) {
  std::vector<TMember>& members = scratch.Members;
  WalkSubpopulation(count, populationAt, target, fromFirst, members);
  for (TMember& member : members) member.Index = rankOf(member.Index);
  OrderByRank(ranks, scratch);
  TCentroidSums sums;
  for (const TMember& member : members) sums.Add(positionAt(member.Index), member.Population);
  return sums;
}

// The sums of one year's subpopulation along the ordinate order `rankAt`
// (name ranks in walking order): populationAt(rank) gives a patch's
// population in the year (nothing when it lacks the year), positionAt(rank)
// its position, `total` the year's total population.
template <typename PopulationAt, typename PositionAt>
TCentroidSums SubpopulationSums(const std::vector<std::size_t>& rankAt, PopulationAt populationAt,
                                PositionAt positionAt, double total, double share, bool fromFirst,
                                TWalkScratch& scratch) {
  return WalkedSums(
      rankAt.size(), [&](std::size_t index) { return populationAt(rankAt[index]); },
      [&](std::size_t index) { return rankAt[index]; }, rankAt.size(), positionAt, total * share,
      fromFirst, scratch);
}

// The weighted centroid of one year's subpopulation whose sums are `sums`
// (see SubpopulationSums for the other arguments). Sums that overflowed, the
// total included, although every population and position of the year is
// finite, are found again on populations and positions scaled by powers of
// two (TScaling); any other centroid is the plain one.
template <typename PopulationAt, typename PositionAt>
TPoint SubpopulationWeightedCentroid(const TCentroidSums& sums,
                                     const std::vector<std::size_t>& rankAt,
                                     PopulationAt populationAt, PositionAt positionAt, double total,
                                     double share, bool fromFirst, TWalkScratch& scratch) {
  if (std::isfinite(total) && !sums.Overflowed()) return sums.PlainWeightedCentroid();
  auto forEach = [&](auto visit) {
    for (std::size_t rank = 0; rank < rankAt.size(); ++rank) {
      if (const std::optional<double> population = populationAt(rank)) {
        visit(positionAt(rank), *population);
      }
    }
  };
  const std::optional<TScaling> scaling = TScaling::Of(forEach);
  if (!scaling) return sums.PlainWeightedCentroid();
  TCentroidSums scaledTotal;
  forEach([&](const TPoint&, double population) {
    scaledTotal.Add({}, scaling->Population(population));
  });
  auto scaledPopulationAt = [&](std::size_t rank) -> std::optional<double> {
    const std::optional<double> population = populationAt(rank);
    if (!population) return std::nullopt;
    return scaling->Population(*population);
  };
  auto scaledPositionAt = [&](std::size_t rank) { return scaling->Position(positionAt(rank)); };
  const TCentroidSums scaled = SubpopulationSums(rankAt, scaledPopulationAt, scaledPositionAt,
                                                 scaledTotal.Total, share, fromFirst, scratch);
  return scaling->Unscaled(scaled.PlainWeightedCentroid());
}

// The weighted or unweighted centroid of one year's subpopulation (see
// SubpopulationSums and SubpopulationWeightedCentroid).
template <typename PopulationAt, typename PositionAt>
TPoint SubpopulationCentroid(const std::vector<std::size_t>& rankAt, PopulationAt populationAt,
                             PositionAt positionAt, double total, double share, bool fromFirst,
                             bool weighted, TWalkScratch& scratch) {
  const TCentroidSums sums =
      SubpopulationSums(rankAt, populationAt, positionAt, total, share, fromFirst, scratch);
  if (!weighted) {
    return CentroidOf(sums, [&](auto visit) {
      for (const TMember& member : scratch.Members)
        visit(positionAt(member.Index), member.Population);
    });
  }
  return SubpopulationWeightedCentroid(sums, rankAt, populationAt, positionAt, total, share,
                                       fromFirst, scratch);
}

}  // namespace zavoduzad
