#pragma once

namespace zavoduzad {

// How many threads a piece of work may run on: the reading of a file and the
// yearly analyses are split between them, and their results are the same for
// every number. One thread, the calling one, by default. A front end makes it
// from what its user asked for (TParallelismText) or from the machine
// (Machine); the library never reads the environment itself.
class TParallelism {
 public:
  // More threads than any machine this runs on offers: a larger number asked
  // for is taken for a typing error rather than started.
  static constexpr unsigned kMostThreads = 1024;

  // One thread: the calling one.
  constexpr TParallelism() = default;

  // `threads` threads, 0 taken for 1.
  constexpr explicit TParallelism(unsigned threads) : threads_(threads > 0 ? threads : 1) {}

  // A thread for each processor that this process may run on.
  static TParallelism Machine();

  // At least 1.
  constexpr unsigned Threads() const { return threads_; }

  friend constexpr bool operator==(TParallelism, TParallelism) = default;

 private:
  unsigned threads_ = 1;
};

}  // namespace zavoduzad
