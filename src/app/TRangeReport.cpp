#include "app/TRangeReport.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "analysis/TRunTools.h"
#include "app/TRangePicture.h"
#include "app/TRangeSvg.h"
#include "app/TWktText.h"
#include "io/TFileSource.h"
#include "io/TMessageText.h"
#include "io/TOutputFile.h"
#include "io/TRunReader.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

using TSmoothingMethod = TRangeSettings::TSmoothingMethod;

TPointSeries Smooth(const TRangeSettings& settings, TPointSeries series) {
  switch (settings.Smoothing) {
    case TSmoothingMethod::kMedian:
      return TRunTools::MedianSmoothing(series, settings.Window);
    case TSmoothingMethod::kMovingAverage:
      return TRunTools::MovingAverage(series, settings.Window);
    case TSmoothingMethod::kExponential:
      return TRunTools::ExponentialSmoothing(series, settings.Alpha);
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
// it have no drift. RangeCoordShifts gives the base point minus each.
TPointSeries DriftSinceFirstCentroid(const TPointSeries& series) {
  std::size_t basePosition = 0;
  while (basePosition < series.Size() && !(std::isfinite(series.Points[basePosition].X) &&
                                           std::isfinite(series.Points[basePosition].Y))) {
    ++basePosition;
  }
  if (basePosition == series.Size()) {
    constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
    return {series.FirstYear, std::vector<TPoint>(series.Size(), TPoint{kMissing, kMissing})};
  }
  TPointSeries drift = TRunTools::RangeCoordShifts(series, static_cast<int32_t>(basePosition));
  for (std::size_t i = basePosition; i < drift.Size(); ++i) {
    // 0 - v rather than -v: the base year's shift of 0 stays 0, not -0.
    drift.Points[i] = {0.0 - drift.Points[i].X, 0.0 - drift.Points[i].Y};
  }
  return drift;
}

std::vector<std::string> HullsAsText(const std::vector<std::vector<TPoint>>& hulls) {
  std::vector<std::string> cells;
  cells.reserve(hulls.size());
  for (const std::vector<TPoint>& hull : hulls) cells.push_back(TWktText::OfHull(hull));
  return cells;
}

// "twelve_patches.mp, 2000 to 2012: MCP, weighted centroid": the file's
// name, without its folders, and the years.
std::string PictureTitle(const std::string& path, const TRun& run) {
  std::string title = path == TFileSource::kStandardInput
                          ? std::string("standard input")
                          : path.substr(path.find_last_of(TFileSource::kFolderEnds) + 1);
  if (run.YearCount() > 0) {
    title += ", " + std::to_string(run.FirstYear()) + " to " + std::to_string(run.Years().back()) +
             ": MCP, weighted centroid";
  }
  return title;
}

}  // namespace

TRangeTable TRangeReport::Make(const TRangeSettings& settings, TParallelism parallelism) {
  const bool drawing = !settings.SvgFile.empty();
  // Refused before the file is read: the picture would take its place.
  if (drawing && TOutputFile::IsInput(settings.SvgFile, settings.MPFile)) {
    throw TZavoduzadError("Cannot write SVG file " + TMessageText::Quote(settings.SvgFile) +
                          ": it is the MP file");
  }
  TRun run = TRunReader::Load(settings.MPFile, settings.StartYear, TRun::TContent::kPopulations,
                              parallelism);
  if (settings.CleanRunLength) {
    run = TRunTools::Clean(std::move(run), *settings.CleanRunLength, parallelism);
  }
  // What the picture shows, when one is asked for, gathered as the columns
  // are computed.
  TRangePicture picture;
  TRunSums sums = TRunTools::Sums(run, parallelism);
  TRangeTable table(run.Years());
  if (drawing) picture.Totals = sums.Totals;
  table.AddColumn("total_population", sums.Totals);
  table.AddWholeColumn("occupied_patches", std::move(sums.OccupiedCounts));
  std::vector<double> areas = TRunTools::YearlyMcpAreas(run, parallelism);
  if (drawing) picture.Areas = areas;
  table.AddColumn("mcp_area", std::move(areas));
  for (const TRangeSettings::TMcpPercent& mcp : settings.McpPercents) {
    table.AddColumn("mcp_area_" + mcp.Text, TRunTools::YearlyMcpAreasOfPercent(
                                                run, sums.Centroids, mcp.Percent, parallelism));
  }
  table.AddPointColumns("centroid", Smooth(settings, std::move(sums.Centroids)));
  const TPointSeries weighted = Smooth(settings, std::move(sums.WeightedCentroids));
  table.AddPointColumns("weighted", weighted);
  for (const TRangeSettings::TEdge& edge : settings.Edges) {
    TPointSeries centroids =
        Smooth(settings, TRunTools::EdgeCentroids(run, sums.Totals, edge.Share, edge.Axis,
                                                  edge.FromLow, parallelism));
    table.AddPointColumns(EdgeName(edge), centroids);
    if (drawing) picture.Edges.emplace_back(EdgeName(edge), std::move(centroids));
  }
  sums = TRunSums();  // what is left of the sums is not needed any more
  if (settings.Shifts) {
    // Shifts of the weighted centroid as printed: smoothed when asked.
    table.AddPointColumns("shift", TRunTools::YearlyShifts(weighted));
    table.AddPointColumns("drift", DriftSinceFirstCentroid(weighted));
  }
  if (settings.Wkt || drawing) {
    std::vector<std::vector<TPoint>> hulls = TRunTools::YearlyMcpHulls(run, parallelism);
    if (settings.Wkt) table.AddTextColumn("mcp_wkt", HullsAsText(hulls));
    picture.Hulls = std::move(hulls);
  }
  if (drawing) {
    picture.Title = PictureTitle(settings.MPFile, run);
    picture.Years = run.Years();
    for (std::size_t slot = 0; slot < run.PatchCount(); ++slot) {
      picture.Patches.push_back(run.Position(slot));
    }
    picture.Track = weighted;
    TRangeSvg::Write(settings.SvgFile, picture);
  }
  return table;
}

}  // namespace zavoduzad
