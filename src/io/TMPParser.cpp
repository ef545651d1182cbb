/*
 * Reads an MP file into patches, either collected by LoadMP or handed to any TMPSink by ReadMP.
 * Each LoadMP runs ReadMP into a fresh TPatchSetBuilder and returns what Take gives. Each ReadMP
 * wraps its source in a TLineReader callback and leaves the walk over the sections to
 * TMPSectionReader, which calls ParsePatchLine for each line of the patch list. Only the path form
 * passes a block split, so only a file can have its population read in parts.
 */
#include "io/TMPParser.h"

#include <cmath>
#include <optional>
#include <utility>

#include "io/TFileSource.h"
#include "io/TLineReader.h"
#include "io/TLineText.h"
#include "io/TMPSectionReader.h"
#include "io/TMessageText.h"
#include "io/TNumberText.h"
#include "io/TPatchSetBuilder.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

TPatches TMPParser::LoadMP(const std::string& path, int32_t startYear) {
  TPatchSetBuilder builder;
  ReadMP(path, startYear, builder);
  return builder.Take();
}

TPatches TMPParser::LoadMP(std::istream& stream, int32_t startYear) {
  TPatchSetBuilder builder;
  ReadMP(stream, startYear, builder);
  return builder.Take();
}

void TMPParser::ReadMP(const std::string& path, int32_t startYear, TMPSink& sink,
                       TParallelism parallelism, uint64_t minPartBytes) {
  TFileSource file(path);
  TLineReader reader([&file](char* buffer, std::size_t size) { return file.Read(buffer, size); });
  // Without a regular file size the split carries no file, and the population is read on one
  // thread.
  const TBlockSplit split{file.RegularFileSize() ? &file : nullptr, parallelism, minPartBytes};
  TMPSectionReader::Read(reader, startYear, sink, split);
}

void TMPParser::ReadMP(std::istream& stream, int32_t startYear, TMPSink& sink) {
  TLineReader reader([&stream](char* buffer, std::size_t size) -> std::size_t {
    stream.read(buffer, static_cast<std::streamsize>(size));
    // A short read at the end sets only eofbit and failbit, so gcount's smaller count passes on;
    // only badbit is a fault.
    if (stream.bad()) throw TZavoduzadError("Cannot read the MP file's stream");
    return static_cast<std::size_t>(stream.gcount());
  });
  TMPSectionReader::Read(reader, startYear, sink);
}

TPatch TMPParser::ParsePatchLine(std::string_view line) {
  // One pass over the line for the three fields.
  std::size_t position = 0;
  const std::optional<std::string_view> name = TLineText::NextToken(line, ",", position);
  const std::optional<std::string_view> x = TLineText::NextToken(line, ",", position);
  const std::optional<std::string_view> y = TLineText::NextToken(line, ",", position);
  // Tokens come in order, so a y means a name and an x were found too; empty fields are skipped
  // and extra ones ignored, so "A,,1,2" gives name A, x 1, y 2.
  if (!y) {
    throw TZavoduzadError("patch line needs a name, x and y separated by commas: " +
                          TMessageText::Quote(line));
  }
  TPatch patch(std::string(*name), "", TNumberText::ParseDouble(*x), TNumberText::ParseDouble(*y));
  // ParseDouble never fails, so "abc" passes as 0; only inf, nan or an out-of-range value such as
  // 1e999 is stopped here.
  if (!std::isfinite(patch.Coordinates().X) || !std::isfinite(patch.Coordinates().Y)) {
    throw TZavoduzadError("patch line has a coordinate that is not a finite number: " +
                          TMessageText::Quote(line));
  }
  return patch;
}

void TMPParser::Tokenize(std::string_view text, std::vector<std::string>& tokens,
                         std::string_view delimiters) {
  std::size_t position = 0;
  while (const std::optional<std::string_view> token =
             TLineText::NextToken(text, delimiters, position)) {
    tokens.emplace_back(*token);
  }
}

}  // namespace zavoduzad
