#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zavoduzad {

// One row of populations per patch slot, every row as long as the file has
// time steps, each value given back exactly as stored. Rows are kept in the
// smallest of three forms that holds all their values exactly: 2 bytes a
// value for whole numbers from 0 to 65535 (what population models mostly
// write), 4 for floats, 8 otherwise. Fresh memory is what a large file costs
// most, so a table of a typical file takes a quarter of what doubles would.
// Memory is taken row by row as rows arrive, never for rows that a file
// announces but does not hold.
class TPopulationRows {
 public:
  TPopulationRows(std::size_t slots, std::size_t length) : length_(length), rows_(slots) {}

  std::size_t Length() const { return length_; }

  // Stores the row of `slot`, replacing one stored before; `values` holds
  // Length() values.
  void Store(std::size_t slot, const std::vector<double>& values);

  bool Has(std::size_t slot) const { return rows_[slot].Form != TForm::kNone; }

  // Writes the row of `slot`, which Has(), to out[0] ... out[Length() - 1].
  void Load(std::size_t slot, double* out) const;

 private:
  enum class TForm : uint8_t { kNone, kSmallWhole, kFloat, kDouble };

  // The values of a row in one of the forms; the other two stay empty.
  struct TRow {
    TForm Form = TForm::kNone;
    std::vector<uint16_t> SmallWholes;
    std::vector<float> Floats;
    std::vector<double> Doubles;
  };

  std::size_t length_;
  std::vector<TRow> rows_;
};

}  // namespace zavoduzad
