#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/TBaseTable.h"
#include "app/TMcpAreaSink.h"
#include "app/TPopulationRows.h"
#include "io/TMPSink.h"

namespace zavoduzad {

// Reads an MP file for its base table alone, without building a patch set:
// the populations go into compact rows (TPopulationRows) and the areas into
// the occupancy bits of a TMcpAreaSink. The totals and centroids are then
// summed patch by patch in name order, as the library sums them, so the
// table equals TBaseTable::FromPatches of the set that TMPParser::LoadMP
// reads, bit for bit.
class TBaseTableSink : public TMPSink {
 public:
  // The table of what was read.
  TBaseTable Table();

  void SetScale(double) override {}
  void AddPatch(std::size_t slot, TPatch patch) override;
  void BeginPopulations(int32_t firstYear, int64_t timeSteps) override;
  // Takes whole blocks only, every year from BeginPopulations' firstYear on,
  // as TMPParser gives them.
  void SetPopulations(std::size_t slot, int32_t firstYear,
                      const std::vector<double>& populations) override;

 private:
  TMcpAreaSink areas_;
  std::vector<std::string> names_;  // by slot
  std::vector<TPoint> positions_;   // by slot
  std::optional<TPopulationRows> rows_;
  int32_t firstYear_ = 0;
  bool anyPopulation_ = false;
};

}  // namespace zavoduzad
