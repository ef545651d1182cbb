#pragma once

#include <cstdint>

namespace zavoduzad {

// How the readers (TRunReader, TMPParser::ReadMP) may cut the population
// blocks of a regular file into parts, each read on a thread of its own. It
// stands apart from the reader of the parts, so that a program that only
// reads files needs none of the reader's workings.
struct TReadParts {
  TReadParts() = delete;

  // A part shorter than this is not worth a thread: 1 MiB of value lines
  // takes a few milliseconds to read, a thread a small part of one to start.
  static constexpr uint64_t kMinPartBytes = uint64_t{1} << 20;
};

}  // namespace zavoduzad
