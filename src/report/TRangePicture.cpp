/*
 * Gathers what the range picture draws from one file's run and the range table made for it. That
 * covers the title, the patch positions, those occupied in the last year, the yearly hulls and
 * optional ellipses, the centroid and edge tracks, the areas and totals, and an optional baseline
 * with its overlap. Of reads the table by column name ("weighted_x", "mcp_area", an edge's name
 * with "_x" and "_y"), so those columns must be in the table made with the same request. The hulls
 * run parallel to the years, which lets the baseline's index pick its hull.
 */
#include "report/TRangePicture.h"

#include <cstddef>
#include <variant>

#include "analysis/TRunTools.h"
#include "geometry/TPointTools.h"
#include "io/TFileSource.h"

namespace zavoduzad {

namespace {

// "twelve_patches.mp, 2000 to 2012: MCP, weighted centroid": the file's
// name, without its folders, and the years.
std::string PictureTitle(const std::string& path, const TRun& run) {
  // With no folder separator in the path, find_last_of gives npos and npos + 1 wraps to 0, so the
  // whole path is kept.
  std::string title = path == TFileSource::kStandardInput
                          ? std::string("standard input")
                          : path.substr(path.find_last_of(TFileSource::kFolderEnds) + 1);
  // A run with no years gets only the file's name as its title.
  if (run.YearCount() > 0) {
    title += ", " + std::to_string(run.FirstYear()) + " to " + std::to_string(run.Years().back()) +
             ": MCP, weighted centroid";
  }
  return title;
}

// The points of the columns name_x and name_y.
TPointSeries PointsOf(const TRangeTable& table, const std::string& name, int32_t firstYear) {
  const TRangeTable::TNumbers& xs = *table.Numbers(name + "_x");
  const TRangeTable::TNumbers& ys = *table.Numbers(name + "_y");
  TPointSeries series{firstYear, {}};
  // One point is taken per row of the x column, each paired with the y at the same index; the
  // series is labelled from `firstYear`.
  for (std::size_t i = 0; i < xs.size(); ++i) series.Points.push_back({xs[i], ys[i]});
  return series;
}

// The patches occupied (population above 0) in the run's last year.
std::vector<TPoint> OccupiedInLastYear(const TRun& run) {
  std::vector<TPoint> occupied;
  if (run.YearCount() == 0) return occupied;
  for (std::size_t slot = 0; slot < run.PatchCount(); ++slot) {
    // Slots that hold no years are skipped.
    if (!run.HoldsYears(slot)) continue;
    // Only the last year is asked about, so a patch occupied then adds its position once.
    run.ForEachOccupiedYear(slot, run.YearCount() - 1, 1,
                            [&](std::size_t) { occupied.push_back(run.Position(slot)); });
  }
  return occupied;
}

// The place of the baseline year among the table's years: the year asked
// for, or the first with an occupied patch (the first year when none has
// one), as the report chose it.
std::size_t BaselineIndex(const TRangeTable& table, const TRangeRequest::TBaseline& baseline,
                          const std::vector<int32_t>& years) {
  // A year asked for becomes its distance from the first year: years 2000 to 2012 with a baseline
  // of 2005 give index 5.
  if (baseline.Year) return static_cast<std::size_t>(*baseline.Year - years.front());
  const TRangeTable::TWholes* counts = nullptr;
  for (const TRangeTable::TColumn& column : table.Columns()) {
    if (column.Name == "occupied_patches") counts = &std::get<TRangeTable::TWholes>(column.Values);
  }
  // Without an "occupied_patches" column, the first year serves.
  if (counts == nullptr) return 0;
  std::size_t index = 0;
  while (index < counts->size() && (*counts)[index] == 0) ++index;
  return index == counts->size() ? 0 : index;
}

}  // namespace

TRangePicture TRangePicture::Of(const TRangeTable& table, const TRun& run,
                                const TRangeRequest& request, const std::string& path,
                                TParallelism parallelism) {
  TRangePicture picture;
  picture.Title = PictureTitle(path, run);
  picture.Years = run.Years();
  // Positions are taken in slot order, one per patch, occupied or not.
  for (std::size_t slot = 0; slot < run.PatchCount(); ++slot) {
    picture.Patches.push_back(run.Position(slot));
  }
  picture.OccupiedLastYear = OccupiedInLastYear(run);
  picture.Hulls = TRunTools::YearlyMcpHulls(run, parallelism);
  if (request.Ellipse) picture.Ellipses = TRunTools::YearlyEllipses(run, parallelism);
  const int32_t firstYear = run.FirstYear();
  picture.Track = PointsOf(table, "weighted", firstYear);
  for (const TRangeRequest::TEdge& edge : request.Edges) {
    const std::string name = TRangeRequest::EdgeName(edge);
    picture.Edges.push_back(
        {name, TRangeRequest::EdgeWords(edge), PointsOf(table, name, firstYear)});
  }
  picture.Areas = *table.Numbers("mcp_area");
  picture.Totals = *table.Numbers("total_population");
  // A baseline is kept only when there are years, since both its year and its hull are taken by
  // index into them.
  if (request.Baseline && !picture.Years.empty()) {
    const std::size_t base = BaselineIndex(table, *request.Baseline, picture.Years);
    picture.BaselineYear = picture.Years[base];
    picture.BaselineHull = picture.Hulls[base];
    picture.LastOverlap =
        TPointTools::FindConvexOverlap(picture.Hulls.back(), picture.BaselineHull);
  }
  // These words are what the legend's notes print.
  picture.Smoothing = request.SmoothingWords();
  picture.LengthUnit = request.LengthUnit();
  picture.AreaUnit = request.AreaUnit();
  return picture;
}

}  // namespace zavoduzad
