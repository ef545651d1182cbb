#pragma once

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

 private:
  friend class TPopulationRows;

  // The forms, in the order of the alternatives of values_.
  enum class TForm : uint8_t { kNone, kSmallWhole, kFloat, kDouble, kOccupancy };

  TForm Form() const { return static_cast<TForm>(values_.index()); }

  // One alternative a form: a table of many patches keeps one small object
  // a row.
  std::variant<std::monostate, std::vector<uint16_t>, std::vector<float>, std::vector<double>,
               std::vector<uint64_t>>
      values_;
};

}  // namespace zavoduzad
