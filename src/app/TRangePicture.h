#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/TPoint.h"
#include "model/TPointSeries.h"

namespace zavoduzad {

// What the picture of a range shows, as the library computed it: the patches,
// and per year of the table the hull, the weighted centroid (as printed), the
// edge centroids, the MCP area and the total population.
struct TRangePicture {
  std::string Title;
  std::vector<int32_t> Years;
  std::vector<TPoint> Patches;
  std::vector<std::vector<TPoint>> Hulls;  // as TRunTools::YearlyMcpHulls gives them
  TPointSeries Track;                      // the weighted centroid
  std::vector<std::pair<std::string, TPointSeries>> Edges;  // column name, centroids
  std::vector<double> Areas;
  std::vector<double> Totals;
};

}  // namespace zavoduzad
