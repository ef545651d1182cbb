#include "app/TMcpAreaSink.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace zavoduzad {

void TMcpAreaSink::AddPatch(std::size_t slot, TPatch patch) {
  if (slot == names_.size()) {
    names_.push_back(patch.Name());
    positions_.push_back(patch.Coordinates());
  } else {
    positions_[slot] = patch.Coordinates();  // a repeated name: the later line wins
  }
}

void TMcpAreaSink::BeginPopulations(int32_t firstYear, int64_t timeSteps) {
  std::vector<std::size_t> byName(names_.size());
  std::iota(byName.begin(), byName.end(), 0);
  std::sort(byName.begin(), byName.end(),
            [&](std::size_t a, std::size_t b) { return names_[a] < names_[b]; });
  std::vector<TOccupancyGrid::TSite> sites(names_.size());
  for (std::size_t rank = 0; rank < byName.size(); ++rank) {
    sites[byName[rank]] = {positions_[byName[rank]], rank};
  }
  firstYear_ = firstYear;
  grid_.emplace(sites, static_cast<std::size_t>(timeSteps));
}

void TMcpAreaSink::SetPopulations(std::size_t slot, int32_t firstYear,
                                  const std::vector<double>& populations) {
  anyPopulation_ = anyPopulation_ || !populations.empty();
  const std::size_t firstRow = static_cast<std::size_t>(int64_t{firstYear} - firstYear_);
  for (std::size_t i = 0; i < populations.size(); ++i) {
    grid_->SetOccupied(firstRow + i, slot, populations[i] > 0);
  }
}

std::vector<double> TMcpAreaSink::Areas() {
  std::vector<double> areas;
  if (!anyPopulation_) return areas;  // no patch holds a year
  areas.reserve(grid_->Years());
  for (std::size_t year = 0; year < grid_->Years(); ++year) areas.push_back(grid_->Area(year));
  return areas;
}

}  // namespace zavoduzad
