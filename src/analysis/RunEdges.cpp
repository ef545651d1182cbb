#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/RunRanges.h"
#include "analysis/RunValues.h"
#include "analysis/SubpopulationWalk.h"
#include "analysis/TRunTools.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

// The populations of a block of years of the patches in walking order (the
// patches that hold years, from the end where the walk starts), step by
// step: the populations of step s are at s * years ... s * years + years - 1.
// A walk reads only the few patches nearest its end, so steps are loaded as
// the walk first reaches them, and then read in order from memory close
// together, rather than from a row per patch scattered over the run.
class TWalkBlock {
 public:
  TWalkBlock(const TRun& run, const std::vector<std::size_t>& slotAtStep)
      : run_(run), slotAtStep_(slotAtStep) {}

  std::size_t Steps() const { return slotAtStep_.size(); }

  // Starts the block of `years` years from the year index `first` on.
  void Start(std::size_t first, std::size_t years) {
    first_ = first;
    years_ = years;
    loaded_ = 0;
  }

  // The population of the patch at `step` in the year `yearInBlock` of the block.
  double Population(std::size_t step, std::size_t yearInBlock) {
    if (step >= loaded_) Load(step);
    return values_[step * years_ + yearInBlock];
  }

 private:
  // Loads the steps up to `step`, and as many more again as were loaded, so
  // that a deep walk loads in few rounds.
  void Load(std::size_t step) {
    const std::size_t end = std::min(Steps(), std::max({step + 1, 2 * loaded_, kFirstSteps}));
    values_.resize(end * years_);
    for (std::size_t s = loaded_; s < end; ++s) {
      run_.LoadPopulations(slotAtStep_[s], first_, years_, &values_[s * years_]);
    }
    loaded_ = end;
  }

  static constexpr std::size_t kFirstSteps = 64;

  const TRun& run_;
  const std::vector<std::size_t>& slotAtStep_;
  std::vector<double> values_;
  std::size_t first_ = 0;
  std::size_t years_ = 0;
  std::size_t loaded_ = 0;
};

// Years per block: enough that one cache line of a step serves several
// years, few enough that the blocks of every patch on all of `parallelism`'s threads
// together stay within a few MiB.
std::size_t BlockYears(std::size_t steps, TParallelism parallelism) {
  constexpr std::size_t kMostYears = 16;
  constexpr std::size_t kMostValues = std::size_t{1} << 20;
  return std::clamp<std::size_t>(
      kMostValues / parallelism.Threads() / std::max<std::size_t>(steps, 1), 1, kMostYears);
}

}  // namespace

TPointSeries TRunTools::EdgeCentroids(const TRun& run, double share, char axis, bool fromLow,
                                      TParallelism parallelism) {
  return EdgeCentroids(run, YearlyTotals(run, parallelism), share, axis, fromLow, parallelism);
}

TPointSeries TRunTools::EdgeCentroids(const TRun& run, const std::vector<double>& totals,
                                      double share, char axis, bool fromLow,
                                      TParallelism parallelism) {
  RequirePopulations(run);
  if (totals.size() != run.YearCount()) {
    throw TZavoduzadError("EdgeCentroids needs one total per year of the run");
  }
  TPointSeries edges;
  edges.FirstYear = run.FirstYear();
  // A run without years has no edge to find: sorting its patches by ordinate
  // would cost memory for each of them for nothing.
  if (run.YearCount() == 0) return edges;
  const std::vector<std::size_t>& slotOfRank = run.SlotsByName();
  std::vector<double> keys;
  keys.reserve(slotOfRank.size());
  for (std::size_t slot : slotOfRank) {
    keys.push_back(axis == 'X' ? run.Position(slot).X : run.Position(slot).Y);
  }
  const std::vector<std::size_t> rankAt = SortRanksOnOrdinate(std::move(keys));
  auto positionAt = [&](std::size_t rank) { return run.Position(slotOfRank[rank]); };
  auto populationAt = [&](std::size_t rank, std::size_t yearIndex) -> std::optional<double> {
    const std::size_t slot = slotOfRank[rank];
    if (!run.HoldsYears(slot)) return std::nullopt;
    return run.Population(slot, yearIndex);
  };

  // The walk passes over the patches without years, so it walks the others
  // only: `walked` holds their ranks in ordinate order.
  std::vector<std::size_t> walked;
  walked.reserve(rankAt.size());
  for (std::size_t rank : rankAt) {
    if (run.HoldsYears(slotOfRank[rank])) walked.push_back(rank);
  }
  std::vector<std::size_t> slotAtStep(walked.size());
  for (std::size_t step = 0; step < walked.size(); ++step) {
    slotAtStep[step] = slotOfRank[walked[fromLow ? step : walked.size() - 1 - step]];
  }
  const std::size_t count = slotAtStep.size();
  const std::size_t blockYears = BlockYears(count, parallelism);

  edges.Points.resize(run.YearCount());
  ForYearRanges(run, parallelism, [&](std::size_t begin, std::size_t end) {
    TWalkBlock block(run, slotAtStep);
    TWalkScratch scratch;  // reused year after year
    for (std::size_t first = begin; first < end; first += blockYears) {
      const std::size_t years = std::min(blockYears, end - first);
      block.Start(first, years);
      for (std::size_t i = 0; i < years; ++i) {
        auto walkedPopulationAt = [&](std::size_t index) -> std::optional<double> {
          return block.Population(fromLow ? index : count - 1 - index, i);
        };
        auto rankOf = [&](std::size_t index) { return walked[index]; };
        const double total = totals[first + i];
        const TCentroidSums sums = WalkedSums(count, walkedPopulationAt, rankOf, rankAt.size(),
                                              positionAt, total * share, fromLow, scratch);
        auto yearPopulationAt = [&](std::size_t rank) { return populationAt(rank, first + i); };
        edges.Points[first + i] = SubpopulationWeightedCentroid(
            sums, rankAt, yearPopulationAt, positionAt, total, share, fromLow, scratch);
      }
    }
  });
  return edges;
}

}  // namespace zavoduzad
