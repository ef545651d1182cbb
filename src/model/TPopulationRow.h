#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

namespace zavoduzad {

// The populations of one patch in every year of a run, in the smallest of
// three forms that holds them all exactly: 2 bytes a value for whole numbers
// from 0 to 65535 (what population models mostly write), 4 for floats, 8
// otherwise; or, made with OccupancyOf, one bit a value that says only
// whether it is above 0. A row is built on its own, so that blocks read on
// several threads can each make theirs before TPopulationRows takes them.
class TPopulationRow {
 public:
  TPopulationRow() = default;  // no row: a patch without a population block

  // The values in the smallest form that gives each of them back exactly.
  static TPopulationRow Of(const std::vector<double>& values);

  // Only which values are above 0 (NaN is not).
  static TPopulationRow OccupancyOf(const std::vector<double>& values);

  // A row packed into a shared buffer of bytes (Pack): a reader on several
  // threads packs the rows of its blocks one after another, and makes them
  // rows (OfPacked) after the threads have joined, rather than take memory
  // for each block while the other threads take theirs.
  struct TPacked {
    std::size_t Offset = 0;  // where its bytes begin in the buffer
    std::size_t Count = 0;   // its values
    uint8_t Form = 0;
  };

  // Appends to `buffer` the row that Of (or, for `occupancy`, OccupancyOf)
  // makes of `values`, as bytes.
  static TPacked Pack(const std::vector<double>& values, bool occupancy,
                      std::vector<unsigned char>& buffer);

  // The row that `packed` holds in `buffer`, the same as the one packed.
  static TPopulationRow OfPacked(const TPacked& packed, const std::vector<unsigned char>& buffer);

 private:
  friend class TPopulationRows;

  // The forms, in the order of the alternatives of values_.
  enum class TForm : uint8_t { kNone, kSmallWhole, kFloat, kDouble, kOccupancy };

  // The form of Of for `values`: the smallest that holds each exactly.
  static TForm FormOf(const std::vector<double>& values);

  TForm Form() const { return static_cast<TForm>(values_.index()); }

  // One alternative a form: a table of many patches keeps one small object
  // a row.
  std::variant<std::monostate, std::vector<uint16_t>, std::vector<float>, std::vector<double>,
               std::vector<uint64_t>>
      values_;
};

}  // namespace zavoduzad
