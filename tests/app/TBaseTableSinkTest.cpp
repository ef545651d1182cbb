#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/TCentroidTools.h"
#include "app/TBaseTable.h"
#include "app/TBaseTableSink.h"
#include "io/TMPParser.h"

namespace zavoduzad {
namespace {

TBaseTable TableThroughTheSink(const std::string& text, int32_t startYear) {
  std::istringstream stream(text);
  TBaseTableSink sink;
  TMPParser::ReadMP(stream, startYear, sink);
  return sink.Table();
}

TBaseTable TableThroughThePatchSet(const std::string& text, int32_t startYear) {
  std::istringstream stream(text);
  return TBaseTable::FromPatches(TMPParser::LoadMP(stream, startYear));
}

// Equal down to the last bit, so that both print the same text. Any NaN
// prints as an empty cell: its sign and payload, which depend on which
// operand of an addition the compiler puts first, are no part of the table.
bool SameBits(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

void ExpectSameBits(const std::vector<double>& a, const std::vector<double>& b,
                    const char* column) {
  ASSERT_EQ(a.size(), b.size()) << column;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_TRUE(SameBits(a[i], b[i])) << column << " " << i << ": " << a[i] << " " << b[i];
  }
}

void ExpectSameBits(const TCentroids& a, const TCentroids& b, const char* column) {
  ASSERT_EQ(a.GetYearList(), b.GetYearList()) << column;
  for (const auto& [year, point] : a.Points()) {
    const TPoint other = b.GetCoords(year);
    EXPECT_TRUE(SameBits(point.X, other.X) && SameBits(point.Y, other.Y))
        << column << " " << year << ": (" << point.X << ", " << point.Y << ") (" << other.X << ", "
        << other.Y << ")";
  }
}

// A random MP file whose sums depend on the order of adding: decimal
// coordinates and populations of every magnitude, names whose byte order is
// not the file order (a byte above 0x7f among them), repeated names, blocks
// in any order and repeated (so some patch may have none), and the values
// that the compact rows must keep exactly: -0, the edges of the 2-byte and
// the float forms, nan and infinities.
std::string RandomMPFile(std::mt19937& random) {
  const int patchLines = 1 + static_cast<int>(random() % 30);
  const int steps = static_cast<int>(random() % 7);
  std::uniform_real_distribution<double> coordinate(-1000, 1000);
  const char* const names[] = {"n", "N", "\xc3\xa9", "n1", "n10", "n2", "a"};
  std::string text = "Random file\n";
  for (int i = 0; i < patchLines; ++i) {
    text.append(names[random() % 7]).append(std::to_string(random() % 40)).append(",");
    text.append(std::to_string(coordinate(random))).append(",");
    text.append(std::to_string(coordinate(random) / 1000)).append(i == 0 ? ",1,h.KCH\n" : "\n");
  }
  text += "Migration\nPop. ALL\n";
  for (int t = 0; t < steps; ++t) text += "total\n";
  const char* const values[] = {"0",    "-0",     "5",     "12.5",  "-1",    "nan", "inf",
                                "-inf", "0.1",    "65535", "65536", "1e300", "3.3", "1e-7",
                                "7 8",  "0.3333", "1e16",  "-2.5",  "1e-45", "3e38"};
  for (int block = 0; block < patchLines; ++block) {  // at least as many as distinct names
    text.append("Pop. ").append(std::to_string(1 + random() % patchLines)).append("\n");
    for (int t = 0; t < steps; ++t) {
      text += (random() % 3 == 0) ? std::to_string(coordinate(random) + 1000)
                                  : std::string(values[random() % 20]);
      text += "\n";
    }
  }
  return text;
}

TEST(TBaseTableSinkTest, GivesTheLibrarysTableBitForBit) {
  std::mt19937 random(11);
  for (int round = 0; round < 500; ++round) {
    const std::string text = RandomMPFile(random);
    const int32_t startYear = static_cast<int32_t>(random() % 3000) - 1000;
    const TBaseTable fast = TableThroughTheSink(text, startYear);
    const TBaseTable library = TableThroughThePatchSet(text, startYear);
    SCOPED_TRACE(text);
    EXPECT_EQ(fast.Years, library.Years);
    EXPECT_EQ(fast.OccupiedPatches, library.OccupiedPatches);
    ExpectSameBits(fast.TotalPopulation, library.TotalPopulation, "total");
    ExpectSameBits(fast.McpArea, library.McpArea, "area");
    ExpectSameBits(fast.Centroids, library.Centroids, "centroid");
    ExpectSameBits(fast.WeightedCentroids, library.WeightedCentroids, "weighted");

    // The patch set's table sums in one walk; each year is what the one-year
    // analyses give.
    std::istringstream stream(text);
    const TPatches patches = TMPParser::LoadMP(stream, startYear);
    for (std::size_t i = 0; i < library.Years.size(); ++i) {
      const int32_t year = library.Years[i];
      EXPECT_TRUE(
          SameBits(library.TotalPopulation[i], TCentroidTools::SumPopulations(patches, year)));
      EXPECT_EQ(library.OccupiedPatches[i],
                static_cast<int64_t>(TCentroidTools::GetNonzeroPoints(patches, year).size()));
    }
  }
}

// Patch lines without a population section, and a section without time
// steps, give a patch set without years: an empty table.
TEST(TBaseTableSinkTest, NoYearsGiveAnEmptyTable) {
  for (const char* text : {"A,0,0.KCH\nMigration\n", "A,0,0.KCH\nMigration\nPop. ALL\nPop. 1\n"}) {
    const TBaseTable table = TableThroughTheSink(text, 2000);
    EXPECT_TRUE(table.Years.empty()) << text;
    EXPECT_TRUE(table.TotalPopulation.empty() && table.McpArea.empty()) << text;
    EXPECT_EQ(table.Centroids.Size(), 0u) << text;
  }
}

}  // namespace
}  // namespace zavoduzad
