#pragma once

#include <optional>
#include <string>

#include "model/TParallelism.h"
#include "report/TRangeRequest.h"

namespace zavoduzad {

// What the Zavoduzad-range command line asks for: the table (the request),
// and where it comes from and goes.
struct TRangeSettings {
  std::string MPFile;
  int32_t StartYear = 0;
  TRangeRequest Request;
  std::string Delimiter = ",";
  std::optional<TParallelism>
      Threads;           // --threads N; ZAVODUZAD_THREADS or the machine decides without
  std::string SvgFile;   // --svg FILE: the picture of the range; empty for none
  bool Help = false;     // --help or -h: nothing else is read
  bool Version = false;  // --version: nothing else is read
};

}  // namespace zavoduzad
