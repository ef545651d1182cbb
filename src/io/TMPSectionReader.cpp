#include "io/TMPSectionReader.h"

#include <string>
#include <utility>

#include "io/TLineText.h"
#include "io/TMPParser.h"
#include "io/TNumberText.h"
#include "io/TPatchIndex.h"
#include "io/TPopulationReader.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

// Where the reader stands in the file. The patch list opens once at most:
// after "Migration" no line reopens it.
enum class TSection {
  kBeforeList,
  kList,
  kAfterList,
};

// The scale is the last blank-separated word before the line's first k or m.
double ScaleOf(std::string_view line) {
  const std::optional<std::string_view> beforeUnit = TLineText::NthToken(line, "km", 0);
  if (!beforeUnit) return 0.0;
  std::string_view lastWord;
  std::size_t position = 0;
  while (const std::optional<std::string_view> word =
             TLineText::NextToken(*beforeUnit, " ", position)) {
    lastWord = *word;
  }
  return TNumberText::ParseDouble(lastWord);
}

bool OpensList(std::string_view line) {
  return TLineText::Holds(line, ".KCH") || TLineText::Holds(line, "Pop") ||
         TLineText::Holds(line, ".DCH");
}

std::string OnLine(int64_t lineNumber, const std::string& message) {
  return "Line " + std::to_string(lineNumber) + ": " + message;
}

}  // namespace

void TMPSectionReader::Read(TLineReader& reader, int32_t startYear, TMPSink& sink,
                            TBlockSplit split) {
  bool scaleFound = false;
  TSection section = TSection::kBeforeList;
  TPatchIndex index;
  std::string_view line;
  // A last line without a line end is not examined here: in a well-formed
  // file the population section, read below, comes after every such line.
  while (reader.ReadLine(line) == TLineReader::TRead::kLine) {
    if (!scaleFound && TLineText::Holds(line, "km")) {
      sink.SetScale(ScaleOf(line));
      scaleFound = true;
    }
    const bool populationSection = TLineText::Holds(line, "Pop. ALL");
    if (populationSection) {
      if (section == TSection::kList) {
        throw TZavoduzadError(OnLine(reader.LineNumber(),
                                     "the patch list is not closed by a \"Migration\" line before "
                                     "the population section (\"Pop. ALL\")"));
      }
      TPopulationReader(reader, index, startYear, sink, split).Read();
      return;
    }
    if (section == TSection::kList || (section == TSection::kBeforeList && OpensList(line))) {
      if (TLineText::Holds(line, "Migration")) {
        section = TSection::kAfterList;
        continue;
      }
      try {
        TPatch patch = TMPParser::ParsePatchLine(line);
        const std::size_t slot = index.Add(patch.Name());
        sink.AddPatch(slot, std::move(patch));
      } catch (const TZavoduzadError& error) {
        throw TZavoduzadError(OnLine(reader.LineNumber(), error.what()));
      }
      section = TSection::kList;
    }
  }
  if (section == TSection::kBeforeList) {
    throw TZavoduzadError(
        "Not an MP file: no patch list (\".KCH\", \"Pop\" or \".DCH\") and no population "
        "section (\"Pop. ALL\") found");
  }
}

}  // namespace zavoduzad
