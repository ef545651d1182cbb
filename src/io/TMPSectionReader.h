#pragma once

#include <cstdint>

#include "io/TLineReader.h"
#include "io/TMPSink.h"
#include "io/TParallelBlockReader.h"

namespace zavoduzad {

// Walks the sections of an MP file, line by line from the top: the scale
// line (the first holding "km"), the patch list (from the first line holding
// ".KCH", "Pop" or ".DCH" to the line holding "Migration"), and the
// population section (from the line holding "Pop. ALL"), which it leaves to
// TPopulationReader. Every other line is skipped; nothing after the
// population section is read.
class TMPSectionReader {
 public:
  TMPSectionReader() = delete;

  // Reads the file from `reader` into `sink`. Fails for a patch line without
  // a name, x and y or with a coordinate that is no finite number, for a
  // population section met while the patch list is still open, and for a
  // file with neither a patch list nor a population section. The population
  // blocks may be read in parts as `split` allows (TPopulationReader).
  static void Read(TLineReader& reader, int32_t startYear, TMPSink& sink, TBlockSplit split = {});
};

}  // namespace zavoduzad
