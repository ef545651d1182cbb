#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/TLineReader.h"
#include "io/TPatchIndex.h"

namespace zavoduzad {

// Reads the population blocks of an MP file, one at a time: a header
// "Pop. N" that names the patch by its number in the patch list, then T value
// lines, each giving its first number (blank lines do not count). The
// reading of the whole section on one thread and the reading of parts of it
// on several share it, so both take the same lines the same way.
class TBlockReader {
 public:
  TBlockReader(TLineReader& reader, const TPatchIndex& index, int64_t timeSteps)
      : reader_(reader), index_(index), timeSteps_(timeSteps) {
    values_.reserve(static_cast<std::size_t>(timeSteps));
  }

  // Whether `line` can only be a block header: it holds "Pop." and does not
  // start with a number, so no block takes it for a value.
  static bool IsHeader(std::string_view line);

  // The slot of the patch that `header`, the header of block `block`
  // (counted from 0), names. Fails, with the line, when the line is no
  // header, has no patch number or names a patch that the list lacks.
  std::size_t SlotOfHeader(std::string_view header, std::size_t block) const;

  // Reads the T values of the block of `slot`, after its header. Fails, with
  // the line, where the next header comes before T values, and when the file
  // ends first.
  const std::vector<double>& ReadValues(std::size_t slot);

 private:
  std::string Here(const std::string& message) const;

  TLineReader& reader_;
  const TPatchIndex& index_;
  const int64_t timeSteps_;
  std::vector<double> values_;  // of the block being read
};

}  // namespace zavoduzad
