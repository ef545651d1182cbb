/*
 * Collects each patch's name and position as the patch lines arrive, then one occupancy bit per
 * patch and time step as the population blocks arrive, and turns those bits into one MCP area per
 * year in Areas(). The calls come in order: AddPatch for every patch, then BeginPopulations, which
 * sizes the per-slot bit rows, then SetPopulations per block, and Areas last.
 */
#include "app/TMcpAreaSink.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <utility>

namespace zavoduzad {

void TMcpAreaSink::AddPatch(std::size_t slot, TPatch patch) {
  // A slot equal to the count of names so far is a new patch; a smaller slot is one already seen.
  if (slot == names_.size()) {
    names_.push_back(patch.Name());
    positions_.push_back(patch.Coordinates());
  } else {
    positions_[slot] = patch.Coordinates();  // a repeated name: the later line wins
  }
}

void TMcpAreaSink::BeginPopulations(int32_t firstYear, int64_t timeSteps) {
  firstYear_ = firstYear;
  timeSteps_ = static_cast<std::size_t>(timeSteps);
  // One empty row per patch: a patch whose block never arrives keeps no bits and so is never
  // occupied.
  occupiedBySlot_.assign(names_.size(), {});
}

void TMcpAreaSink::SetPopulations(std::size_t slot, int32_t firstYear,
                                  const std::vector<double>& populations) {
  // Kept per patch as the blocks arrive, so that memory grows with the values
  // the file holds, not with the sizes it announces before them.
  std::vector<uint64_t>& bits = occupiedBySlot_[slot];
  // Rounded up to whole 64-bit words, e.g. 100 time steps take 2 words; a second block for the
  // same slot replaces the first.
  bits.assign((timeSteps_ + 63) / 64, 0);
  // The block's offset into the file's years, e.g. a block from 1993 in a file starting 1990 fills
  // steps 3 onward.
  const std::size_t firstStep = static_cast<std::size_t>(int64_t{firstYear} - firstYear_);
  for (std::size_t i = 0; i < populations.size(); ++i) {
    const std::size_t step = firstStep + i;
    bits[step / 64] |= uint64_t{populations[i] > 0} << (step % 64);
  }
  anyPopulation_ = anyPopulation_ || !populations.empty();
}

std::vector<double> TMcpAreaSink::Areas() {
  std::vector<double> areas;
  if (!anyPopulation_) return areas;  // no patch holds a year

  // Slots sorted by name, so each site carries its name's rank in that order.
  std::vector<std::size_t> byName(names_.size());
  std::iota(byName.begin(), byName.end(), 0);
  std::sort(byName.begin(), byName.end(),
            [&](std::size_t a, std::size_t b) { return names_[a] < names_[b]; });
  std::vector<TOccupancyGrid::TSite> sites(names_.size());
  for (std::size_t rank = 0; rank < byName.size(); ++rank) {
    sites[byName[rank]] = {positions_[byName[rank]], rank};
  }
  TOccupancyGrid grid(sites, timeSteps_);
  for (std::size_t slot = 0; slot < occupiedBySlot_.size(); ++slot) {
    const std::vector<uint64_t>& bits = occupiedBySlot_[slot];
    for (std::size_t w = 0; w < bits.size(); ++w) {
      // word & (word - 1) clears the lowest set bit, so only occupied steps are visited: word
      // 0b1010 in w = 1 gives steps 65 and 67.
      for (uint64_t word = bits[w]; word != 0; word &= word - 1) {
        grid.SetOccupied(w * 64 + static_cast<std::size_t>(std::countr_zero(word)), slot, true);
      }
    }
  }
  areas.reserve(timeSteps_);
  for (std::size_t year = 0; year < timeSteps_; ++year) areas.push_back(grid.Area(year));
  return areas;
}

}  // namespace zavoduzad
