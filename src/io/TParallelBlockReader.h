#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "io/TFileSource.h"
#include "io/TPatchIndex.h"
#include "io/TReadParts.h"
#include "model/TParallelism.h"
#include "model/TPopulationRow.h"
#include "model/TRun.h"

namespace zavoduzad {

// Reads the population blocks of a regular file on several threads. The
// bytes from the first block header to the end of the file are cut into
// parts of equal size, as many for each thread (up to
// TWorkers::kRangesPerThread), which the threads take in turn. The reader of
// a part finds the first header that begins in it (a line that holds "Pop."
// and starts with no number, which no block takes for a value) and reads
// every block whose header begins there, the last one beyond the part's end.
// The parts join when each one's first header is where the block before it
// ended; the blocks then are those that one thread reading from the top
// meets, in the same order.
//
// Anything else (a block that fails, parts that do not join, a file that
// ends before every block) gives nothing, and the caller reads the section
// on one thread, which finds the fault and its line.
class TParallelBlockReader {
 public:
  TParallelBlockReader() = delete;

  // Takes the row of one block, in the content asked for.
  using TPut = std::function<void(std::size_t slot, TPopulationRow row)>;

  static constexpr uint64_t kMinPartBytes = TReadParts::kMinPartBytes;

  // Hands put() the first `index.SlotCount()` blocks from `firstHeader`
  // (the offset of the first block header) on, each of `timeSteps` values,
  // in file order, and returns true; or returns false without a call when
  // the section is not read in parts (see above), or when it is too short
  // for two parts of at least `minPartBytes`.
  static bool Read(const TFileSource& file, uint64_t firstHeader, int64_t timeSteps,
                   const TPatchIndex& index, TRun::TContent content, TParallelism parallelism,
                   const TPut& put, uint64_t minPartBytes = kMinPartBytes);
};

// How a reader may read the population blocks: in parts of `File`, the
// regular file that it reads, on up to `Parallelism`'s threads, none shorter than
// `MinPartBytes`; without a file, or with one thread, from the top on one.
struct TBlockSplit {
  const TFileSource* File = nullptr;
  TParallelism Parallelism;
  uint64_t MinPartBytes = TParallelBlockReader::kMinPartBytes;
};

}  // namespace zavoduzad
