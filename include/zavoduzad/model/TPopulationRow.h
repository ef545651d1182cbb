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

  // The occupancy of `values` as OccupancyOf keeps it, written to
  // words[0] ... words[OccupancyWords(values.size()) - 1]: value i is bit
  // i % 64 of word i / 64. With OccupancyOfWords, a reader on several threads
  // keeps the occupancy of many blocks in one buffer and makes their rows
  // later, rather than take memory for each block while other threads take
  // theirs.
  static std::size_t OccupancyWords(std::size_t values) { return (values + 63) / 64; }
  static void WriteOccupancy(const std::vector<double>& values, uint64_t* words);
  static TPopulationRow OccupancyOfWords(const uint64_t* words, std::size_t count);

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
