#include "io/TPopulationReader.h"

#include <limits>
#include <optional>
#include <utility>

#include "io/TBlockReader.h"
#include "io/TLineText.h"
#include "io/TParallelBlockReader.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

void TPopulationReader::Read() {
  CountTimeSteps();  // leaves the header of the first block in line_
  sink_.BeginPopulations(startYear_, timeSteps_);
  if (ReadBlocksInParallel()) return;
  // One block per distinct patch, matched to its patch by the header.
  TBlockReader blocks(reader_, index_, timeSteps_);  // T lines were read: no promise
  const std::size_t count = index_.SlotCount();
  for (std::size_t block = 0; block < count; ++block) {
    const std::size_t slot = blocks.SlotOfHeader(line_, block);
    sink_.SetPopulations(slot, startYear_, blocks.ReadValues(slot));
    // Nothing after the last block is read, not even its next line.
    if (block + 1 == count) break;
    if (reader_.ReadLine(line_) == TLineReader::TRead::kEnd) {
      throw TZavoduzadError("The MP file ends after " + std::to_string(block + 1) + " of " +
                            std::to_string(count) + " population blocks");
    }
  }
}

void TPopulationReader::CountTimeSteps() {
  for (;;) {
    if (reader_.ReadLine(line_) == TLineReader::TRead::kEnd) {
      throw TZavoduzadError(
          "The MP file ends in its population section before the first block header (\"Pop.\")");
    }
    if (TLineText::Holds(line_, "Pop.")) break;
    ++timeSteps_;
  }
  if (timeSteps_ > 0 && startYear_ > std::numeric_limits<int32_t>::max() - (timeSteps_ - 1)) {
    throw TZavoduzadError("Start_Year " + std::to_string(startYear_) + " with " +
                          std::to_string(timeSteps_) + " time steps gives years beyond " +
                          std::to_string(std::numeric_limits<int32_t>::max()));
  }
}

// False when the blocks are left to the reading on one thread: no file to
// read in parts, one thread, a sink that takes values only, a section too
// short to share, or one that holds a fault.
bool TPopulationReader::ReadBlocksInParallel() {
  const std::optional<TRun::TContent> content = sink_.RowContent();
  if (split_.File == nullptr || split_.Parallelism.Threads() < 2 || !content) return false;
  return TParallelBlockReader::Read(
      *split_.File, reader_.LineOffset(), timeSteps_, index_, *content, split_.Parallelism,
      [this](std::size_t slot, TPopulationRow row) { sink_.SetRow(slot, std::move(row)); },
      split_.MinPartBytes);
}

}  // namespace zavoduzad
