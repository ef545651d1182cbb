#pragma once

#include <cstdint>
#include <string_view>

#include "io/TLineReader.h"
#include "io/TMPSink.h"
#include "io/TParallelBlockReader.h"
#include "io/TPatchIndex.h"

namespace zavoduzad {

// Reads the population section of an MP file, from the line after
// "Pop. ALL": the total lines, which give the number of time steps T, then
// one block per distinct patch, a header "Pop. N" naming the patch by its
// number in the patch list and T value lines (TBlockReader). Hands each
// block to the sink.
//
// Fails, with the line where it can, when a header has no patch number or
// names a patch that the list does not have, when a block is shorter or
// longer than T values, and when the file ends inside the section.
//
// Given the regular file that `reader` reads (opened by path) and more than
// one thread in `split`, it reads the blocks in parts on that many threads
// (TParallelBlockReader) for a sink that takes whole rows
// (TMPSink::RowContent); the sink gets the same rows either way.
class TPopulationReader {
 public:
  TPopulationReader(TLineReader& reader, const TPatchIndex& index, int32_t startYear, TMPSink& sink,
                    TBlockSplit split = {})
      : reader_(reader), index_(index), startYear_(startYear), sink_(sink), split_(split) {}

  void Read();

 private:
  void CountTimeSteps();
  bool ReadBlocksInParallel();

  TLineReader& reader_;
  const TPatchIndex& index_;
  const int32_t startYear_;
  TMPSink& sink_;
  const TBlockSplit split_;
  int64_t timeSteps_ = 0;
  std::string_view line_;
};

}  // namespace zavoduzad
