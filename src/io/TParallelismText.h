#pragma once

#include <string>

#include "model/TParallelism.h"

namespace zavoduzad {

// A number of threads as a user writes it, on a command line or in the
// environment, with the messages that both front ends give.
class TParallelismText {
 public:
  TParallelismText() = delete;

  // The environment variable through which the front ends let their user
  // set the threads of every command at once; they read it, the library does
  // not.
  static constexpr const char* kVariable = "ZAVODUZAD_THREADS";

  // `text` as a number of threads: decimal digits alone, from 1 to
  // TParallelism::kMostThreads. Fails with a message that names `setting`
  // (the option or the variable) and echoes the text.
  static TParallelism Parse(const std::string& setting, const std::string& text);

  // The value of kVariable as a front end read it (nullptr when it is not
  // set): as Parse reads it when it is not empty, else
  // TParallelism::Machine().
  static TParallelism FromVariable(const char* value);
};

}  // namespace zavoduzad
