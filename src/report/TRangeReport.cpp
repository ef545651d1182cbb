#include "report/TRangeReport.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/TRunTools.h"
#include "model/TShortestText.h"
#include "model/TZavoduzadError.h"
#include "report/TWktText.h"

namespace zavoduzad {

namespace {

using TSmoothingMethod = TRangeRequest::TSmoothingMethod;

// What the columns are computed from: the run, the request, and the yearly
// sums that several columns share, made once.
struct TReportInputs {
  const TRun& Run;
  const TRangeRequest& Request;
  TParallelism Parallelism;
  TRunSums Sums;
  TPointSeries Weighted;  // the weighted centroids as printed: smoothed when asked
  std::vector<TEllipse> Ellipses;
  std::optional<TRunChange> Change;  // against the baseline, when asked
};

TPointSeries Smooth(const TRangeRequest::TSmoothing& smoothing, TPointSeries series) {
  const int32_t window = static_cast<int32_t>(smoothing.Window);
  switch (smoothing.Method) {
    case TSmoothingMethod::kMedian:
      return TRunTools::MedianSmoothing(series, window);
    case TSmoothingMethod::kMovingAverage:
      return TRunTools::MovingAverage(series, window);
    case TSmoothingMethod::kExponential:
      return TRunTools::ExponentialSmoothing(series, smoothing.Alpha);
    case TSmoothingMethod::kNone:
      break;
  }
  return series;
}

// The position of the first point that has both coordinates finite: the
// base of the drift. Nothing when there is none.
std::optional<std::size_t> FirstCentroidPosition(const TPointSeries& series) {
  for (std::size_t position = 0; position < series.Size(); ++position) {
    const TPoint& point = series.Points[position];
    if (std::isfinite(point.X) && std::isfinite(point.Y)) return position;
  }
  return std::nullopt;
}

// Each year's point minus that of the base, the direction of the yearly
// shifts; the years before it have no drift. RangeCoordShifts gives the base
// point minus each.
TPointSeries DriftSince(const TPointSeries& series, std::optional<std::size_t> base) {
  if (!base) {
    constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
    return {series.FirstYear, std::vector<TPoint>(series.Size(), TPoint{kMissing, kMissing})};
  }
  TPointSeries drift = TRunTools::RangeCoordShifts(series, static_cast<int32_t>(*base));
  for (std::size_t i = *base; i < drift.Size(); ++i) {
    // 0 - v rather than -v: the base year's shift of 0 stays 0, not -0.
    drift.Points[i] = {0.0 - drift.Points[i].X, 0.0 - drift.Points[i].Y};
  }
  return drift;
}

void AddMoveColumns(const std::string& name, TMoves moves, TRangeTable& table) {
  table.AddColumn(name + "_distance", std::move(moves.Distances));
  table.AddColumn(name + "_bearing", std::move(moves.Bearings));
}

// ---- The columns, one function each, in the order of kColumns.

void AddTotals(TReportInputs& in, TRangeTable& table) {
  table.AddColumn("total_population", in.Sums.Totals);
}

void AddOccupied(TReportInputs& in, TRangeTable& table) {
  table.AddWholeColumn("occupied_patches", std::move(in.Sums.OccupiedCounts));
}

void AddMcpArea(TReportInputs& in, TRangeTable& table) {
  // The change against a baseline has measured the MCPs already.
  table.AddColumn("mcp_area", in.Change ? in.Change->McpAreas
                                        : TRunTools::YearlyMcpAreas(in.Run, in.Parallelism));
}

void AddPercentMcpAreas(TReportInputs& in, TRangeTable& table) {
  for (const double percent : in.Request.McpPercents) {
    table.AddColumn(
        "mcp_area_" + TShortestText::Of(percent),
        TRunTools::YearlyMcpAreasOfPercent(in.Run, in.Sums.Centroids, percent, in.Parallelism));
  }
}

void AddCentroid(TReportInputs& in, TRangeTable& table) {
  table.AddPointColumns("centroid", Smooth(in.Request.Smoothing, std::move(in.Sums.Centroids)));
}

void AddWeighted(TReportInputs& in, TRangeTable& table) {
  // A copy: the ellipses are centred on the centroids as they are.
  in.Weighted = Smooth(in.Request.Smoothing, in.Sums.WeightedCentroids);
  table.AddPointColumns("weighted", in.Weighted);
}

void AddEdges(TReportInputs& in, TRangeTable& table) {
  for (const TRangeRequest::TEdge& edge : in.Request.Edges) {
    table.AddPointColumns(
        TRangeRequest::EdgeName(edge),
        Smooth(in.Request.Smoothing,
               TRunTools::EdgeCentroids(in.Run, in.Sums.Totals, edge.Share, edge.Axis, edge.FromLow,
                                        in.Parallelism)));
  }
}

// Shifts of the weighted centroid as printed: smoothed when asked; x and y
// first, then the same moves as distance and bearing, so that the columns of
// x and y stand where they always stood.
void AddShifts(TReportInputs& in, TRangeTable& table) {
  table.AddPointColumns("shift", TRunTools::YearlyShifts(in.Weighted));
  const std::optional<std::size_t> base = FirstCentroidPosition(in.Weighted);
  table.AddPointColumns("drift", DriftSince(in.Weighted, base));
  AddMoveColumns("shift", TRunTools::YearlyMoves(in.Weighted), table);
  const std::vector<double> none(in.Weighted.Size(), std::numeric_limits<double>::quiet_NaN());
  AddMoveColumns(
      "drift",
      base ? TRunTools::MovesFrom(in.Weighted, static_cast<int32_t>(*base)) : TMoves{none, none},
      table);
}

// The ellipse of each year's population as it is, not smoothed: a shape of
// the year, as the MCP is.
void AddEllipse(TReportInputs& in, TRangeTable& table) {
  in.Ellipses = TRunTools::YearlyEllipses(in.Run, in.Sums.WeightedCentroids, in.Parallelism);
  TRangeTable::TNumbers majors;
  TRangeTable::TNumbers minors;
  TRangeTable::TNumbers bearings;
  TRangeTable::TNumbers areas;
  for (const TEllipse& ellipse : in.Ellipses) {
    majors.push_back(ellipse.Major);
    minors.push_back(ellipse.Minor);
    bearings.push_back(ellipse.Bearing);
    areas.push_back(std::numbers::pi * ellipse.Major * ellipse.Minor);
  }
  table.AddColumn("ellipse_major", std::move(majors));
  table.AddColumn("ellipse_minor", std::move(minors));
  table.AddColumn("ellipse_bearing", std::move(bearings));
  table.AddColumn("ellipse_area", std::move(areas));
}

void AddChange(TReportInputs& in, TRangeTable& table) {
  TRunChange& change = *in.Change;
  table.AddWholeColumn("patches_gained", std::move(change.Gained));
  table.AddWholeColumn("patches_lost", std::move(change.Lost));
  table.AddWholeColumn("patches_kept", std::move(change.Kept));
  table.AddColumn("occupied_change_percent", std::move(change.OccupiedChangePercent));
  table.AddColumn("mcp_overlap_area", std::move(change.OverlapAreas));
  table.AddColumn("mcp_jaccard", std::move(change.Jaccard));
}

void AddMcpWkt(TReportInputs& in, TRangeTable& table) {
  std::vector<std::string> cells;
  for (const std::vector<TPoint>& hull : TRunTools::YearlyMcpHulls(in.Run, in.Parallelism)) {
    cells.push_back(TWktText::OfHull(hull));
  }
  table.AddTextColumn("mcp_wkt", std::move(cells));
}

void AddEllipseWkt(TReportInputs& in, TRangeTable& table) {
  std::vector<std::string> cells;
  for (const TEllipse& ellipse : in.Ellipses) cells.push_back(TWktText::OfEllipse(ellipse));
  table.AddTextColumn("ellipse_wkt", std::move(cells));
}

bool Always(const TRangeRequest&) { return true; }
bool WithPercents(const TRangeRequest& request) { return !request.McpPercents.empty(); }
bool WithEdges(const TRangeRequest& request) { return !request.Edges.empty(); }
bool WithShifts(const TRangeRequest& request) { return request.Shifts; }
bool WithWkt(const TRangeRequest& request) { return request.Wkt; }
bool WithEllipse(const TRangeRequest& request) { return request.Ellipse; }
bool WithEllipseWkt(const TRangeRequest& request) { return request.Ellipse && request.Wkt; }
bool WithBaseline(const TRangeRequest& request) { return request.Baseline.has_value(); }

// The table's columns after "year", in their order: whether the request
// shows them, and the function that adds them. A later column may use what
// an earlier one left in the inputs (the shifts use the weighted centroids);
// a column that takes a sum moves it out, after every use of it before.
struct TColumnRow {
  bool (*Shown)(const TRangeRequest&);
  void (*Add)(TReportInputs&, TRangeTable&);
};
constexpr TColumnRow kColumns[] = {
    {Always, AddTotals},       {Always, AddOccupied},
    {Always, AddMcpArea},      {WithPercents, AddPercentMcpAreas},
    {Always, AddCentroid},     {Always, AddWeighted},
    {WithEdges, AddEdges},     {WithShifts, AddShifts},
    {WithEllipse, AddEllipse}, {WithBaseline, AddChange},
    {WithWkt, AddMcpWkt},      {WithEllipseWkt, AddEllipseWkt},
};

// The run in km, or the reason that it cannot be: a file without a scale
// line, or one whose scale line gives no positive length (a line such as
// "Dimension 2.5 km" is read as 0), would give every length as 0 or
// nothing.
TRun InKm(TRun run) {
  if (!run.HasScale()) {
    throw TZavoduzadError(
        "Cannot give lengths in km: the file has no scale line (such as \"Cell size 2.5 km\")");
  }
  if (!(run.Scale() > 0) || !std::isfinite(run.Scale())) {
    throw TZavoduzadError("Cannot give lengths in km: the file's scale line gives a cell size of " +
                          TShortestText::Of(run.Scale()));
  }
  return TRun::InScaleUnits(std::move(run));
}

// The run as the request has it analysed: cleaned when asked, which may
// leave fewer years, in km when asked, and with its patches occupied above
// the request's threshold (which the cleaning follows too). Checks the
// request first.
TRun Analysed(TRun run, const TRangeRequest& request, TParallelism parallelism) {
  request.Check();
  if (request.Km) run = InKm(std::move(run));
  if (request.OccupiedAbove > 0) {
    run = TRun::WithOccupiedAbove(std::move(run), request.OccupiedAbove);
  }
  if (!request.CleanRunLength) return run;
  return TRunTools::Clean(std::move(run), static_cast<int32_t>(*request.CleanRunLength),
                          parallelism);
}

// The change of every year against the baseline: that of the year asked
// for, which the table must have, or else the first year with an occupied
// patch (the first year when none has one). A table without years has no
// change to give.
TRunChange ChangeOf(const TRun& run, const TRangeRequest::TBaseline& baseline,
                    const std::vector<int64_t>& occupiedCounts, TParallelism parallelism) {
  const std::vector<int32_t> years = run.Years();
  std::size_t index = 0;
  if (baseline.Year) {
    const int64_t year = *baseline.Year;
    if (years.empty() || year < years.front() || year > years.back()) {
      throw TZavoduzadError("baseline: the file has no year " + std::to_string(year) +
                            (years.empty()
                                 ? "; it has no years"
                                 : "; its years run from " + std::to_string(years.front()) +
                                       " to " + std::to_string(years.back())));
    }
    index = static_cast<std::size_t>(year - years.front());
  } else {
    while (index < occupiedCounts.size() && occupiedCounts[index] == 0) ++index;
    if (index == occupiedCounts.size()) index = 0;
  }
  if (years.empty()) return {};
  return TRunTools::ChangeAgainst(run, index, parallelism);
}

}  // namespace

TRangeReport::TRangeReport(TRun run, const TRangeRequest& request, TParallelism parallelism)
    : run_(Analysed(std::move(run), request, parallelism)), table_(run_.Years()) {
  TReportInputs inputs{run_, request, parallelism, TRunTools::Sums(run_, parallelism), {}, {}, {}};
  if (request.Baseline) {
    inputs.Change = ChangeOf(run_, *request.Baseline, inputs.Sums.OccupiedCounts, parallelism);
  }
  for (const TColumnRow& column : kColumns) {
    if (column.Shown(request)) column.Add(inputs, table_);
  }
}

}  // namespace zavoduzad
