#include "app/TRangeReport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "analysis/TCentroidTools.h"
#include "app/TBaseTable.h"
#include "app/TBaseTableSink.h"
#include "io/TMPParser.h"

namespace zavoduzad {

namespace {

using TSmoothingMethod = TRangeSettings::TSmoothingMethod;

// The base table, and the patch set that it was computed from when the
// settings need one.
struct TReading {
  TBaseTable Base;
  std::optional<TPatches> Patches;
};

TReading Read(const TRangeSettings& settings) {
  // The base table alone is read through a sink that keeps the populations
  // compactly: building a patch set costs 16 bytes per value.
  if (!settings.CleanRunLength && settings.Edges.empty()) {
    TBaseTableSink sink;
    TMPParser::ReadMP(settings.MPFile, settings.StartYear, sink);
    return {sink.Table(), std::nullopt};
  }
  TPatches patches = TMPParser::LoadMP(settings.MPFile, settings.StartYear);
  if (settings.CleanRunLength) {
    patches = TCentroidTools::CleanPatches(patches, *settings.CleanRunLength);
  }
  TBaseTable base = TBaseTable::FromPatches(patches);
  return {std::move(base), std::move(patches)};
}

TCentroids Smooth(const TRangeSettings& settings, const TCentroids& series) {
  switch (settings.Smoothing) {
    case TSmoothingMethod::kMedian:
      return TCentroidTools::MedianSmoothing(series, settings.Window);
    case TSmoothingMethod::kMovingAverage:
      return TCentroidTools::MovingAverage(series, settings.Window);
    case TSmoothingMethod::kExponential:
      return TCentroidTools::ExponentialSmoothing(series, settings.Alpha);
    case TSmoothingMethod::kNone:
      break;
  }
  return series;
}

// "edge_Y_high_0.1": the arguments of the --edge, share last.
std::string EdgeName(const TRangeSettings::TEdge& edge) {
  return std::string("edge_")
      .append(1, edge.Axis)
      .append(edge.FromLow ? "_low_" : "_high_")
      .append(edge.ShareText);
}

// Each year's point minus that of the first year with a centroid (both
// coordinates finite), the direction of the yearly shifts; the years before
// it have no drift. GetRangeCoordShifts gives the base point minus each.
TCentroids DriftSinceFirstCentroid(const TCentroids& series) {
  TCentroids drift;
  int32_t basePosition = 0;
  for (const auto& [year, point] : series.Points()) {
    if (std::isfinite(point.X) && std::isfinite(point.Y)) break;
    ++basePosition;
  }
  if (static_cast<std::size_t>(basePosition) == series.Size()) return drift;
  const TCentroids baseMinusEach = TCentroidTools::GetRangeCoordShifts(series, basePosition);
  for (const auto& [year, shift] : baseMinusEach.Points()) {
    // 0 - v rather than -v: the base year's shift of 0 stays 0, not -0.
    drift.SetCoords(year, {0.0 - shift.X, 0.0 - shift.Y});
  }
  return drift;
}

}  // namespace

TRangeTable TRangeReport::Make(const TRangeSettings& settings) {
  const TReading reading = Read(settings);
  const TBaseTable& base = reading.Base;
  TRangeTable table(base.Years);
  table.AddColumn("total_population", base.TotalPopulation);
  table.AddWholeColumn("occupied_patches", base.OccupiedPatches);
  table.AddColumn("mcp_area", base.McpArea);
  table.AddPointColumns("centroid", Smooth(settings, base.Centroids));
  const TCentroids weighted = Smooth(settings, base.WeightedCentroids);
  table.AddPointColumns("weighted", weighted);
  for (const TRangeSettings::TEdge& edge : settings.Edges) {
    const TCentroids edgeSeries = TCentroidTools::GetSubpopulationWeightedMeans(
        *reading.Patches, edge.Share, edge.Axis, edge.FromLow);
    table.AddPointColumns(EdgeName(edge), Smooth(settings, edgeSeries));
  }
  if (settings.Shifts) {
    // Shifts of the weighted centroid as printed: smoothed when asked.
    table.AddPointColumns("shift", TCentroidTools::GetYearlyRangeCoordShifts(weighted));
    table.AddPointColumns("drift", DriftSinceFirstCentroid(weighted));
  }
  return table;
}

}  // namespace zavoduzad
