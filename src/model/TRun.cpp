#include "model/TRun.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace zavoduzad {

TRun::TRun(std::vector<std::string> names, std::vector<TPoint> positions, double scale,
           int32_t firstYear, TPopulationRows rows)
    : names_(std::move(names)),
      positions_(std::move(positions)),
      slotsByName_(names_.size()),
      scale_(scale),
      firstYear_(firstYear),
      rows_(std::move(rows)) {
  std::iota(slotsByName_.begin(), slotsByName_.end(), std::size_t{0});
  std::sort(slotsByName_.begin(), slotsByName_.end(),
            [&](std::size_t a, std::size_t b) { return names_[a] < names_[b]; });
  bool anyRow = false;
  for (std::size_t slot = 0; slot < rows_.Slots(); ++slot) anyRow = anyRow || rows_.Has(slot);
  yearCount_ = anyRow ? rows_.Length() : 0;
}

std::vector<int32_t> TRun::Years() const {
  std::vector<int32_t> years(yearCount_);
  for (std::size_t i = 0; i < yearCount_; ++i) {
    years[i] = static_cast<int32_t>(firstYear_ + static_cast<int64_t>(i));
  }
  return years;
}

bool TRun::KeepsPopulations() const {
  for (std::size_t slot = 0; slot < rows_.Slots(); ++slot) {
    if (HoldsYears(slot) && !rows_.HasValues(slot)) return false;
  }
  return true;
}

TRun TRun::Select(TRun run, const std::vector<std::size_t>& slots) {
  std::vector<std::string> names;
  std::vector<TPoint> positions;
  names.reserve(slots.size());
  positions.reserve(slots.size());
  for (std::size_t slot : slots) {
    names.push_back(std::move(run.names_[slot]));
    positions.push_back(run.positions_[slot]);
  }
  return TRun(std::move(names), std::move(positions), run.scale_, run.firstYear_,
              TPopulationRows::Select(std::move(run.rows_), slots));
}

}  // namespace zavoduzad
