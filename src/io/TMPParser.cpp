#include "io/TMPParser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "io/TLineReader.h"
#include "io/TNumberText.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

bool Holds(std::string_view line, std::string_view literal) {
  return line.find(literal) != std::string_view::npos;
}

// The n-th (0-based) token of `text` cut at the characters of `delimiters`.
std::optional<std::string_view> NthToken(std::string_view text, std::string_view delimiters,
                                         std::size_t n) {
  std::size_t start = text.find_first_not_of(delimiters);
  while (start != std::string_view::npos) {
    const std::size_t end = text.find_first_of(delimiters, start);
    const std::string_view token =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (n-- == 0) return token;
    if (end == std::string_view::npos) break;
    start = text.find_first_not_of(delimiters, end);
  }
  return std::nullopt;
}

// A line as it can stand in a message: cut short, control bytes shown as '?'.
std::string Quote(std::string_view line) {
  constexpr std::size_t kMaxShown = 60;
  std::string shown = "\"";
  for (std::size_t i = 0; i < line.size() && i < kMaxShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    shown += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  }
  if (line.size() > kMaxShown) shown += "...";
  return shown + "\"";
}

// The scale is the last blank-separated word before the line's first k or m.
double ScaleOf(std::string_view line) {
  const std::optional<std::string_view> beforeUnit = NthToken(line, "km", 0);
  if (!beforeUnit) return 0.0;
  std::string_view lastWord;
  for (std::size_t i = 0;; ++i) {
    const std::optional<std::string_view> word = NthToken(*beforeUnit, " ", i);
    if (!word) break;
    lastWord = *word;
  }
  return TNumberText::ParseDouble(lastWord);
}

// The state of one read of the population section.
class TPopulationReader {
 public:
  TPopulationReader(TLineReader& reader, TPatches& patches,
                    const std::vector<std::string>& patchNames, int32_t startYear)
      : reader_(reader), patches_(patches), patchNames_(patchNames), startYear_(startYear) {}

  void Read();

 private:
  std::string Here(const std::string& message) const {
    return "Line " + std::to_string(reader_.LineNumber()) + ": " + message;
  }
  void CountTimeSteps();
  TPatch& PatchOfHeader(std::string_view header, std::size_t block);
  void ReadBlock(TPatch& patch);

  TLineReader& reader_;
  TPatches& patches_;
  const std::vector<std::string>& patchNames_;
  const int32_t startYear_;
  int64_t timeSteps_ = 0;
  std::string_view line_;
};

void TPopulationReader::Read() {
  CountTimeSteps();  // leaves the header of the first block in line_
  if (patches_.Empty()) return;
  const std::size_t blocks = patches_.Size();
  for (std::size_t block = 0; block < blocks; ++block) {
    ReadBlock(PatchOfHeader(line_, block));
    const TLineReader::TRead read = reader_.ReadLine(line_);
    if (read == TLineReader::TRead::kEnd && block + 1 < blocks) {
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
    if (Holds(line_, "Pop.")) break;
    ++timeSteps_;
  }
  if (timeSteps_ > 0 && startYear_ > std::numeric_limits<int32_t>::max() - (timeSteps_ - 1)) {
    throw TZavoduzadError("Start_Year " + std::to_string(startYear_) + " with " +
                          std::to_string(timeSteps_) + " time steps gives years beyond " +
                          std::to_string(std::numeric_limits<int32_t>::max()));
  }
}

TPatch& TPopulationReader::PatchOfHeader(std::string_view header, std::size_t block) {
  // Block headers are found by position; one without "Pop." means the block
  // before it was longer than the number of time steps.
  if (!Holds(header, "Pop.")) {
    throw TZavoduzadError(Here("expected the header of population block " +
                               std::to_string(block + 1) + " (\"Pop. <patch number>\"), found " +
                               Quote(header)));
  }
  const std::optional<std::string_view> numberText = NthToken(header, ". ", 1);
  if (!numberText) {
    throw TZavoduzadError(Here("block header has no patch number: " + Quote(header)));
  }
  const int64_t number = TNumberText::ParseLong(*numberText);
  if (number < 1 || static_cast<uint64_t>(number) > patchNames_.size()) {
    throw TZavoduzadError("Patch does not exist");
  }
  return patches_.GetPatch(patchNames_[static_cast<std::size_t>(number - 1)]);
}

void TPopulationReader::ReadBlock(TPatch& patch) {
  patch.ReserveYears(static_cast<std::size_t>(timeSteps_));
  for (int64_t step = 0; step < timeSteps_;) {
    if (reader_.ReadLine(line_) == TLineReader::TRead::kEnd) {
      throw TZavoduzadError("The MP file ends inside the population block of patch \"" +
                            patch.Name() + "\" after " + std::to_string(step) + " of " +
                            std::to_string(timeSteps_) + " values");
    }
    if (TNumberText::IsBlank(line_)) continue;
    if (Holds(line_, "Pop.")) {
      throw TZavoduzadError(Here("the population block of patch \"" + patch.Name() +
                                 "\" ends after " + std::to_string(step) + " of " +
                                 std::to_string(timeSteps_) + " values"));
    }
    patch.SetYear(static_cast<int32_t>(startYear_ + step), TNumberText::ParseDouble(line_));
    ++step;
  }
}

// Closes a file descriptor when the read is over, also on a failure.
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd) : fd_(fd) {}
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  ~TFileDescriptor() { ::close(fd_); }
  int Get() const { return fd_; }

 private:
  int fd_;
};

std::string CannotRead(const std::string& path, const std::string& why) {
  return "Cannot read MP file \"" + path + "\": " + why;
}

}  // namespace

TPatches TMPParser::LoadMP(const std::string& path, int32_t startYear) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    throw TZavoduzadError("Cannot open MP file \"" + path + "\": " + std::strerror(errno));
  }
  TFileDescriptor file(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0) throw TZavoduzadError(CannotRead(path, std::strerror(errno)));
  if (S_ISDIR(status.st_mode)) throw TZavoduzadError(CannotRead(path, "it is a directory"));

  TLineReader reader([&](char* buffer, std::size_t size) -> std::size_t {
    for (;;) {
      const ssize_t got = ::read(file.Get(), buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw TZavoduzadError(CannotRead(path, std::strerror(errno)));
    }
  });
  return Load(reader, startYear);
}

TPatches TMPParser::LoadMP(std::istream& stream, int32_t startYear) {
  TLineReader reader([&](char* buffer, std::size_t size) -> std::size_t {
    stream.read(buffer, static_cast<std::streamsize>(size));
    if (stream.bad()) throw TZavoduzadError("Cannot read the MP file's stream");
    return static_cast<std::size_t>(stream.gcount());
  });
  return Load(reader, startYear);
}

TPatch TMPParser::ParsePatchLine(std::string_view line) {
  const std::optional<std::string_view> name = NthToken(line, ",", 0);
  const std::optional<std::string_view> x = NthToken(line, ",", 1);
  const std::optional<std::string_view> y = NthToken(line, ",", 2);
  if (!y) {
    throw TZavoduzadError("patch line needs a name, x and y separated by commas: " + Quote(line));
  }
  TPatch patch(std::string(*name), "", TNumberText::ParseDouble(*x), TNumberText::ParseDouble(*y));
  if (!std::isfinite(patch.Coordinates().X) || !std::isfinite(patch.Coordinates().Y)) {
    throw TZavoduzadError("patch line has a coordinate that is not a finite number: " +
                          Quote(line));
  }
  return patch;
}

void TMPParser::Tokenize(std::string_view text, std::vector<std::string>& tokens,
                         std::string_view delimiters) {
  for (std::size_t i = 0;; ++i) {
    const std::optional<std::string_view> token = NthToken(text, delimiters, i);
    if (!token) return;
    tokens.emplace_back(*token);
  }
}

TPatches TMPParser::Load(TLineReader& reader, int32_t startYear) {
  TPatches patches;
  bool scaleFound = false;
  bool listOpen = false;
  bool listClosed = false;
  std::vector<std::string> patchNames;  // by patch number - 1
  std::string_view line;
  // A last line without a line end is not examined here: in a well-formed
  // file the population section, read below, comes after every such line.
  while (reader.ReadLine(line) == TLineReader::TRead::kLine) {
    if (!scaleFound && Holds(line, "km")) {
      patches.SetScale(ScaleOf(line));
      scaleFound = true;
    }
    const bool populationSection = Holds(line, "Pop. ALL");
    if (populationSection && listOpen) {
      throw TZavoduzadError("Line " + std::to_string(reader.LineNumber()) +
                            ": the patch list is not closed by a \"Migration\" line before the "
                            "population section (\"Pop. ALL\")");
    }
    if (!populationSection &&
        (listOpen ||
         (!listClosed && (Holds(line, ".KCH") || Holds(line, "Pop") || Holds(line, ".DCH"))))) {
      if (Holds(line, "Migration")) {
        listClosed = true;
        listOpen = false;
      } else {
        try {
          TPatch patch = ParsePatchLine(line);
          patchNames.push_back(patch.Name());
          patches.AddPatch(std::move(patch));
        } catch (const TZavoduzadError& error) {
          throw TZavoduzadError("Line " + std::to_string(reader.LineNumber()) + ": " +
                                error.what());
        }
        listOpen = true;
      }
    }
    if (populationSection) {
      TPopulationReader(reader, patches, patchNames, startYear).Read();
      return patches;
    }
  }
  if (!listOpen && !listClosed) {
    throw TZavoduzadError(
        "Not an MP file: no patch list (\".KCH\", \"Pop\" or \".DCH\") and no population "
        "section (\"Pop. ALL\") found");
  }
  return patches;
}

}  // namespace zavoduzad
