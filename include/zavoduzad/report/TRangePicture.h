#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/TEllipse.h"
#include "model/TParallelism.h"
#include "model/TPoint.h"
#include "model/TPointSeries.h"
#include "model/TRun.h"
#include "report/TRangeRequest.h"
#include "report/TRangeTable.h"

namespace zavoduzad {

// What the picture of a range shows, as the library computed it: the patches
// (those occupied in the last year apart), and per year of the table the
// hull, the weighted centroid (as printed), the edge centroids, the MCP area
// and the total population; and what a reader needs to read them: the edges
// in words, how the centroids were smoothed, the units.
struct TRangePicture {
  // The centroids of one edge: its column name and its words.
  struct TEdgeTrack {
    std::string Name;   // "edge_Y_high_0.1"
    std::string Words;  // "northern 10 % (Y high)"
    TPointSeries Points;
  };

  std::string Title;
  std::vector<int32_t> Years;
  std::vector<TPoint> Patches;
  std::vector<TPoint> OccupiedLastYear;    // the patches occupied in the last year
  std::vector<std::vector<TPoint>> Hulls;  // as TRunTools::YearlyMcpHulls gives them
  // As TRunTools::YearlyEllipses gives them, when the table has them; else
  // none.
  std::vector<TEllipse> Ellipses;
  TPointSeries Track;  // the weighted centroid
  std::vector<TEdgeTrack> Edges;
  std::vector<double> Areas;
  std::vector<double> Totals;
  // With a baseline: its year, its MCP (as Hulls gives it) and the overlap
  // of the last year's MCP with it (TPointTools::FindConvexOverlap).
  std::optional<int32_t> BaselineYear;
  std::vector<TPoint> BaselineHull;
  std::vector<TPoint> LastOverlap;
  std::string Smoothing;  // how the centroids were smoothed, in words; empty when not
  std::string LengthUnit = "coordinate units";
  std::string AreaUnit = "square coordinate units";

  // The picture of `table`, the range table of `run` that TRangeReport made
  // for `request` (the run as analysed), read from `path` ("-" for standard
  // input), whose name without folders starts the title. The track and the
  // edges are the table's columns, as printed; the hulls are computed on the
  // threads of `parallelism`.
  static TRangePicture Of(const TRangeTable& table, const TRun& run, const TRangeRequest& request,
                          const std::string& path, TParallelism parallelism = {});
};

}  // namespace zavoduzad
