#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "analysis/TCentroidTools.h"
#include "app/TMcpAreaSink.h"
#include "io/TMPParser.h"

namespace zavoduzad {
namespace {

std::vector<double> AreasThroughTheSink(const std::string& text, int32_t startYear) {
  std::istringstream stream(text);
  TMcpAreaSink sink;
  TMPParser::ReadMP(stream, startYear, sink);
  return sink.Areas();
}

std::vector<double> AreasThroughThePatchSet(const std::string& text, int32_t startYear) {
  std::istringstream stream(text);
  return TCentroidTools::Zavoduzad(TMPParser::LoadMP(stream, startYear));
}

// A random MP file with the awkward cases of real ones: names out of byte
// order and repeated, blocks in any order and repeated, shared rows and
// columns, equal positions, ties for the lowest point, and populations of 0,
// below 0, nan and inf.
std::string RandomMPFile(std::mt19937& random) {
  const int patchLines = 1 + static_cast<int>(random() % 40);
  const int steps = static_cast<int>(random() % 6);
  const int grid = 1 + static_cast<int>(random() % 6);
  std::string text = "Random file\n";
  for (int i = 0; i < patchLines; ++i) {
    text.append("n").append(std::to_string(random() % 50)).append(",");
    text.append(std::to_string(random() % grid))
        .append(",")
        .append(std::to_string(random() % grid));
    text.append(i == 0 ? ",1,h.KCH\n" : "\n");
  }
  text += "Migration\nPop. ALL\n";
  for (int t = 0; t < steps; ++t) text += "total\n";
  const char* const values[] = {"0", "5", "12.5", "-1", "nan", "inf", "3 4", "0.0001"};
  for (int block = 0; block < patchLines; ++block) {  // at least as many as distinct names
    text.append("Pop. ").append(std::to_string(1 + random() % patchLines)).append("\n");
    for (int t = 0; t < steps; ++t) text += std::string(values[random() % 8]) + "\n";
  }
  return text;
}

TEST(TMcpAreaSinkTest, GivesTheAreasOfThePatchSetBitForBit) {
  std::mt19937 random(5);
  for (int round = 0; round < 400; ++round) {
    const std::string text = RandomMPFile(random);
    const int32_t startYear = static_cast<int32_t>(random() % 3000) - 1000;
    EXPECT_EQ(AreasThroughTheSink(text, startYear), AreasThroughThePatchSet(text, startYear))
        << text;
  }
}

TEST(TMcpAreaSinkTest, CountsDistinctPatches) {
  std::istringstream stream("A,0,0.KCH\nB,1,1\nA,2,2\nMigration\n");
  TMcpAreaSink sink;
  TMPParser::ReadMP(stream, 2000, sink);
  EXPECT_EQ(sink.PatchCount(), 2u);
  EXPECT_TRUE(sink.Areas().empty());
}

}  // namespace
}  // namespace zavoduzad
