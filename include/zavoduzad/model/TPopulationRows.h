#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/TPopulationRow.h"

namespace zavoduzad {

// One row of populations per patch slot (TPopulationRow), every row as long
// as the file has time steps, each value given back exactly as stored. Fresh
// memory is what a large file costs most, so a table of a typical file, in
// 2-byte rows, takes a quarter of what doubles would. Memory is taken row by
// row as rows arrive, never for rows that a file announces but does not hold.
//
// Rows stored with StoreOccupancy keep one bit a value instead: whether it is
// above 0, which is all the yearly areas need. Such a row gives no values
// back, only its occupancy.
//
// A table takes no memory a slot before its first row is stored: a file
// without population blocks can list millions of patches.
class TPopulationRows {
 public:
  TPopulationRows() = default;
  TPopulationRows(std::size_t slots, std::size_t length) : slots_(slots), length_(length) {}

  std::size_t Slots() const { return slots_; }
  std::size_t Length() const { return length_; }

  // Stores the row of `slot`, replacing one stored before; `values` holds
  // Length() values.
  void Store(std::size_t slot, const std::vector<double>& values) {
    Put(slot, TPopulationRow::Of(values));
  }

  // Stores only which values of the row are above 0 (NaN is not).
  void StoreOccupancy(std::size_t slot, const std::vector<double>& values) {
    Put(slot, TPopulationRow::OccupancyOf(values));
  }

  // Stores `row`, made of Length() values, as the row of `slot`, replacing
  // one stored before.
  void Put(std::size_t slot, TPopulationRow row) {
    if (rows_.empty()) rows_.resize(slots_);
    rows_[slot] = std::move(row);
  }

  bool Has(std::size_t slot) const { return !rows_.empty() && rows_[slot].Form() != TForm::kNone; }

  // Whether the row of `slot` gives its values back (stored with Store).
  bool HasValues(std::size_t slot) const {
    return Has(slot) && rows_[slot].Form() != TForm::kOccupancy;
  }

  // Writes the row of `slot`, which HasValues(), to out[0] ... out[Length() - 1].
  void Load(std::size_t slot, double* out) const { Load(slot, 0, length_, out); }

  // Writes values `first` to `first + count - 1` of the row of `slot`, which
  // HasValues(), to out[0] ... out[count - 1].
  void Load(std::size_t slot, std::size_t first, std::size_t count, double* out) const;

  // Value `index` of the row of `slot`, which HasValues().
  double Value(std::size_t slot, std::size_t index) const;

  // Calls mark(index, occupied) for every index from `first` to
  // `first + count - 1`, ascending, `occupied` saying whether the value in
  // the row of `slot` is above 0. Every index is called, occupied or not, so
  // that a caller can keep the answers without a branch on them, which
  // populations in no order would mispredict half of the time. A slot
  // without a row calls none.
  template <typename Mark>
  void ForEachOccupancy(std::size_t slot, std::size_t first, std::size_t count, Mark mark) const;

  // Calls visit(index) for every index from `first` to `first + count - 1`,
  // ascending, whose value in the row of `slot` is above 0. A slot without a
  // row visits none.
  template <typename Visit>
  void ForEachOccupied(std::size_t slot, std::size_t first, std::size_t count, Visit visit) const {
    ForEachOccupancy(slot, first, count, [&](std::size_t index, bool occupied) {
      if (occupied) visit(index);
    });
  }

  // The rows of `slots` (distinct), in that order, as the rows of a new table; `rows`
  // gives its memory up to it.
  static TPopulationRows Select(TPopulationRows rows, const std::vector<std::size_t>& slots);

 private:
  using TForm = TPopulationRow::TForm;

  // use(values) on the values of a row kept in one of the three value
  // forms; false, without a call, for a row without values.
  template <typename Use>
  static bool WithValues(const TPopulationRow& row, Use use) {
    switch (row.Form()) {
      case TForm::kSmallWhole:
        use(std::get<std::vector<uint16_t>>(row.values_));
        return true;
      case TForm::kFloat:
        use(std::get<std::vector<float>>(row.values_));
        return true;
      case TForm::kDouble:
        use(std::get<std::vector<double>>(row.values_));
        return true;
      case TForm::kOccupancy:
      case TForm::kNone:
        break;
    }
    return false;
  }

  std::size_t slots_ = 0;
  std::size_t length_ = 0;
  std::vector<TPopulationRow> rows_;  // by slot; empty until the first row is stored
};

template <typename Mark>
void TPopulationRows::ForEachOccupancy(std::size_t slot, std::size_t first, std::size_t count,
                                       Mark mark) const {
  if (rows_.empty()) return;
  const TPopulationRow& row = rows_[slot];
  const bool hasValues = WithValues(row, [&](const auto& values) {
    for (std::size_t i = first; i < first + count; ++i) mark(i, values[i] > 0);
  });
  if (hasValues || row.Form() != TForm::kOccupancy) return;
  const std::vector<uint64_t>& bits = std::get<std::vector<uint64_t>>(row.values_);
  for (std::size_t i = first; i < first + count; ++i) {
    mark(i, ((bits[i / 64] >> (i % 64)) & 1) != 0);
  }
}

}  // namespace zavoduzad
