#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/TLineReader.h"
#include "io/TMPSink.h"
#include "io/TPatchIndex.h"

namespace zavoduzad {

// Reads the population section of an MP file, from the line after
// "Pop. ALL": the total lines, which give the number of time steps T, then
// one block per distinct patch, a header "Pop. N" naming the patch by its
// number in the patch list and T value lines. Hands each block to the sink.
//
// Fails, with the line where it can, when a header has no patch number or
// names a patch that the list does not have, when a block is shorter or
// longer than T values, and when the file ends inside the section.
class TPopulationReader {
 public:
  TPopulationReader(TLineReader& reader, const TPatchIndex& index, int32_t startYear, TMPSink& sink)
      : reader_(reader), index_(index), startYear_(startYear), sink_(sink) {}

  void Read();

 private:
  std::string Here(const std::string& message) const;
  void CountTimeSteps();
  std::size_t SlotOfHeader(std::string_view header, std::size_t block);
  void ReadBlock(std::size_t slot);

  TLineReader& reader_;
  const TPatchIndex& index_;
  const int32_t startYear_;
  TMPSink& sink_;
  int64_t timeSteps_ = 0;
  std::string_view line_;
  std::vector<double> values_;  // of the block being read
};

}  // namespace zavoduzad
