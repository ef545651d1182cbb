#include "io/TParallelBlockReader.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "io/TBlockReader.h"
#include "io/TLineReader.h"
#include "model/TWorkers.h"

namespace zavoduzad {

namespace {

// Where the file ended before the next header.
constexpr uint64_t kFileEnd = std::numeric_limits<uint64_t>::max();

// The longest line a part reads. Value lines and headers are short; a longer
// line (what follows the last block, binary data) ends the part's work, and
// the reading on one thread, with its own bound and message, takes over if
// the line matters.
constexpr std::size_t kMaxPartLineLength = std::size_t{64} << 10;

struct TBlock {
  std::size_t Slot;
  TPopulationRow Row;
};

// What the thread of one part found.
struct TPart {
  uint64_t Begin = 0;
  uint64_t End = 0;
  std::optional<uint64_t> FirstHeader;  // the first header that begins in the part
  std::vector<TBlock> Blocks;
  // Read for occupancy: the words of each block's row, one block after the
  // other (TPopulationRow::WriteOccupancy), its row in Blocks left empty.
  std::vector<uint64_t> Occupancy;
  bool Complete = false;  // read without a fault up to Next
  uint64_t Next = 0;      // where the line after the part's last block begins
};

class TPartReader {
 public:
  TPartReader(const TFileSource& file, int64_t timeSteps, const TPatchIndex& index,
              TRun::TContent content, std::atomic<bool>& firstPartHasAll)
      : file_(file),
        timeSteps_(timeSteps),
        index_(index),
        content_(content),
        firstPartHasAll_(firstPartHasAll) {}

  // Fills `part`; a fault leaves it incomplete.
  void Read(TPart& part, bool first) {
    // A part after the first starts a byte early, so that the first line it
    // takes whole begins in the part: that byte is a line feed or belongs to
    // a line that began before.
    const uint64_t base = first ? part.Begin : part.Begin - 1;
    uint64_t position = base;
    // Once the first part holds every block, the others are of no use: their
    // source ends, so that what follows the last block is not read on.
    TLineReader reader(
        [&](char* buffer, std::size_t size) -> std::size_t {
          if (!first && firstPartHasAll_.load(std::memory_order_relaxed)) return 0;
          const std::size_t got = file_.ReadAt(position, buffer, size);
          position += got;
          return got;
        },
        TLineReader::kChunkSize, kMaxPartLineLength);
    try {
      std::string_view line;
      if (!first && reader.ReadLine(line) != TLineReader::TRead::kLine) return;
      for (;;) {
        if (reader.ReadLine(line) == TLineReader::TRead::kEnd) break;
        if (firstPartHasAll_.load(std::memory_order_relaxed)) return;
        if (base + reader.LineOffset() >= part.End) break;
        if (first || TBlockReader::IsHeader(line)) {
          part.FirstHeader = base + reader.LineOffset();
          ReadBlocks(reader, base, line, part, first);
          return;
        }
      }
      part.Complete = true;  // no header begins in the part
      part.Next = kFileEnd;
    } catch (...) {
      // Left incomplete: the reading on one thread meets the fault again
      // and reports it with its line.
    }
  }

 private:
  void ReadBlocks(TLineReader& reader, uint64_t base, std::string_view line, TPart& part,
                  bool first) {
    TBlockReader blocks(reader, index_, timeSteps_);
    const std::size_t wanted = index_.SlotCount();
    for (;;) {
      const std::size_t slot = blocks.SlotOfHeader(line, part.Blocks.size());
      const std::vector<double>& values = blocks.ReadValues(slot);
      if (content_ == TRun::TContent::kOccupancy) {
        const std::size_t at = part.Occupancy.size();
        part.Occupancy.resize(at + TPopulationRow::OccupancyWords(values.size()));
        TPopulationRow::WriteOccupancy(values, part.Occupancy.data() + at);
        part.Blocks.push_back({slot, TPopulationRow()});
      } else {
        part.Blocks.push_back({slot, TPopulationRow::Of(values)});
      }
      if (part.Blocks.size() == wanted) {
        if (first) firstPartHasAll_.store(true, std::memory_order_relaxed);
        break;
      }
      if (reader.ReadLine(line) == TLineReader::TRead::kEnd) {
        part.Next = kFileEnd;
        break;
      }
      part.Next = base + reader.LineOffset();
      if (part.Next >= part.End) break;
      if (firstPartHasAll_.load(std::memory_order_relaxed)) return;
    }
    part.Complete = true;
  }

  const TFileSource& file_;
  const int64_t timeSteps_;
  const TPatchIndex& index_;
  const TRun::TContent content_;
  std::atomic<bool>& firstPartHasAll_;
};

// How many blocks each part gives, when the parts join up to the last
// block wanted.
std::optional<std::vector<std::size_t>> Join(const std::vector<TPart>& parts, std::size_t wanted) {
  std::vector<std::size_t> taken(parts.size(), 0);
  std::size_t joined = 0;
  uint64_t expected = parts.front().Begin;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const TPart& part = parts[k];
    if (expected >= part.End) continue;  // a block of an earlier part runs over this one
    if (part.FirstHeader != expected) return std::nullopt;
    taken[k] = std::min(part.Blocks.size(), wanted - joined);
    joined += taken[k];
    if (joined == wanted) return taken;
    if (!part.Complete) return std::nullopt;
    expected = part.Next;
  }
  return std::nullopt;  // the file ends before the last block
}

}  // namespace

bool TParallelBlockReader::Read(const TFileSource& file, uint64_t firstHeader, int64_t timeSteps,
                                const TPatchIndex& index, TRun::TContent content,
                                TParallelism parallelism, const TPut& put, uint64_t minPartBytes) {
  const std::optional<uint64_t> size = file.RegularFileSize();
  if (!size || *size <= firstHeader || index.SlotCount() == 0) return false;
  const uint64_t span = *size - firstHeader;
  const uint64_t mostParts = span / std::max<uint64_t>(minPartBytes, 1);
  const uint64_t workers = std::min<uint64_t>(parallelism.Threads(), mostParts);
  if (workers < 2) return false;
  // Up to TWorkers::kRangesPerThread parts a thread, the same number for each,
  // so that a thread slowed down by other work takes fewer.
  const uint64_t count =
      workers * std::clamp<uint64_t>(mostParts / workers, 1, TWorkers::kRangesPerThread);
  std::vector<TPart> parts(count);
  for (uint64_t k = 0; k < count; ++k) {
    parts[k].Begin = firstHeader + span * k / count;
    parts[k].End = k + 1 == count ? kFileEnd : firstHeader + span * (k + 1) / count;
  }
  std::atomic<bool> firstPartHasAll{false};
  TPartReader reader(file, timeSteps, index, content, firstPartHasAll);
  TWorkers::ForRanges(count, TParallelism(static_cast<unsigned>(workers)), 1,
                      [&](std::size_t begin, std::size_t end) {
                        for (std::size_t k = begin; k < end; ++k) reader.Read(parts[k], k == 0);
                      });
  const std::optional<std::vector<std::size_t>> taken = Join(parts, index.SlotCount());
  if (!taken) return false;
  // Rows of occupancy are made here, on one thread: made as the parts are
  // read, each one a block of memory of its own, they kept the threads
  // waiting on each other for the heap.
  const std::size_t words = TPopulationRow::OccupancyWords(static_cast<std::size_t>(timeSteps));
  for (std::size_t k = 0; k < parts.size(); ++k) {
    for (std::size_t b = 0; b < (*taken)[k]; ++b) {
      TBlock& block = parts[k].Blocks[b];
      put(block.Slot,
          content == TRun::TContent::kOccupancy
              ? TPopulationRow::OccupancyOfWords(parts[k].Occupancy.data() + b * words, words)
              : std::move(block.Row));
    }
  }
  return true;
}

}  // namespace zavoduzad
