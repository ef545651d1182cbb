#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/TNameList.h"

namespace zavoduzad {

// The patches of a patch list as the reader meets them: the slot of each
// distinct name (numbered from 0 in the order of first appearance) and the
// slot of each patch line by its 1-based number in the list.
//
// A list can hold millions of patches, and a lookup per line that misses
// the cache costs more than the rest of the line's reading. So the names are
// kept one after another in one text, and most lists need no lookup at all:
// while every name comes after the one before it (shorter first, then byte
// by byte, which "P9", "P10" and "0001", "0002" both do), a new name is
// known to be new by one comparison, and an earlier one is found by binary
// search. The first name out of that order turns on an open-addressing hash
// table of small entries.
class TPatchIndex {
 public:
  // The slot of the next patch line, named `name`: a new slot for a new
  // name, the earlier slot for a name seen before. Fails for a list of more
  // than 4294967294 lines.
  std::size_t Add(std::string_view name);

  // The number of distinct names.
  std::size_t SlotCount() const { return names_.Size(); }

  // The slot of the patch line numbered `number` (from 1), if there is one.
  std::optional<std::size_t> SlotOfNumber(int64_t number) const {
    if (number < 1 || static_cast<uint64_t>(number) > lineCount_) return std::nullopt;
    const std::size_t line = static_cast<std::size_t>(number - 1);
    return slotOfLine_.empty() ? line : slotOfLine_[line];
  }

  // The name of `slot`; valid until the next Add.
  std::string_view Name(std::size_t slot) const { return names_[slot]; }

 private:
  struct TEntry {
    uint32_t HashTag;  // the upper half of the name's hash, to skip most comparisons
    uint32_t Slot;     // kEmpty when no name is stored here
  };
  static constexpr uint32_t kEmpty = UINT32_MAX;

  std::optional<std::size_t> FindInOrder(std::string_view name) const;
  std::size_t FindOrAddHashed(std::string_view name);
  std::size_t Position(std::string_view name, uint64_t hash) const;
  void Grow();
  void AddLine(std::size_t slot);

  TNameList names_;  // every distinct name, in slot order
  std::size_t lineCount_ = 0;
  // By line: its slot. Empty while every line has a new name: then the slot
  // of line i is i.
  std::vector<uint32_t> slotOfLine_;
  bool inOrder_ = true;        // names_ is sorted: no table needed
  std::vector<TEntry> table_;  // once out of order: a power of two in size, at most 3/4 full
};

}  // namespace zavoduzad
