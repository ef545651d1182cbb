/*
 * Tests the baseline change columns of the range report: where they stand in the table and their
 * types, how the default baseline is chosen, what happens when nothing is occupied or no year is
 * left, how the overlap scales with km, and how a baseline adds its hull and overlap to the
 * picture and its SVG.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "geometry/TPointTools.h"
#include "io/TRunReader.h"
#include "model/TZavoduzadError.h"
#include "report/TRangePicture.h"
#include "report/TRangeReport.h"
#include "report/TRangeSvg.h"

namespace zavoduzad {
namespace {

// Fixtures are read with populations and their first year counted as 2000.
TRun Load(const std::string& name) {
  return TRunReader::Load(ZAVODUZAD_FIXTURES "/range/" + name, 2000, TRun::TContent::kPopulations);
}

std::vector<std::string> NamesOf(const TRangeTable& table) {
  std::vector<std::string> names;
  for (const TRangeTable::TColumn& column : table.Columns()) names.push_back(column.Name);
  return names;
}

// Throws rather than returning nothing, so a misspelt name fails the test instead of reading an
// absent column.
const TRangeTable::TColumn& ColumnOf(const TRangeTable& table, const std::string& name) {
  for (const TRangeTable::TColumn& column : table.Columns()) {
    if (column.Name == name) return column;
  }
  throw TZavoduzadError("no column " + name);
}

// The change columns stand after the shifts and before the shapes; the
// counts are whole numbers. The areas are the same with and without them,
// though the change measures the MCPs for both.
TEST(RangeChangeReportTest, ChangeColumnsInTheirPlace) {
  TRangeRequest request;
  request.Wkt = true;
  request.Shifts = true;
  // An empty baseline leaves the year to the report's default.
  request.Baseline = TRangeRequest::TBaseline{};
  const TRangeReport report(Load("moving_north.mp"), request);
  const TRangeTable& table = report.Table();
  EXPECT_EQ(NamesOf(table), (std::vector<std::string>{"year",
                                                      "total_population",
                                                      "occupied_patches",
                                                      "mcp_area",
                                                      "centroid_x",
                                                      "centroid_y",
                                                      "weighted_x",
                                                      "weighted_y",
                                                      "shift_x",
                                                      "shift_y",
                                                      "drift_x",
                                                      "drift_y",
                                                      "shift_distance",
                                                      "shift_bearing",
                                                      "drift_distance",
                                                      "drift_bearing",
                                                      "patches_gained",
                                                      "patches_lost",
                                                      "patches_kept",
                                                      "occupied_change_percent",
                                                      "mcp_overlap_area",
                                                      "mcp_jaccard",
                                                      "mcp_wkt"}));
  // Patch counts are held as whole numbers, not as doubles.
  for (const char* name : {"patches_gained", "patches_lost", "patches_kept"}) {
    EXPECT_TRUE(std::holds_alternative<TRangeTable::TWholes>(ColumnOf(table, name).Values));
  }
  // A request left at its defaults gives the plain table, whose areas must match to the bit.
  EXPECT_EQ(*table.Numbers("mcp_area"),
            *TRangeReport(Load("moving_north.mp"), {}).Table().Numbers("mcp_area"));
}

// The first year with an occupied patch is the baseline; where no year has
// one, the first year is, and every change is 0 or empty. A file without
// years has an empty table, whose given baseline is refused.
TEST(RangeChangeReportTest, DefaultBaselineAndYearsWithoutOccupiedPatches) {
  TRangeRequest first;
  first.Baseline = TRangeRequest::TBaseline{};
  TRangeRequest given = first;
  // 2001 is the first year of four_corners.mp with an occupied patch, so naming it must give the
  // same patches_kept as the default.
  given.Baseline->Year = 2001;
  // four_corners.mp has nothing occupied in 2000 and two patches in 2001.
  EXPECT_EQ(
      std::get<TRangeTable::TWholes>(
          ColumnOf(TRangeReport(Load("four_corners.mp"), first).Table(), "patches_kept").Values),
      std::get<TRangeTable::TWholes>(
          ColumnOf(TRangeReport(Load("four_corners.mp"), given).Table(), "patches_kept").Values));
  TRangeRequest cleaned = first;
  cleaned.CleanRunLength = 1000;  // no patch is left, and no year
  // With every year gone the default baseline has nothing to pick, yet the report still succeeds,
  // with no rows.
  EXPECT_EQ(TRangeReport(Load("four_corners.mp"), cleaned).Table().RowCount(), 0u);
  // A year that is named, though, must exist, and the message says the file has none.
  cleaned.Baseline->Year = 2000;
  try {
    TRangeReport(Load("four_corners.mp"), cleaned);
    ADD_FAILURE();
  } catch (const TZavoduzadError& error) {
    EXPECT_EQ(std::string(error.what()), "baseline: the file has no year 2000; it has no years");
  }
  TRangeRequest threshold = first;
  threshold.OccupiedAbove = 1e300;  // nothing is occupied
  const TRangeTable none = TRangeReport(Load("moving_north.mp"), threshold).TakeTable();
  // With nothing occupied the baseline has no patches and an MCP of no area, so every percent
  // change and Jaccard index is NaN rather than 0.
  for (const double percent : *none.Numbers("occupied_change_percent")) {
    EXPECT_TRUE(std::isnan(percent));
  }
  for (const double jaccard : *none.Numbers("mcp_jaccard")) EXPECT_TRUE(std::isnan(jaccard));
  // moving_north.mp has five years, 2000 to 2004, each with an MCP of 0.
  EXPECT_EQ(*none.Numbers("mcp_area"), std::vector<double>(5, 0.0));
}

// In km the overlap scales as the areas do.
TEST(RangeChangeReportTest, OverlapInKm) {
  TRangeRequest request;
  // Every year is compared with 2002's MCP.
  request.Baseline = TRangeRequest::TBaseline{2002};
  const TRangeTable plain = TRangeReport(Load("four_corners.mp"), request).TakeTable();
  request.Km = true;
  // four_corners_2km.mp holds the same shapes in cells 2 km long.
  const TRangeTable km = TRangeReport(Load("four_corners_2km.mp"), request).TakeTable();
  const std::vector<double>& plainOverlap = *plain.Numbers("mcp_overlap_area");
  const std::vector<double>& kmOverlap = *km.Numbers("mcp_overlap_area");
  ASSERT_EQ(plainOverlap.size(), kmOverlap.size());
  for (std::size_t i = 0; i < plainOverlap.size(); ++i) {
    // Areas grow by the square of the cell size: 2 * 2 = 4.
    EXPECT_EQ(kmOverlap[i], 4 * plainOverlap[i]) << i;
  }
  EXPECT_EQ(plainOverlap[2], 6);  // 2002 against itself: its triangle
  EXPECT_EQ(plainOverlap[6], 6);  // the rectangle of 2006 holds it
}

// With a baseline the picture outlines the baseline's MCP and shades its
// overlap with the last year's: the squares [0, 4]^2 of 2000 and [2, 6]^2 of
// 2001 overlap in [2, 4]^2.
TEST(RangeChangeReportTest, PictureOutlinesTheBaselineAndShadesTheOverlap) {
  // Patches a to d are the corners of [0, 4]^2 and e to h those of [2, 6]^2; each population block
  // holds two years, the first four patches occupied only in 2000 and the last four only in 2001.
  const std::string text =
      "a,0,0.KCH\nb,4,0\nc,4,4\nd,0,4\ne,2,2\nf,6,2\ng,6,6\nh,2,6\nMigration\nPop. ALL\n"
      "t\nt\nPop. 1\n1\n0\nPop. 2\n1\n0\nPop. 3\n1\n0\nPop. 4\n1\n0\nPop. 5\n0\n1\n"
      "Pop. 6\n0\n1\nPop. 7\n0\n1\nPop. 8\n0\n1\n";
  TRangeRequest request;
  request.Baseline = TRangeRequest::TBaseline{};
  std::istringstream stream(text);
  // The first year with an occupied patch is 2000, so it becomes the baseline.
  const TRangeReport report(TRunReader::Load(stream, 2000, TRun::TContent::kPopulations), request);
  const TRangePicture picture =
      TRangePicture::Of(report.Table(), report.Run(), request, "squares.mp");
  EXPECT_EQ(picture.BaselineYear, 2000);
  // The hull's corners come from (0, 0) anticlockwise.
  EXPECT_EQ(picture.BaselineHull, (std::vector<TPoint>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
  // The overlap [2, 4]^2 is 2 by 2, an area of 4.
  EXPECT_EQ(TPointTools::FindConvexPolygonArea(picture.LastOverlap), 4);
  const std::string svg = TRangeSvg::Draw(picture);
  // The overlap is tagged with the last year and the dashed hull with the baseline year; each also
  // gets a legend line.
  EXPECT_NE(svg.find("<polygon class=\"overlap\" data-year=\"2001\""), std::string::npos);
  EXPECT_NE(svg.find("<polygon class=\"baseline-hull\" data-year=\"2000\""), std::string::npos);
  EXPECT_NE(svg.find(">MCP of the baseline year, 2000, dashed<"), std::string::npos);
  EXPECT_NE(svg.find(">overlap of 2001's MCP with the baseline's<"), std::string::npos);

  // The first stream was read to its end, so a fresh one is needed to load the file again.
  std::istringstream again(text);
  const TRangeReport plain(TRunReader::Load(again, 2000, TRun::TContent::kPopulations), {});
  const std::string without =
      TRangeSvg::Draw(TRangePicture::Of(plain.Table(), plain.Run(), {}, "squares.mp"));
  // With no baseline asked for, neither word appears anywhere in the SVG.
  EXPECT_EQ(without.find("baseline"), std::string::npos);
  EXPECT_EQ(without.find("overlap"), std::string::npos);
}

}  // namespace
}  // namespace zavoduzad
