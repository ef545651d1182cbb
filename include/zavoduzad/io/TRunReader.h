#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "io/TReadParts.h"
#include "model/TParallelism.h"
#include "model/TRun.h"

namespace zavoduzad {

// Reads an MP file into the engine's compact store, TRun: the same read as
// TMPParser::LoadMP (the same lines, the same failures and messages), without
// building a patch set. With TRun::TContent::kOccupancy only whether each
// population is above 0 is kept, an eighth of a byte a value, which is all
// the yearly areas need.
//
// From a regular file the population blocks are read on up to
// `parallelism`'s threads (TParallelism::Machine() is what the machine
// offers); the run is the
// same to the bit for every number. A stream, a pipe or the standard input
// is read on one. A part shorter than `minPartBytes` is not worth a thread;
// tests give less, to read small files in many parts.
class TRunReader {
 public:
  TRunReader() = delete;

  static TRun Load(const std::string& path, int32_t startYear,
                   TRun::TContent content = TRun::TContent::kPopulations,
                   TParallelism parallelism = {},
                   uint64_t minPartBytes = TReadParts::kMinPartBytes);
  static TRun Load(std::istream& stream, int32_t startYear,
                   TRun::TContent content = TRun::TContent::kPopulations);

  // A run with the patch number of each slot: the 1-based position, in the
  // file's patch list, of the line that the slot's patch comes from (the
  // last line of its name, whose position the run keeps). A block header
  // "Pop. N" names the patch of number N.
  struct TNumberedRun {
    TRun Run;
    std::vector<std::size_t> PatchNumbers;  // by slot
  };
  static TNumberedRun LoadNumbered(const std::string& path, int32_t startYear,
                                   TRun::TContent content = TRun::TContent::kPopulations,
                                   TParallelism parallelism = {},
                                   uint64_t minPartBytes = TReadParts::kMinPartBytes);
};

}  // namespace zavoduzad
