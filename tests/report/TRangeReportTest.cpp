#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "io/TRunReader.h"
#include "model/TZavoduzadError.h"
#include "report/TRangeReport.h"

namespace zavoduzad {
namespace {

TRun MovingNorth() {
  return TRunReader::Load(ZAVODUZAD_FIXTURES "/range/moving_north.mp", 2000,
                          TRun::TContent::kPopulations);
}

TRun FourCorners() {
  return TRunReader::Load(ZAVODUZAD_FIXTURES "/range/four_corners.mp", 2000,
                          TRun::TContent::kPopulations);
}

std::vector<std::string> NamesOf(const TRangeTable& table) {
  std::vector<std::string> names;
  for (const TRangeTable::TColumn& column : table.Columns()) names.push_back(column.Name);
  return names;
}

// The columns every table has, then those asked for, in one fixed order
// whatever the order of the request's members; each with its type.
TEST(TRangeReportTest, ColumnsInTheirOrderWithTheirTypes) {
  EXPECT_EQ(NamesOf(TRangeReport(MovingNorth(), {}).Table()),
            (std::vector<std::string>{"year", "total_population", "occupied_patches", "mcp_area",
                                      "centroid_x", "centroid_y", "weighted_x", "weighted_y"}));
  TRangeRequest request;
  request.Wkt = true;
  request.Ellipse = true;
  request.Shifts = true;
  request.Edges = {{0.5, 'Y', false}};
  request.McpPercents = {50, 0.25};
  const TRangeReport report(MovingNorth(), request);
  const TRangeTable& table = report.Table();
  EXPECT_EQ(NamesOf(table),
            (std::vector<std::string>{
                "year",           "total_population", "occupied_patches",  "mcp_area",
                "mcp_area_50",    "mcp_area_0.25",    "centroid_x",        "centroid_y",
                "weighted_x",     "weighted_y",       "edge_Y_high_0.5_x", "edge_Y_high_0.5_y",
                "shift_x",        "shift_y",          "drift_x",           "drift_y",
                "shift_distance", "shift_bearing",    "drift_distance",    "drift_bearing",
                "ellipse_major",  "ellipse_minor",    "ellipse_bearing",   "ellipse_area",
                "mcp_wkt",        "ellipse_wkt"}));
  EXPECT_EQ(std::get<TRangeTable::TWholes>(table.Columns()[0].Values),
            (TRangeTable::TWholes{2000, 2001, 2002, 2003, 2004}));
  EXPECT_TRUE(std::holds_alternative<TRangeTable::TWholes>(table.Columns()[2].Values));
  EXPECT_TRUE(std::holds_alternative<TRangeTable::TTexts>(table.Columns().back().Values));
  EXPECT_EQ(table.RowCount(), 5u);
}

// Shifts and drift follow the weighted centroid as printed, smoothed when
// asked; the drift starts at 0 in the first year.
TEST(TRangeReportTest, ShiftsFollowTheSmoothedCentroid) {
  TRangeRequest request;
  request.Shifts = true;
  request.Smoothing = {TRangeRequest::TSmoothingMethod::kMovingAverage, 3, 0};
  const TRangeTable table = TRangeReport(MovingNorth(), request).TakeTable();
  const TRangeTable::TNumbers& y = *table.Numbers("weighted_y");
  const TRangeTable::TNumbers& shift = *table.Numbers("shift_y");
  const TRangeTable::TNumbers& drift = *table.Numbers("drift_y");
  ASSERT_EQ(y.size(), 5u);
  EXPECT_TRUE(std::isnan(y[0]));  // a running mean of 3 years has no first year
  EXPECT_EQ(drift[1], 0.0);
  EXPECT_EQ(shift[2], y[2] - y[1]);
  EXPECT_EQ(drift[3], y[3] - y[1]);
}

TRun RunOfText(const std::string& text) {
  std::istringstream stream(text);
  return TRunReader::Load(stream, 2000);
}

// With Km every length is the file's in cells times the scale line's cell
// size (here 2 km), every area times its square; counts and populations
// stay. Asked of the same rectangle in cells of 1 and of 2.
TEST(TRangeReportTest, KmScalesLengthsAndAreas) {
  TRangeRequest request;
  request.Edges = {{0.5, 'Y', false}};
  request.Shifts = true;
  request.McpPercents = {50, 100};
  request.Wkt = true;
  request.Ellipse = true;
  const TRangeTable cells = TRangeReport(FourCorners(), request).TakeTable();
  request.Km = true;
  const TRangeTable km =
      TRangeReport(TRunReader::Load(ZAVODUZAD_FIXTURES "/range/four_corners_2km.mp", 2000), request)
          .TakeTable();
  ASSERT_EQ(NamesOf(km), NamesOf(cells));
  for (const TRangeTable::TColumn& column : cells.Columns()) {
    const TRangeTable::TNumbers* inCells = std::get_if<TRangeTable::TNumbers>(&column.Values);
    if (inCells == nullptr) continue;
    // Bearings are angles: the same in either unit.
    const bool isArea = column.Name.ends_with("_area") || column.Name.rfind("mcp_area", 0) == 0;
    const bool isLength = column.Name.ends_with("_x") || column.Name.ends_with("_y") ||
                          column.Name.ends_with("_distance") || column.Name == "ellipse_major" ||
                          column.Name == "ellipse_minor";
    const double factor = isArea ? 4 : isLength ? 2 : 1;
    const TRangeTable::TNumbers& inKm = *km.Numbers(column.Name);
    for (std::size_t i = 0; i < inCells->size(); ++i) {
      if (std::isnan((*inCells)[i])) {
        EXPECT_TRUE(std::isnan(inKm[i])) << column.Name << " " << i;
      } else {
        EXPECT_EQ(inKm[i], (*inCells)[i] * factor) << column.Name << " " << i;
      }
    }
  }
  EXPECT_EQ(*km.Numbers("mcp_area"), (TRangeTable::TNumbers{0, 0, 24, 24, 0, 0, 48, 0}));
  EXPECT_EQ(std::get<TRangeTable::TTexts>(km.Columns()[km.Columns().size() - 2].Values)[6],
            "POLYGON ((8 0, 8 6, 0 6, 0 0, 8 0))");
}

// Km needs the length of a cell: a file without a scale line, or one whose
// line gives none (a "Dimension 2.5 km" reads as 0), refuses it; without
// Km such a file gives its table.
TEST(TRangeReportTest, KmWithoutACellSizeIsRefused) {
  const std::string patches = "A,0,0.KCH\nB,1,1\nMigration\nPop. ALL\nt\nPop. 1\n1\nPop. 2\n1\n";
  TRangeRequest request;
  request.Km = true;
  const struct {
    std::string firstLine;
    std::string message;
  } cases[] = {
      {"No scale here\n",
       "Cannot give lengths in km: the file has no scale line (such as \"Cell size 2.5 km\")"},
      {"Dimension 2.5 km\n",
       "Cannot give lengths in km: the file's scale line gives a cell size of 0"},
      {"Cell size -1 km\n",
       "Cannot give lengths in km: the file's scale line gives a cell size of -1"},
  };
  for (const auto& c : cases) {
    try {
      TRangeReport(RunOfText(c.firstLine + patches), request);
      ADD_FAILURE() << c.firstLine;
    } catch (const TZavoduzadError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
    EXPECT_EQ(TRangeReport(RunOfText(c.firstLine + patches), {}).Table().RowCount(), 1u);
  }
}

TEST(TRangeReportTest, ABrokenRequestIsRefused) {
  TRangeRequest request;
  request.McpPercents = {0};
  EXPECT_THROW(TRangeReport(MovingNorth(), request), TZavoduzadError);
}

}  // namespace
}  // namespace zavoduzad
