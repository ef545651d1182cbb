// The example of the library's document (docs/library.md), compiled and run
// as it stands there; the test below checks that the document still shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// README example begins
#include "zavoduzad.h"

// Each year's MCP area, weighted centroid and the centroid of the northern
// tenth of the population, from one compact read of the file.
void PrintRange(const std::string& path) {
  using namespace zavoduzad;
  const TRun run = TRunReader::Load(path, 2000);
  const std::vector<double> areas = TRunTools::YearlyMcpAreas(run);
  const TRunSums sums = TRunTools::Sums(run);
  const TPointSeries north = TRunTools::EdgeCentroids(run, 0.1, 'Y', false);
  for (std::size_t i = 0; i < areas.size(); ++i) {
    std::cout << north.YearAt(i) << ' ' << areas[i] << ' ' << sums.WeightedCentroids.Points[i].Y
              << ' ' << north.Points[i].Y << '\n';
  }
}
// README example ends

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(ReadmeExampleTest, RunsOnTheBundledExample) {
  testing::internal::CaptureStdout();
  PrintRange(ZAVODUZAD_EXAMPLES "/twelve_patches.mp");
  const std::string out = testing::internal::GetCapturedStdout();
  // 2000 has no population (NaN centroids); in 2001 one patch holds it all.
  EXPECT_EQ(out.substr(out.find('\n') + 1, 13), "2001 0 10 10\n");
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 13);
}

TEST(ReadmeExampleTest, TheReadmeShowsThisExample) {
  // From the source tree rather than __FILE__, which a compiler cache may
  // write relative to the build folder.
  const std::string source =
      ReadText(ZAVODUZAD_EXAMPLES "/../tests/analysis/ReadmeExampleTest.cpp");
  const std::string begin = "// README example begins\n";
  const std::size_t start = source.find(begin) + begin.size();
  const std::string example = source.substr(start, source.find("// README example ends") - start);
  EXPECT_NE(ReadText(ZAVODUZAD_EXAMPLES "/../docs/library.md").find(example), std::string::npos)
      << "docs/library.md should show, as it stands:\n"
      << example;
}

}  // namespace
