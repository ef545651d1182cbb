// The MCP of a share of the patches (TRunTools::YearlyMcpAreasOfPercent):
// how many are kept, which ones, and that all of them give the plain MCP.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "TestPatches.h"
#include "analysis/TCentroidTools.h"
#include "analysis/TRunTools.h"
#include "geometry/ExactArithmetic.h"
#include "geometry/TPointTools.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {
namespace {

TEST(McpPercentTest, KeepsThePercentOfTheOccupiedRoundedUp) {
  struct TCase {
    double Percent;
    std::size_t Occupied;
    std::size_t Kept;
  };
  const TCase cases[] = {
      {95, 20, 19},  // 19 exactly, not 19.000000000000004 rounded up
      {95, 21, 20},  // 19.95
      {100, 7, 7},
      {100, 0, 0},
      {50, 3, 2},
      {50, 4, 2},
      {10, 30, 3},
      {33.3, 1000, 333},
      {0.1, 1000, 1},
      {0.1, 999, 1},
      {12.5, 8, 1},
      {60, 5, 3},
      {1e-9, 5, 1},
      {99.9, 1000, 999},
      {70, 10, 7},
      {80, 5, 4},
      // Whole products that doubles miss: 161.00000000000003 and 33.000000000000004.
      {64.4, 250, 161},
      {2.2, 1500, 33},
      {57.7, 1000, 577},
      {1e-300, 1000, 1},
      {100, 18446744073709551615u, 18446744073709551615u},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(TRunTools::PercentKept(c.Percent, c.Occupied), c.Kept)
        << c.Percent << " % of " << c.Occupied;
  }
}

TEST(McpPercentTest, RefusesAPercentOutsideItsRange) {
  const TRun run = RunOf("p,0,0,1,h.KCH\nMigration\nPop. ALL\nt\nPop. 1\n1\n", 2000);
  for (double percent : {0.0, -5.0, 100.5, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(TRunTools::PercentKept(percent, 10), TZavoduzadError) << percent;
    EXPECT_THROW(TRunTools::YearlyMcpAreasOfPercent(run, percent), TZavoduzadError) << percent;
  }
  // Centroids of another run's span.
  EXPECT_THROW(TRunTools::YearlyMcpAreasOfPercent(run, TPointSeries{2000, {}}, 50),
               TZavoduzadError);
}

// outlier.mp of the end-to-end tests (and the README): B (1, 0), F (0, 1.5),
// A (-5, 0), D (0, -5) and E (4, 3.5), listed E, D, F, B, A. 2000: all five,
// centroid (0, 0); B lies 1 from it, F 1.5, A and D 5, E 5.3. 80 % keeps 4:
// B F A D, 19.5. 60 % keeps 3: B, F and of the tied A and D the earlier
// name, A: the triangle B F A, 4.5 (with D it would be 3.25). 40 % keeps 2:
// 0. All five: the triangle D E A, 31.25. 2001: A, B and F; 60 % of 3 keeps
// 2: 0. 2002: nothing.
TEST(McpPercentTest, KeepsTheNearestAndBreaksTiesByName) {
  const std::string text =
      "E,4,3.5,1,h.KCH\nD,0,-5\nF,0,1.5\nB,1,0\nA,-5,0\nMigration\nPop. ALL\nt\nt\nt\n"
      "Pop. 1\n1\n0\n0\nPop. 2\n1\n0\n0\nPop. 3\n1\n1\n0\nPop. 4\n1\n1\n0\nPop. 5\n1\n1\n0\n";
  const TRun run = RunOf(text, 2000);
  EXPECT_NEAR(TRunTools::YearlyMcpAreas(run)[0], 31.25, 1e-12);
  const std::vector<double> eighty = TRunTools::YearlyMcpAreasOfPercent(run, 80);
  EXPECT_NEAR(eighty[0], 19.5, 1e-12);
  EXPECT_NEAR(eighty[1], 4.5, 1e-12);  // 80 % of 3 keeps all 3
  EXPECT_EQ(eighty[2], 0);
  const std::vector<double> sixty = TRunTools::YearlyMcpAreasOfPercent(run, 60);
  EXPECT_NEAR(sixty[0], 4.5, 1e-12);
  EXPECT_EQ(sixty[1], 0);
  EXPECT_EQ(sixty[2], 0);
  EXPECT_EQ(TRunTools::YearlyMcpAreasOfPercent(run, 40), (std::vector<double>{0, 0, 0}));
  // Given the centroids, a run read for its occupancy only will do.
  const TRun occupancy = RunOf(text, 2000, TRun::TContent::kOccupancy);
  EXPECT_EQ(TRunTools::YearlyMcpAreasOfPercent(occupancy, TRunTools::Centroids(run), 60), sixty);
}

// The sign of |a - c|^2 - |b - c|^2, exact while no product falls near the
// smallest doubles: each difference split into its rounded value and its
// error, each square into six error-free products, the 24 terms summed
// into an expansion whose largest part has the sign of the whole.
int SignOfDistanceDifference(const TPoint& a, const TPoint& b, const TPoint& c) {
  std::vector<double> terms;
  auto addSquare = [&](double value, double centre, double sign) {
    const exact::TTwoTerm d = exact::TwoDifference(value, centre);
    for (const auto& [p, q, twice] :
         {std::tuple{d.Hi, d.Hi, 1.0}, std::tuple{d.Hi, d.Lo, 2.0}, std::tuple{d.Lo, d.Lo, 1.0}}) {
      const exact::TTwoTerm product = exact::TwoProduct(p, q);
      terms.push_back(sign * twice * product.Hi);
      terms.push_back(sign * twice * product.Lo);
    }
  };
  addSquare(a.X, c.X, 1);
  addSquare(a.Y, c.Y, 1);
  addSquare(b.X, c.X, -1);
  addSquare(b.Y, c.Y, -1);
  std::vector<double> expansion;  // growing magnitudes, no overlap
  for (double term : terms) {
    std::vector<double> grown;
    for (double part : expansion) {
      const exact::TTwoTerm sum = exact::TwoSum(term, part);
      if (sum.Lo != 0) grown.push_back(sum.Lo);
      term = sum.Hi;
    }
    if (term != 0) grown.push_back(term);
    expansion = grown;
  }
  return expansion.empty() ? 0 : (expansion.back() > 0 ? 1 : -1);
}

// Distances are those from the centroid as printed (the rounded double) and
// are compared exactly, however close or large. Each file's year 2000:
// - nine patches whose exact mean is (1/3, 2/9): B (-2, 2) and A (3, -1) lie
//   exactly as far from it, but the printed (0.3333333333333333,
//   0.2222222222222222) lies 1.1e-16 nearer B in squared distance, which the
//   rounded distances cannot see: 33.3 % keeps P (0, 0), Q (1, 0) and B,
//   area 1 (with A, the earlier name, 0.5);
// - coordinates 1e200 apart, whose squared distances overflow the doubles:
//   60 % keeps F (0, 1.5), D (0, -5) and B (1e200, 0), area 3.25e200 (with A
//   (-5e200, 0), 1.625e201).
TEST(McpPercentTest, ComparesDistancesFromThePrintedCentroidExactly) {
  struct TCase {
    std::string Text;
    double Percent;
    double Area;
  };
  const TCase cases[] = {
      {"Q,1,0,1,h.KCH\nP,0,0\nB,-2,2\nA,3,-1\nW,6,6\nX,-5,0\nY,0,-5\nZ,4,-4\nV,-4,4\n"
       "Migration\nPop. ALL\nt\nPop. 1\n1\nPop. 2\n1\nPop. 3\n1\nPop. 4\n1\nPop. 5\n1\n"
       "Pop. 6\n1\nPop. 7\n1\nPop. 8\n1\nPop. 9\n1\n",
       33.3, 1},
      {"E,4e200,3.5,1,h.KCH\nD,0,-5\nF,0,1.5\nB,1e200,0\nA,-5e200,0\nMigration\nPop. ALL\nt\n"
       "Pop. 1\n1\nPop. 2\n1\nPop. 3\n1\nPop. 4\n1\nPop. 5\n1\n",
       60, 3.25e200},
  };
  for (const TCase& c : cases) {
    const TRun run = RunOf(c.Text, 2000);
    for (unsigned threads : {1u, 2u}) {
      const std::vector<double> areas =
          TRunTools::YearlyMcpAreasOfPercent(run, c.Percent, TParallelism(threads));
      ASSERT_EQ(areas.size(), 1u);
      EXPECT_DOUBLE_EQ(areas[0], c.Area) << c.Text;
    }
  }
}

// The same areas found another way: on the patch set, the occupied patches
// in name order sorted by their exact distance to TCentroidTools::Means, the
// first ones kept, their hull found by FindConvexHull.
std::vector<double> AreasOfNearest(const TPatches& patches, double percent) {
  std::vector<double> areas;
  for (int32_t year : TCentroidTools::MakeYearList(patches)) {
    const TPoint centre = TCentroidTools::Means(patches, year);
    std::vector<TPoint> occupied;  // in name order
    for (const auto& [name, patch] : patches.Patches()) {
      if (patch.HasYear(year) && patch.GetYear(year) > 0) occupied.push_back(patch.Coordinates());
    }
    std::vector<std::size_t> order(occupied.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return SignOfDistanceDifference(occupied[a], occupied[b], centre) < 0;
    });
    const std::size_t kept = TRunTools::PercentKept(percent, occupied.size());
    order.resize(kept);
    std::sort(order.begin(), order.end());  // back to name order
    std::vector<TPoint> points;
    for (std::size_t i : order) points.push_back(occupied[i]);
    const std::vector<TPoint> hull = TPointTools::FindConvexHull(points);
    areas.push_back(kept < 3 ? 0.0 : TPointTools::FindConvexPolygonArea(hull));
  }
  return areas;
}

TEST(McpPercentTest, AgreesWithTheNearestPatchesOfThePatchSetOnRandomFiles) {
  std::mt19937 random(12);
  for (int round = 0; round < 300; ++round) {
    const std::string text = RandomMPFile(random);
    SCOPED_TRACE(text);
    const TRun run = RunOf(text, 1990);
    const TPatches patches = PatchesOfText(text, 1990);
    const std::vector<double> plain = TRunTools::YearlyMcpAreas(run);
    for (double percent : {100.0, 95.0, 80.0, 50.0, 33.3, 10.0}) {
      const std::vector<double> engine = TRunTools::YearlyMcpAreasOfPercent(run, percent);
      const std::vector<double> reference = AreasOfNearest(patches, percent);
      ASSERT_EQ(engine.size(), reference.size());
      for (std::size_t i = 0; i < engine.size(); ++i) {
        EXPECT_TRUE(SameBits(engine[i], reference[i]))
            << percent << " % in year " << i << ": " << engine[i] << " " << reference[i];
        if (percent == 100) {
          EXPECT_TRUE(SameBits(engine[i], plain[i])) << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zavoduzad
