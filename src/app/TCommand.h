#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "app/TTextWriter.h"

namespace zavoduzad {

// What both commands do around their own work: compute everything first,
// then write standard output once, and turn any failure into its message on
// standard error and exit status 1 ("Out of memory" when memory runs out), so
// that a failure never leaves a partial table behind.
class TCommand {
 public:
  // The outcome of a command's work.
  struct TResult {
    int Status = 0;
    std::string Error;                         // for standard error, when not empty
    std::function<void(TTextWriter&)> Output;  // writes standard output, when set
  };

  TCommand() = delete;

  // Runs `work` and reports its result; returns the exit status.
  static int Run(const std::function<TResult()>& work, std::ostream& out, std::ostream& err);
};

}  // namespace zavoduzad
