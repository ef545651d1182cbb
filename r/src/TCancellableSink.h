#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "io/TMPSink.h"

// Hands everything the MP reader gives on to another sink, and ends the read
// between patch lines and population blocks once `cancelled` is set: a read
// that R has given up (after Ctrl-C) then stops instead of going on to the
// end of a large file. Throws TCancelled, which unwinds the reader (every
// resource it holds frees itself).
class TCancellableSink : public zavoduzad::TMPSink {
 public:
  struct TCancelled {};

  TCancellableSink(zavoduzad::TMPSink& target, const std::atomic<bool>& cancelled)
      : target_(target), cancelled_(cancelled) {}

  void SetScale(double scale) override { target_.SetScale(scale); }

  void AddPatch(std::size_t slot, zavoduzad::TPatch patch) override {
    ThrowIfCancelled();
    target_.AddPatch(slot, std::move(patch));
  }

  void BeginPopulations(int32_t firstYear, int64_t timeSteps) override {
    target_.BeginPopulations(firstYear, timeSteps);
  }

  void SetPopulations(std::size_t slot, int32_t firstYear,
                      const std::vector<double>& populations) override {
    ThrowIfCancelled();
    target_.SetPopulations(slot, firstYear, populations);
  }

 private:
  void ThrowIfCancelled() const {
    if (cancelled_.load(std::memory_order_relaxed)) throw TCancelled();
  }

  zavoduzad::TMPSink& target_;
  const std::atomic<bool>& cancelled_;
};
