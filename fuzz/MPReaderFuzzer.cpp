// Arbitrary bytes through the MP file reader. The reader of a stream may
// refuse them with a TZavoduzadError and with nothing else; what it accepts
// keeps the reader's promises. The same bytes cut into lines in one piece and
// from a source that hands them out a few at a time give the same lines.
// The same bytes as a file read in parts on several threads give the run
// that one thread reads, or the same failure.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "io/TLineReader.h"
#include "io/TMPParser.h"
#include "io/TRunReader.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad::fuzz {
namespace {

struct TExpectedLine {
  TLineReader::TRead Read;
  std::string_view Text;
};

// The lines as a plain split gives them: a line feed ends a line, and a
// carriage return just before it belongs to the line end; text after the
// last line feed is a last line.
std::vector<TExpectedLine> SplitLines(std::string_view text) {
  std::vector<TExpectedLine> lines;
  auto withoutReturn = [](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  };
  std::size_t begin = 0;
  for (std::size_t feed = text.find('\n'); feed != std::string_view::npos;
       feed = text.find('\n', begin)) {
    lines.push_back({TLineReader::TRead::kLine, withoutReturn(text.substr(begin, feed - begin))});
    begin = feed + 1;
  }
  if (begin < text.size()) {
    lines.push_back({TLineReader::TRead::kLastLine, withoutReturn(text.substr(begin))});
  }
  return lines;
}

void CheckLines(TLineReader& reader, const std::vector<TExpectedLine>& expected) {
  std::string_view line;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    Check(reader.ReadLine(line) == expected[i].Read, "line reader: kind of read");
    Check(line == expected[i].Text, "line reader: text of a line");
    Check(reader.LineNumber() == static_cast<int64_t>(i + 1), "line reader: line number");
  }
  for (int again = 0; again < 2; ++again) {
    Check(reader.ReadLine(line) == TLineReader::TRead::kEnd && line.empty(),
          "line reader: the end stays the end");
  }
}

// A reader over `text` from a source that hands out at most `step` bytes a
// call into a buffer that starts `chunk` bytes long.
TLineReader ReaderOf(std::string_view text, std::size_t chunk, std::size_t step) {
  return TLineReader(
      [text, step, offset = std::size_t{0}](char* buffer, std::size_t size) mutable {
        const std::size_t count = std::min({size, step, text.size() - offset});
        if (count > 0) std::memcpy(buffer, text.data() + offset, count);
        offset += count;
        return count;
      },
      chunk);
}

// The text read in one piece, and a few bytes at a time through a small
// buffer that has to be refilled and grown.
void CheckLineReaders(std::string_view text, std::size_t chunk, std::size_t step) {
  const std::vector<TExpectedLine> expected = SplitLines(text);
  TLineReader whole = ReaderOf(text, text.size() + 1, text.size() + 1);
  CheckLines(whole, expected);
  TLineReader inPieces = ReaderOf(text, chunk, step);
  CheckLines(inPieces, expected);
}

// Tokens hold no delimiter, are never empty, and are the text less its
// delimiters.
void CheckTokenize(std::string_view text, std::string_view delimiters) {
  std::vector<std::string> tokens;
  TMPParser::Tokenize(text, tokens, delimiters);
  std::string joined;
  for (const std::string& token : tokens) {
    Check(!token.empty(), "Tokenize: an empty token");
    Check(token.find_first_of(delimiters) == std::string::npos, "Tokenize: a delimiter in a token");
    joined += token;
  }
  std::string kept;
  for (char c : text) {
    if (delimiters.find(c) == std::string_view::npos) kept += c;
  }
  Check(joined == kept, "Tokenize: tokens are not the text without its delimiters");
}

// A message fit for standard error: one line of printable text.
void CheckMessage(std::string_view message) {
  Check(!message.empty(), "an empty failure message");
  for (char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    Check(byte >= 0x20 && byte != 0x7f, "a control byte in a failure message");
  }
}

// Every patch has finite coordinates, and every patch with populations holds
// the same run of years from the start year on.
void CheckPatchSet(const TPatches& patches, int32_t startYear) {
  const std::vector<int32_t>* years = nullptr;
  std::vector<std::vector<int32_t>> yearLists;
  yearLists.reserve(patches.Size());
  for (const auto& [name, patch] : patches.Patches()) {
    Check(name == patch.Name(), "a patch stored under another name");
    Check(std::isfinite(patch.Coordinates().X) && std::isfinite(patch.Coordinates().Y),
          "a patch with a coordinate that is not finite");
    if (patch.Populations().empty()) continue;
    yearLists.push_back(patch.GetYearList());
    if (years == nullptr) {
      years = &yearLists.back();
      for (std::size_t i = 0; i < years->size(); ++i) {
        Check((*years)[i] == static_cast<int64_t>(startYear) + static_cast<int64_t>(i),
              "years that do not run from the start year on");
      }
    } else {
      Check(yearLists.back() == *years, "patches with different years");
    }
  }
}

// The run of the file read by one thread, or the failure's message.
struct TRead {
  std::optional<TRun> Run;
  std::string Error;
};

TRead ReadFile(const std::string& path, int32_t startYear, TRun::TContent content, unsigned threads,
               uint64_t minPartBytes) {
  TRead read;
  try {
    read.Run = TRunReader::Load(path, startYear, content, TParallelism(threads), minPartBytes);
  } catch (const TZavoduzadError& error) {
    read.Error = error.what();
  }
  return read;
}

void CheckReadInParts(std::string_view text, int32_t startYear, unsigned long long hash) {
  const std::string& path = WrittenInput(text);
  const TRun::TContent content =
      hash % 2 == 0 ? TRun::TContent::kPopulations : TRun::TContent::kOccupancy;
  const TRead one = ReadFile(path, startYear, content, 1, TReadParts::kMinPartBytes);
  const TRead parts = ReadFile(path, startYear, content, 2 + (hash >> 4) % 6, 1 + (hash >> 8) % 64);
  Check(one.Error == parts.Error, "read in parts, the file fails otherwise");
  if (!one.Run) return;
  const TRun& a = *one.Run;
  const TRun& b = *parts.Run;
  // The scale may be NaN ("nan km"): its bits must agree.
  Check(a.PatchCount() == b.PatchCount() && a.Years() == b.Years() &&
            std::bit_cast<uint64_t>(a.Scale()) == std::bit_cast<uint64_t>(b.Scale()),
        "read in parts, the file gives other patches or years");
  for (std::size_t slot = 0; slot < a.PatchCount(); ++slot) {
    Check(a.Name(slot) == b.Name(slot) && a.Position(slot) == b.Position(slot),
          "read in parts, a patch changes");
    Check(a.HoldsYears(slot) == b.HoldsYears(slot), "read in parts, a patch loses its years");
    if (!a.HoldsYears(slot)) continue;
    std::vector<std::size_t> occupiedA;
    std::vector<std::size_t> occupiedB;
    a.ForEachOccupiedYear(slot, 0, a.YearCount(), [&](std::size_t i) { occupiedA.push_back(i); });
    b.ForEachOccupiedYear(slot, 0, b.YearCount(), [&](std::size_t i) { occupiedB.push_back(i); });
    Check(occupiedA == occupiedB, "read in parts, a patch is occupied in other years");
    for (std::size_t i = 0; a.KeepsPopulations() && i < a.YearCount(); ++i) {
      Check(std::bit_cast<uint64_t>(a.Population(slot, i)) ==
                std::bit_cast<uint64_t>(b.Population(slot, i)),
            "read in parts, a population changes");
    }
  }
}

}  // namespace
}  // namespace zavoduzad::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zavoduzad;
  using namespace zavoduzad::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const unsigned long long hash = HashOf(data, size);

  CheckLineReaders(text, 1 + hash % 17, 1 + (hash >> 8) % 23);

  const std::string_view kDelimiters[] = {",", ". ", " ", "km", ""};
  CheckTokenize(text, kDelimiters[(hash >> 16) % 5]);

  const int32_t kStartYears[] = {2000, -7, std::numeric_limits<int32_t>::max() - 2,
                                 std::numeric_limits<int32_t>::min()};
  const int32_t startYear = kStartYears[(hash >> 24) % 4];
  std::istringstream stream{std::string(text)};
  try {
    CheckPatchSet(TMPParser::LoadMP(stream, startYear), startYear);
  } catch (const TZavoduzadError& error) {
    CheckMessage(error.what());
  }
  // A file and threads cost more than the rest: one input in four.
  if ((hash >> 40) % 4 == 0) CheckReadInParts(text, startYear, hash);
  return 0;
}
