#pragma once

#include <Rcpp.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "io/TMPSink.h"

// Hands everything the MP reader gives on to another sink, and between
// patch lines and population blocks lets R act on a Ctrl-C: a long read can
// then be stopped from the R console. Rcpp::checkUserInterrupt() throws a C++
// exception when the user asked to stop, which unwinds the reader (every
// resource it holds frees itself) and which Rcpp turns into R's interrupt.
class TInterruptCheckingSink : public zavoduzad::TMPSink {
 public:
  explicit TInterruptCheckingSink(zavoduzad::TMPSink& target) : target_(target) {}

  void SetScale(double scale) override { target_.SetScale(scale); }

  void AddPatch(std::size_t slot, zavoduzad::TPatch patch) override {
    target_.AddPatch(slot, std::move(patch));
    CountAndCheck(1);
  }

  void BeginPopulations(int32_t firstYear, int64_t timeSteps) override {
    target_.BeginPopulations(firstYear, timeSteps);
  }

  void SetPopulations(std::size_t slot, int32_t firstYear,
                      const std::vector<double>& populations) override {
    target_.SetPopulations(slot, firstYear, populations);
    CountAndCheck(populations.size() + 1);
  }

 private:
  // A check costs about a microsecond; one after every 2^16 values read
  // (a few milliseconds of reading) answers a Ctrl-C at once without slowing
  // the read down.
  static constexpr std::size_t kValuesPerCheck = std::size_t{1} << 16;

  void CountAndCheck(std::size_t values) {
    valuesSinceCheck_ += values;
    if (valuesSinceCheck_ < kValuesPerCheck) return;
    valuesSinceCheck_ = 0;
    Rcpp::checkUserInterrupt();
  }

  zavoduzad::TMPSink& target_;
  std::size_t valuesSinceCheck_ = kValuesPerCheck;  // checks at the first patch too
};
