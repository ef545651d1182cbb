#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/TOccupancyGrid.h"
#include "io/TMPSink.h"

namespace zavoduzad {

// Reads an MP file for its yearly MCP areas alone. Instead of every
// population of every patch it keeps each patch's position and one bit per
// patch and year, which is all the areas need: the memory of a large file
// drops from 16 bytes per value to an eighth of a byte. The bits are kept
// patch by patch as the blocks arrive and turned year by year for the areas.
class TMcpAreaSink : public TMPSink {
 public:
  // The number of distinct patches read.
  std::size_t PatchCount() const { return names_.size(); }

  // One area per year that the patches hold, in year order: the same as
  // TCentroidTools::Zavoduzad of the patch set that TMPParser::LoadMP reads.
  std::vector<double> Areas();

  void SetScale(double) override {}
  void AddPatch(std::size_t slot, TPatch patch) override;
  void BeginPopulations(int32_t firstYear, int64_t timeSteps) override;
  void SetPopulations(std::size_t slot, int32_t firstYear,
                      const std::vector<double>& populations) override;

 private:
  std::vector<std::string> names_;                     // by slot
  std::vector<TPoint> positions_;                      // by slot
  std::vector<std::vector<uint64_t>> occupiedBySlot_;  // by slot: one bit per time step
  int32_t firstYear_ = 0;
  std::size_t timeSteps_ = 0;
  bool anyPopulation_ = false;
};

}  // namespace zavoduzad
