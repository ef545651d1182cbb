#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/TParallelism.h"
#include "report/TRangeRequest.h"

namespace zavoduzad {

// What the Zavoduzad-range command line asks for: the table (the request),
// and where it comes from and goes.
struct TRangeSettings {
  std::vector<std::string> MPFiles;  // the operands before Start_Year, in their order
  std::string FilesFrom;   // --files-from LIST: more paths, one a line ("-": standard input)
  bool KeepGoing = false;  // --keep-going: a file that fails does not stop the others
  int32_t StartYear = 0;
  TRangeRequest Request;
  std::string Delimiter = ",";
  std::optional<TParallelism>
      Threads;           // --threads N; ZAVODUZAD_THREADS or the machine decides without
  std::string SvgFile;   // --svg FILE: the picture of the range; empty for none
  bool Help = false;     // --help or -h: nothing else is read
  bool Version = false;  // --version: nothing else is read

  // Whether the table begins with the column "file": with more than one
  // operand file, and always with a list, however long, so that the tables
  // of lists cut from one study join up.
  bool HasFileColumn() const { return MPFiles.size() > 1 || !FilesFrom.empty(); }
};

}  // namespace zavoduzad
