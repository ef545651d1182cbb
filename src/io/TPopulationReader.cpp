#include "io/TPopulationReader.h"

#include <limits>
#include <optional>

#include "io/TLineText.h"
#include "io/TMessageText.h"
#include "io/TNumberText.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

std::string TPopulationReader::Here(const std::string& message) const {
  return "Line " + std::to_string(reader_.LineNumber()) + ": " + message;
}

void TPopulationReader::Read() {
  CountTimeSteps();  // leaves the header of the first block in line_
  sink_.BeginPopulations(startYear_, timeSteps_);
  values_.reserve(static_cast<std::size_t>(timeSteps_));  // T lines were read: no promise
  // One block per distinct patch, matched to its patch by the header.
  const std::size_t blocks = index_.SlotCount();
  for (std::size_t block = 0; block < blocks; ++block) {
    ReadBlock(SlotOfHeader(line_, block));
    // Nothing after the last block is read, not even its next line.
    if (block + 1 == blocks) break;
    if (reader_.ReadLine(line_) == TLineReader::TRead::kEnd) {
      throw TZavoduzadError("The MP file ends after " + std::to_string(block + 1) + " of " +
                            std::to_string(blocks) + " population blocks");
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

std::size_t TPopulationReader::SlotOfHeader(std::string_view header, std::size_t block) {
  // Block headers are found by position; one without "Pop." means the block
  // before it was longer than the number of time steps.
  if (!TLineText::Holds(header, "Pop.")) {
    throw TZavoduzadError(Here("expected the header of population block " +
                               std::to_string(block + 1) + " (\"Pop. <patch number>\"), found " +
                               TMessageText::Quote(header)));
  }
  const std::optional<std::string_view> numberText = TLineText::NthToken(header, ". ", 1);
  if (!numberText) {
    throw TZavoduzadError(Here("block header has no patch number: " + TMessageText::Quote(header)));
  }
  const std::optional<std::size_t> slot = index_.SlotOfNumber(TNumberText::ParseLong(*numberText));
  if (!slot) throw TZavoduzadError(Here("Patch does not exist"));
  return *slot;
}

void TPopulationReader::ReadBlock(std::size_t slot) {
  values_.clear();
  while (static_cast<int64_t>(values_.size()) < timeSteps_) {
    if (reader_.ReadLine(line_) == TLineReader::TRead::kEnd) {
      throw TZavoduzadError("The MP file ends inside the population block of patch " +
                            TMessageText::Quote(index_.Name(slot)) + " after " +
                            std::to_string(values_.size()) + " of " + std::to_string(timeSteps_) +
                            " values");
    }
    std::size_t first = 0;
    while (first < line_.size() && TNumberText::IsSpace(line_[first])) ++first;
    if (first == line_.size()) continue;  // blank lines are no values
    // A line that starts with a number is a value; one that holds "Pop."
    // instead is the next block's header, met before the block was full.
    const char c = line_[first];
    const bool startsWithNumber = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
    if (!startsWithNumber && TLineText::Holds(line_, "Pop.")) {
      throw TZavoduzadError(Here("the population block of patch " +
                                 TMessageText::Quote(index_.Name(slot)) + " ends after " +
                                 std::to_string(values_.size()) + " of " +
                                 std::to_string(timeSteps_) + " values"));
    }
    values_.push_back(TNumberText::ParseDouble(line_.substr(first)));
  }
  sink_.SetPopulations(slot, startYear_, values_);
}

}  // namespace zavoduzad
