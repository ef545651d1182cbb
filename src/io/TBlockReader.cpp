#include "io/TBlockReader.h"

#include <optional>

#include "io/TLineText.h"
#include "io/TMessageText.h"
#include "io/TNumberText.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

std::size_t FirstNonSpace(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && TNumberText::IsSpace(line[first])) ++first;
  return first;
}

bool StartsWithNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

}  // namespace

bool TBlockReader::IsHeader(std::string_view line) {
  const std::size_t first = FirstNonSpace(line);
  return first < line.size() && !StartsWithNumber(line[first]) && TLineText::Holds(line, "Pop.");
}

std::string TBlockReader::Here(const std::string& message) const {
  return "Line " + std::to_string(reader_.LineNumber()) + ": " + message;
}

std::size_t TBlockReader::SlotOfHeader(std::string_view header, std::size_t block) const {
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

const std::vector<double>& TBlockReader::ReadValues(std::size_t slot) {
  values_.clear();
  std::string_view line;
  while (static_cast<int64_t>(values_.size()) < timeSteps_) {
    if (reader_.ReadLine(line) == TLineReader::TRead::kEnd) {
      throw TZavoduzadError("The MP file ends inside the population block of patch " +
                            TMessageText::Quote(index_.Name(slot)) + " after " +
                            std::to_string(values_.size()) + " of " + std::to_string(timeSteps_) +
                            " values");
    }
    const std::size_t first = FirstNonSpace(line);
    if (first == line.size()) continue;  // blank lines are no values
    // A line that starts with a number is a value; one that holds "Pop."
    // instead is the next block's header, met before the block was full.
    if (!StartsWithNumber(line[first]) && TLineText::Holds(line, "Pop.")) {
      throw TZavoduzadError(Here("the population block of patch " +
                                 TMessageText::Quote(index_.Name(slot)) + " ends after " +
                                 std::to_string(values_.size()) + " of " +
                                 std::to_string(timeSteps_) + " values"));
    }
    values_.push_back(TNumberText::ParseDouble(line.substr(first)));
  }
  return values_;
}

}  // namespace zavoduzad
