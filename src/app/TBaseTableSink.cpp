#include "app/TBaseTableSink.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

// The running sums of every year, in the order in which the library adds:
// the weighted centroid's weight is the year's total population.
struct TYearlySums {
  explicit TYearlySums(std::size_t years)
      : Total(years), WeightedX(years), WeightedY(years), X(years), Y(years), Occupied(years) {}

  // Adds one patch's row: year by year the same operations as the library's,
  // in the same order. Each loop runs over the years and writes one array,
  // which the compiler vectorises without reordering any year's sums.
  void Add(const TPoint& at, const std::vector<double>& populations) {
    const double x = at.X;
    const double y = at.Y;
    const double* population = populations.data();
    const std::size_t years = Total.size();
    for (std::size_t i = 0; i < years; ++i) Total[i] += population[i];
    for (std::size_t i = 0; i < years; ++i) WeightedX[i] += x * population[i];
    for (std::size_t i = 0; i < years; ++i) WeightedY[i] += y * population[i];
    // Adding 0 for an unoccupied patch changes no sum (none can be -0, as
    // they start at +0), and spares the loops a branch per value.
    for (std::size_t i = 0; i < years; ++i) X[i] += population[i] > 0 ? x : 0.0;
    for (std::size_t i = 0; i < years; ++i) Y[i] += population[i] > 0 ? y : 0.0;
    for (std::size_t i = 0; i < years; ++i) Occupied[i] += population[i] > 0 ? 1.0 : 0.0;
  }

  std::vector<double> Total;
  std::vector<double> WeightedX;
  std::vector<double> WeightedY;
  std::vector<double> X;
  std::vector<double> Y;
  std::vector<double> Occupied;  // a count, kept as the double the library divides by
};

}  // namespace

void TBaseTableSink::AddPatch(std::size_t slot, TPatch patch) {
  if (slot == names_.size()) {
    names_.push_back(patch.Name());
    positions_.push_back(patch.Coordinates());
  } else {
    positions_[slot] = patch.Coordinates();  // a repeated name: the later line wins
  }
  areas_.AddPatch(slot, std::move(patch));
}

void TBaseTableSink::BeginPopulations(int32_t firstYear, int64_t timeSteps) {
  areas_.BeginPopulations(firstYear, timeSteps);
  firstYear_ = firstYear;
  rows_.emplace(names_.size(), static_cast<std::size_t>(timeSteps));
}

void TBaseTableSink::SetPopulations(std::size_t slot, int32_t firstYear,
                                    const std::vector<double>& populations) {
  if (firstYear != firstYear_ || populations.size() != rows_->Length()) {
    throw TZavoduzadError("A population block does not cover the years of the file");
  }
  areas_.SetPopulations(slot, firstYear, populations);
  rows_->Store(slot, populations);
  anyPopulation_ = anyPopulation_ || !populations.empty();
}

TBaseTable TBaseTableSink::Table() {
  TBaseTable table;
  if (!anyPopulation_) return table;  // no patch holds a year
  const std::size_t years = rows_->Length();
  for (std::size_t i = 0; i < years; ++i) {
    table.Years.push_back(static_cast<int32_t>(firstYear_ + static_cast<int64_t>(i)));
  }

  std::vector<std::size_t> byName(names_.size());
  std::iota(byName.begin(), byName.end(), 0);
  std::sort(byName.begin(), byName.end(),
            [&](std::size_t a, std::size_t b) { return names_[a] < names_[b]; });
  TYearlySums sums(years);
  std::vector<double> row(years);
  for (std::size_t slot : byName) {
    if (!rows_->Has(slot)) continue;  // a patch without a block holds no year
    rows_->Load(slot, row.data());
    sums.Add(positions_[slot], row);
  }

  table.TotalPopulation = sums.Total;
  table.McpArea = areas_.Areas();
  for (std::size_t i = 0; i < years; ++i) {
    table.OccupiedPatches.push_back(static_cast<int64_t>(sums.Occupied[i]));
    // No divisor check: nothing to average gives 0 / 0, as in the library.
    table.Centroids.SetCoords(table.Years[i],
                              {sums.X[i] / sums.Occupied[i], sums.Y[i] / sums.Occupied[i]});
    table.WeightedCentroids.SetCoords(
        table.Years[i], {sums.WeightedX[i] / sums.Total[i], sums.WeightedY[i] / sums.Total[i]});
  }
  return table;
}

}  // namespace zavoduzad
