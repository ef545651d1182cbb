#include <gtest/gtest.h>

#include <cmath>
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
  request.Shifts = true;
  request.Edges = {{0.5, 'Y', false}};
  request.McpPercents = {50, 0.25};
  const TRangeReport report(MovingNorth(), request);
  const TRangeTable& table = report.Table();
  EXPECT_EQ(NamesOf(table),
            (std::vector<std::string>{"year", "total_population", "occupied_patches", "mcp_area",
                                      "mcp_area_50", "mcp_area_0.25", "centroid_x", "centroid_y",
                                      "weighted_x", "weighted_y", "edge_Y_high_0.5_x",
                                      "edge_Y_high_0.5_y", "shift_x", "shift_y", "drift_x",
                                      "drift_y", "mcp_wkt"}));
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

TEST(TRangeReportTest, ABrokenRequestIsRefused) {
  TRangeRequest request;
  request.McpPercents = {0};
  EXPECT_THROW(TRangeReport(MovingNorth(), request), TZavoduzadError);
}

}  // namespace
}  // namespace zavoduzad
