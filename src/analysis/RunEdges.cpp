#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/RunValues.h"
#include "analysis/SubpopulationWalk.h"
#include "analysis/TRunTools.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

TPointSeries TRunTools::EdgeCentroids(const TRun& run, double share, char axis, bool fromLow) {
  return EdgeCentroids(run, YearlyTotals(run), share, axis, fromLow);
}

TPointSeries TRunTools::EdgeCentroids(const TRun& run, const std::vector<double>& totals,
                                      double share, char axis, bool fromLow) {
  RequirePopulations(run);
  if (totals.size() != run.YearCount()) {
    throw TZavoduzadError("EdgeCentroids needs one total per year of the run");
  }
  const std::vector<std::size_t>& slotOfRank = run.SlotsByName();
  std::vector<double> keys;
  keys.reserve(slotOfRank.size());
  for (std::size_t slot : slotOfRank) {
    keys.push_back(axis == 'X' ? run.Position(slot).X : run.Position(slot).Y);
  }
  const std::vector<std::size_t> rankAt = SortRanksOnOrdinate(std::move(keys));
  auto positionAt = [&](std::size_t rank) { return run.Position(slotOfRank[rank]); };

  TPointSeries edges;
  edges.FirstYear = run.FirstYear();
  edges.Points.reserve(run.YearCount());
  TWalkScratch scratch;  // reused year after year
  ForEachBlockOfSums(run, [&](std::size_t first, const std::vector<TCentroidSums>& sums) {
    for (std::size_t i = 0; i < sums.size(); ++i) {
      auto populationAt = [&](std::size_t rank) -> std::optional<double> {
        const std::size_t slot = slotOfRank[rank];
        if (!run.HoldsYears(slot)) return std::nullopt;
        return run.Population(slot, first + i);
      };
      edges.Points.push_back(SubpopulationCentroid(rankAt, populationAt, positionAt, sums[i].Total,
                                                   share, fromLow, true, scratch));
    }
  });
  return edges;
}

}  // namespace zavoduzad
