#include "io/TMPParser.h"

#include <fcntl.h>
#ifndef _WIN32  // for now Windows reads every file in chunks, in binary mode
#include <sys/mman.h>
#else
#include <windows.h>
#define O_CLOEXEC O_BINARY
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

#include "io/TLineReader.h"
#include "io/TNumberText.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

// Whether `literal` stands anywhere in `line`. A plain loop: most lines are a
// few characters long, too short to gain from a library search.
bool Holds(std::string_view line, std::string_view literal) {
  if (line.size() < literal.size()) return false;
  const std::size_t last = line.size() - literal.size();
  for (std::size_t i = 0; i <= last; ++i) {
    if (line[i] == literal[0] && line.compare(i, literal.size(), literal) == 0) return true;
  }
  return false;
}

// The token of `text` that starts at or after `position` when the text is
// cut at the characters of `delimiters`; moves `position` past it.
std::optional<std::string_view> NextToken(std::string_view text, std::string_view delimiters,
                                          std::size_t& position) {
  const std::size_t start = text.find_first_not_of(delimiters, position);
  if (start == std::string_view::npos) {
    position = text.size();
    return std::nullopt;
  }
  const std::size_t end = std::min(text.find_first_of(delimiters, start), text.size());
  position = end;
  return text.substr(start, end - start);
}

// The n-th (0-based) token of `text` cut at the characters of `delimiters`.
std::optional<std::string_view> NthToken(std::string_view text, std::string_view delimiters,
                                         std::size_t n) {
  std::size_t position = 0;
  std::optional<std::string_view> token = NextToken(text, delimiters, position);
  while (token && n-- > 0) token = NextToken(text, delimiters, position);
  return token;
}

// A line or a patch name as it can stand in a message: cut short, control
// bytes shown as '?'.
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
  std::size_t position = 0;
  while (const std::optional<std::string_view> word = NextToken(*beforeUnit, " ", position)) {
    lastWord = *word;
  }
  return TNumberText::ParseDouble(lastWord);
}

// The patches met so far: the slot of each distinct name, and the slot of
// each patch line by its 1-based number in the patch list.
struct TPatchIndex {
  std::unordered_map<std::string, std::size_t> SlotOfName;
  std::vector<const std::string*> NameOfSlot;  // points into SlotOfName's keys
  std::vector<std::size_t> SlotOfNumber;

  std::size_t Add(const std::string& name) {
    auto [it, added] = SlotOfName.try_emplace(name, NameOfSlot.size());
    if (added) NameOfSlot.push_back(&it->first);
    SlotOfNumber.push_back(it->second);
    return it->second;
  }
};

// The state of one read of the population section.
class TPopulationReader {
 public:
  TPopulationReader(TLineReader& reader, const TPatchIndex& index, int32_t startYear, TMPSink& sink)
      : reader_(reader), index_(index), startYear_(startYear), sink_(sink) {}

  void Read();

 private:
  std::string Here(const std::string& message) const {
    return "Line " + std::to_string(reader_.LineNumber()) + ": " + message;
  }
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

void TPopulationReader::Read() {
  CountTimeSteps();  // leaves the header of the first block in line_
  sink_.BeginPopulations(startYear_, timeSteps_);
  values_.reserve(static_cast<std::size_t>(timeSteps_));
  // One block per distinct patch, matched to its patch by the header.
  const std::size_t blocks = index_.NameOfSlot.size();
  for (std::size_t block = 0; block < blocks; ++block) {
    ReadBlock(SlotOfHeader(line_, block));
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

std::size_t TPopulationReader::SlotOfHeader(std::string_view header, std::size_t block) {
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
  if (number < 1 || static_cast<uint64_t>(number) > index_.SlotOfNumber.size()) {
    throw TZavoduzadError("Patch does not exist");
  }
  return index_.SlotOfNumber[static_cast<std::size_t>(number - 1)];
}

void TPopulationReader::ReadBlock(std::size_t slot) {
  values_.clear();
  while (static_cast<int64_t>(values_.size()) < timeSteps_) {
    if (reader_.ReadLine(line_) == TLineReader::TRead::kEnd) {
      throw TZavoduzadError("The MP file ends inside the population block of patch " +
                            Quote(*index_.NameOfSlot[slot]) + " after " +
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
    if (!startsWithNumber && Holds(line_, "Pop.")) {
      throw TZavoduzadError(
          Here("the population block of patch " + Quote(*index_.NameOfSlot[slot]) + " ends after " +
               std::to_string(values_.size()) + " of " + std::to_string(timeSteps_) + " values"));
    }
    values_.push_back(TNumberText::ParseDouble(line_.substr(first)));
  }
  sink_.SetPopulations(slot, startYear_, values_);
}

// Builds the patch set that LoadMP returns.
class TPatchSetBuilder : public TMPSink {
 public:
  TPatches Take() { return std::move(patches_); }

  void SetScale(double scale) override { patches_.SetScale(scale); }

  void AddPatch(std::size_t slot, TPatch patch) override {
    const std::string name = patch.Name();
    patches_.AddPatch(std::move(patch));
    TPatch* stored = &patches_.GetPatch(name);
    if (slot == bySlot_.size()) {
      bySlot_.push_back(stored);
    } else {
      bySlot_[slot] = stored;
    }
  }

  void BeginPopulations(int32_t, int64_t) override {}

  void SetPopulations(std::size_t slot, int32_t firstYear,
                      const std::vector<double>& populations) override {
    TPatch& patch = *bySlot_[slot];
    // Room for the block, taken when the block has arrived: memory follows
    // the values that the file holds, not the sizes it announces.
    patch.ReserveYears(populations.size());
    for (std::size_t i = 0; i < populations.size(); ++i) {
      patch.SetYear(static_cast<int32_t>(firstYear + static_cast<int64_t>(i)), populations[i]);
    }
  }

 private:
  TPatches patches_;
  std::vector<TPatch*> bySlot_;
};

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

// Unmaps a mapped file when the read is over, also on a failure.
class TMapping {
 public:
  TMapping(void* address, std::size_t size) : address_(address), size_(size) {}
  TMapping(const TMapping&) = delete;
  TMapping& operator=(const TMapping&) = delete;
#ifndef _WIN32
  ~TMapping() { ::munmap(address_, size_); }
#endif

 private:
  void* address_;
  std::size_t size_;
};

std::string CannotRead(const std::string& path, const std::string& why) {
  return "Cannot read MP file \"" + path + "\": " + why;
}

}  // namespace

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

void TMPParser::ReadMP(const std::string& path, int32_t startYear, TMPSink& sink) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
#ifdef _WIN32  // Windows refuses to open a folder as a file
    if (errno == EACCES && ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
        (::GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      throw TZavoduzadError(CannotRead(path, "it is a directory"));
    }
#endif
    throw TZavoduzadError("Cannot open MP file \"" + path + "\": " + std::strerror(errno));
  }
  TFileDescriptor file(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0) throw TZavoduzadError(CannotRead(path, std::strerror(errno)));
  if (S_ISDIR(status.st_mode)) throw TZavoduzadError(CannotRead(path, "it is a directory"));

#ifndef _WIN32
  // A regular file is mapped and read in place; anything else (a pipe, say)
  // is read in chunks.
  if (S_ISREG(status.st_mode) && status.st_size > 0) {
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (mapped != MAP_FAILED) {
      TMapping mapping(mapped, size);
      ::madvise(mapped, size, MADV_SEQUENTIAL);
      TLineReader reader(std::string_view(static_cast<const char*>(mapped), size));
      Read(reader, startYear, sink);
      return;
    }
  }
#endif
  TLineReader reader([&](char* buffer, std::size_t size) -> std::size_t {
    for (;;) {
      const ssize_t got = ::read(file.Get(), buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw TZavoduzadError(CannotRead(path, std::strerror(errno)));
    }
  });
  Read(reader, startYear, sink);
}

void TMPParser::ReadMP(std::istream& stream, int32_t startYear, TMPSink& sink) {
  TLineReader reader([&](char* buffer, std::size_t size) -> std::size_t {
    stream.read(buffer, static_cast<std::streamsize>(size));
    if (stream.bad()) throw TZavoduzadError("Cannot read the MP file's stream");
    return static_cast<std::size_t>(stream.gcount());
  });
  Read(reader, startYear, sink);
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
  std::size_t position = 0;
  while (const std::optional<std::string_view> token = NextToken(text, delimiters, position)) {
    tokens.emplace_back(*token);
  }
}

void TMPParser::Read(TLineReader& reader, int32_t startYear, TMPSink& sink) {
  bool scaleFound = false;
  bool listOpen = false;
  bool listClosed = false;
  TPatchIndex index;
  std::string_view line;
  // A last line without a line end is not examined here: in a well-formed
  // file the population section, read below, comes after every such line.
  while (reader.ReadLine(line) == TLineReader::TRead::kLine) {
    if (!scaleFound && Holds(line, "km")) {
      sink.SetScale(ScaleOf(line));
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
          const std::size_t slot = index.Add(patch.Name());
          sink.AddPatch(slot, std::move(patch));
        } catch (const TZavoduzadError& error) {
          throw TZavoduzadError("Line " + std::to_string(reader.LineNumber()) + ": " +
                                error.what());
        }
        listOpen = true;
      }
    }
    if (populationSection) {
      TPopulationReader(reader, index, startYear, sink).Read();
      return;
    }
  }
  if (!listOpen && !listClosed) {
    throw TZavoduzadError(
        "Not an MP file: no patch list (\".KCH\", \"Pop\" or \".DCH\") and no population "
        "section (\"Pop. ALL\") found");
  }
}

}  // namespace zavoduzad
