#include "model/TRun.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

// The first eight bytes of `name` as one number, in the order in which
// std::string compares them (as unsigned bytes); a shorter name is padded
// with zero bytes, so that a name sorts before every longer one it starts.
uint64_t PrefixKey(std::string_view name) {
  uint64_t key = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    key = (key << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
  }
  return key;
}

// The slots in name order. Most names differ within their first eight bytes:
// compared as one number they sort without a look at the strings, and only
// names whose first eight bytes are equal are compared whole.
std::vector<std::size_t> SortSlotsByName(const TNameList& names) {
  struct TKeyed {
    uint64_t Prefix;
    std::size_t Slot;
  };
  std::vector<TKeyed> keyed(names.Size());
  for (std::size_t slot = 0; slot < names.Size(); ++slot) {
    keyed[slot] = {PrefixKey(names[slot]), slot};
  }
  std::sort(keyed.begin(), keyed.end(), [&](const TKeyed& a, const TKeyed& b) {
    if (a.Prefix != b.Prefix) return a.Prefix < b.Prefix;
    return names[a.Slot] < names[b.Slot];
  });
  std::vector<std::size_t> slots(names.Size());
  for (std::size_t i = 0; i < keyed.size(); ++i) slots[i] = keyed[i].Slot;
  return slots;
}

}  // namespace

TRun::TRun(TNameList names, std::vector<TPoint> positions, std::optional<double> scale,
           int32_t firstYear, TPopulationRows rows)
    : TRun(std::move(names), std::move(positions), {}, scale, firstYear, std::move(rows)) {
  slotsByName_ = SortSlotsByName(names_);
}

TRun::TRun(const std::vector<std::string>& names, std::vector<TPoint> positions,
           std::optional<double> scale, int32_t firstYear, TPopulationRows rows)
    : TRun(TNameList(names), std::move(positions), scale, firstYear, std::move(rows)) {}

TRun::TRun(TNameList names, std::vector<TPoint> positions, std::vector<std::size_t> slotsByName,
           std::optional<double> scale, int32_t firstYear, TPopulationRows rows)
    : names_(std::move(names)),
      positions_(std::move(positions)),
      slotsByName_(std::move(slotsByName)),
      scale_(scale),
      firstYear_(firstYear),
      rows_(std::move(rows)) {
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
  TNameList names;
  std::vector<TPoint> positions;
  positions.reserve(slots.size());
  // The kept slots keep their order by name: no sort of the names again.
  constexpr std::size_t kDropped = std::numeric_limits<std::size_t>::max();
  std::vector<std::size_t> newSlot(run.PatchCount(), kDropped);
  for (std::size_t slot : slots) {
    newSlot[slot] = names.Add(run.names_[slot]);
    positions.push_back(run.positions_[slot]);
  }
  std::vector<std::size_t> slotsByName;
  slotsByName.reserve(slots.size());
  for (std::size_t slot : run.slotsByName_) {
    if (newSlot[slot] != kDropped) slotsByName.push_back(newSlot[slot]);
  }
  TRun selected(std::move(names), std::move(positions), std::move(slotsByName), run.scale_,
                run.firstYear_, TPopulationRows::Select(std::move(run.rows_), slots));
  selected.occupiedAbove_ = run.occupiedAbove_;
  selected.thresholdOccupancy_ = TPopulationRows::Select(std::move(run.thresholdOccupancy_), slots);
  return selected;
}

TRun TRun::WithOccupiedAbove(TRun run, double threshold) {
  if (!(threshold >= 0) || !std::isfinite(threshold)) {
    throw TZavoduzadError("The occupancy threshold must be a finite number of at least 0");
  }
  run.occupiedAbove_ = threshold;
  run.thresholdOccupancy_ = TPopulationRows();
  if (threshold == 0) return run;
  if (!run.KeepsPopulations()) {
    throw TZavoduzadError("The run was read for its occupancy only and holds no populations");
  }
  TPopulationRows occupancy(run.rows_.Slots(), run.rows_.Length());
  std::vector<double> values(run.rows_.Length());
  for (std::size_t slot = 0; slot < run.rows_.Slots(); ++slot) {
    if (!run.rows_.Has(slot)) continue;
    run.rows_.Load(slot, values.data());
    // Above the threshold as above 0 in the bits: 1 or 0.
    for (double& value : values) value = value > threshold ? 1.0 : 0.0;
    occupancy.StoreOccupancy(slot, values);
  }
  run.thresholdOccupancy_ = std::move(occupancy);
  return run;
}

TRun TRun::InScaleUnits(TRun run) {
  const double scale = run.Scale();
  for (TPoint& position : run.positions_) position = {position.X * scale, position.Y * scale};
  return run;
}

}  // namespace zavoduzad
