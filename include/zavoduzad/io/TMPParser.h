#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "io/TMPSink.h"
#include "io/TReadParts.h"
#include "model/TParallelism.h"
#include "model/TPatch.h"
#include "model/TPatches.h"

namespace zavoduzad {

// Reads an MP file into a patch set: the scale from the first line holding
// "km", one patch per line of the patch list (which opens at the first line
// holding ".KCH", "Pop" or ".DCH" and closes at the line holding
// "Migration"), and from the population section after "Pop. ALL" the k-th
// value of each patch's block under the year start year + k.
//
// A file that is not what this format promises fails with a message that
// says what and, where it can, on which line: a patch line without a name, x
// and y; coordinates that are no finite numbers; a block header without a
// patch number; a block cut short; a file that ends inside the population
// section; a file with neither a patch list nor a population section; a line
// longer than TLineReader::kMaxLineLength. A block header naming a patch
// number that no patch line had fails with "Line N: Patch does not exist".
//
// The reader is put together from parts: TFileSource (the bytes of a file),
// TLineReader (lines), TMPSectionReader (the sections and the patch list),
// TPopulationReader (the population section) and, for LoadMP,
// TPatchSetBuilder.
class TMPParser {
 public:
  TMPParser() = delete;

  // Reads the MP file at `path`, or the standard input when `path` is "-";
  // fails with a message naming the path when it cannot be opened or read.
  static TPatches LoadMP(const std::string& path, int32_t startYear);

  // Reads an MP file from the stream's current position; does not close it.
  static TPatches LoadMP(std::istream& stream, int32_t startYear);

  // Read as LoadMP does, but hand what is read to `sink` instead of building
  // a patch set. A failure may leave the sink partly filled. From a regular
  // file, a sink that takes whole rows (TMPSink::RowContent) may get the
  // population blocks read on up to `parallelism`'s threads, in parts of at least
  // `minPartBytes` (TParallelBlockReader).
  static void ReadMP(const std::string& path, int32_t startYear, TMPSink& sink,
                     TParallelism parallelism = {},
                     uint64_t minPartBytes = TReadParts::kMinPartBytes);
  static void ReadMP(std::istream& stream, int32_t startYear, TMPSink& sink);

  // A patch from one line of the patch list: "name,x,y[,further fields]".
  // Empty fields do not count. Fails when the line has fewer than three
  // fields or when x or y is not a finite number.
  static TPatch ParsePatchLine(std::string_view line);

  // Appends to `tokens` every maximal run of `text` free of the characters
  // of `delimiters`; empty tokens are never appended. An empty delimiter set
  // appends the whole text (if not empty).
  static void Tokenize(std::string_view text, std::vector<std::string>& tokens,
                       std::string_view delimiters);
};

}  // namespace zavoduzad
