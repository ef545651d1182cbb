#include "io/TPatchIndex.h"

#include <functional>
#include <limits>
#include <numeric>

#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

uint64_t HashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

uint32_t TagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

// Shorter names first, names of one length byte by byte: the order in which
// numbered names ("P9", "P10") are usually written.
bool Before(std::string_view a, std::string_view b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace

std::size_t TPatchIndex::Add(std::string_view name) {
  // Slots and line numbers are kept in 32 bits; kEmpty is no slot.
  if (lineCount_ >= std::numeric_limits<uint32_t>::max() - 1) {
    throw TZavoduzadError("the patch list has more than " +
                          std::to_string(std::numeric_limits<uint32_t>::max() - 1) + " lines");
  }
  std::size_t slot = 0;
  if (!inOrder_) {
    slot = FindOrAddHashed(name);
  } else if (SlotCount() == 0 || Before(Name(SlotCount() - 1), name)) {
    slot = names_.Add(name);
  } else if (const std::optional<std::size_t> earlier = FindInOrder(name)) {
    slot = *earlier;
  } else {
    inOrder_ = false;
    Grow();  // puts every name so far into the table
    slot = FindOrAddHashed(name);
  }
  AddLine(slot);
  return slot;
}

void TPatchIndex::AddLine(std::size_t slot) {
  if (slotOfLine_.empty()) {
    if (slot == lineCount_) {
      ++lineCount_;
      return;
    }
    // The first name that repeats an earlier one: from here on the slot of
    // each line is written down.
    slotOfLine_.resize(lineCount_);
    std::iota(slotOfLine_.begin(), slotOfLine_.end(), uint32_t{0});
  }
  slotOfLine_.push_back(static_cast<uint32_t>(slot));
  ++lineCount_;
}

std::optional<std::size_t> TPatchIndex::FindInOrder(std::string_view name) const {
  std::size_t low = 0;
  std::size_t high = SlotCount();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (Before(Name(middle), name)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low < SlotCount() && Name(low) == name) return low;
  return std::nullopt;
}

std::size_t TPatchIndex::FindOrAddHashed(std::string_view name) {
  if ((SlotCount() + 1) * 4 > table_.size() * 3) Grow();
  const uint64_t hash = HashOf(name);
  const std::size_t at = Position(name, hash);
  if (table_[at].Slot == kEmpty)
    table_[at] = {TagOf(hash), static_cast<uint32_t>(names_.Add(name))};
  return table_[at].Slot;
}

std::size_t TPatchIndex::Position(std::string_view name, uint64_t hash) const {
  const std::size_t mask = table_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const TEntry& entry = table_[at];
    if (entry.Slot == kEmpty) return at;
    if (entry.HashTag == TagOf(hash) && Name(entry.Slot) == name) return at;
  }
}

void TPatchIndex::Grow() {
  std::size_t size = table_.empty() ? 16 : table_.size() * 2;
  while ((SlotCount() + 1) * 4 > size * 3) size *= 2;
  table_.assign(size, TEntry{0, kEmpty});
  const std::size_t mask = size - 1;
  for (std::size_t slot = 0; slot < SlotCount(); ++slot) {
    const uint64_t hash = HashOf(Name(slot));
    std::size_t at = hash & mask;
    while (table_[at].Slot != kEmpty) at = (at + 1) & mask;
    table_[at] = {TagOf(hash), static_cast<uint32_t>(slot)};
  }
}

}  // namespace zavoduzad
