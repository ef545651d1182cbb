#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/TParallelism.h"
#include "model/TPoint.h"
#include "model/TPointSeries.h"
#include "model/TRun.h"
#include "report/TRangeTable.h"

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

  // The picture of `table`, a range table of `run` as TRangeReport made it
  // (the run as analysed), read from `path` ("-" for standard input), whose
  // name without folders starts the title. The track and the edges are the
  // table's columns, as printed; the hulls are computed on the threads of
  // `parallelism`.
  static TRangePicture Of(const TRangeTable& table, const TRun& run, const std::string& path,
                          TParallelism parallelism = {});
};

}  // namespace zavoduzad
