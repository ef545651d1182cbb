#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/TPatch.h"
#include "model/TPopulationRow.h"
#include "model/TRun.h"

namespace zavoduzad {

// Receives what TMPParser reads from an MP file, in file order. Building a
// patch set is one use; a caller that needs less (occupancy only, say) can
// keep less than every population of every patch.
class TMPSink {
 public:
  virtual ~TMPSink() = default;

  // The file's scale, from its first line holding "km"; not called without one.
  virtual void SetScale(double scale) = 0;

  // A patch line. `slot` numbers the distinct patch names from 0 in the order
  // in which they first appear; a line that repeats an earlier name gets that
  // name's slot, and its patch replaces the earlier one.
  virtual void AddPatch(std::size_t slot, TPatch patch) = 0;

  // Called once, before the first population block, when the file has a
  // population section: its years are firstYear to firstYear + timeSteps - 1.
  virtual void BeginPopulations(int32_t firstYear, int64_t timeSteps) = 0;

  // One population block: the populations of the patch in `slot` in the
  // years firstYear, firstYear + 1, ... A later block for the same slot
  // replaces the values of the same years.
  virtual void SetPopulations(std::size_t slot, int32_t firstYear,
                              const std::vector<double>& populations) = 0;

  // A sink that keeps each block as a TPopulationRow of every year of the
  // section says in which content; the reader may then make the rows itself,
  // on several threads, and hand each with SetRow instead of SetPopulations
  // (in the same order, a later row for a slot replacing the earlier one).
  // Nothing, the default: SetPopulations only.
  virtual std::optional<TRun::TContent> RowContent() const { return std::nullopt; }
  virtual void SetRow(std::size_t /*slot*/, TPopulationRow /*row*/) {}
};

}  // namespace zavoduzad
