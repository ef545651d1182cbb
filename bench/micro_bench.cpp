// Micro-benchmarks of the pieces that the yearly areas spend their time in:
// reading values, the hull of one year, and the yearly areas of a patch set.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/TCentroidTools.h"
#include "geometry/TPointTools.h"
#include "io/TMPParser.h"
#include "io/TNumberText.h"

namespace zavoduzad {
namespace {

// Seed 1 makes every run benchmark the same points; each coordinate is a whole number below
// 1000000 divided by 1000, so it lies in [0, 1000) with three decimals, e.g. 123456 gives 123.456.
std::vector<TPoint> UniformPoints(std::size_t count) {
  std::mt19937_64 random(1);
  std::vector<TPoint> points(count);
  for (TPoint& p : points) p = {(random() % 1000000) / 1000.0, (random() % 1000000) / 1000.0};
  return points;
}

// In exact arithmetic every point of a circle is a hull vertex, so the hull keeps all `count`
// points, unlike the uniform set.
std::vector<TPoint> CirclePoints(std::size_t count) {
  std::vector<TPoint> points(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double angle = 2 * M_PI * static_cast<double>(i) / static_cast<double>(count);
    points[i] = {1000 * std::cos(angle), 1000 * std::sin(angle)};
  }
  return points;
}

void BM_HullUniform(benchmark::State& state) {
  const std::vector<TPoint> points = UniformPoints(static_cast<std::size_t>(state.range(0)));
  // DoNotOptimize keeps the otherwise unused hull from being dropped, and SetItemsProcessed turns
  // the timing into points per second.
  for (auto _ : state) benchmark::DoNotOptimize(TPointTools::FindConvexHull(points));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HullUniform)->Arg(100)->Arg(10000);

void BM_HullAndAreaCircle(benchmark::State& state) {
  const std::vector<TPoint> points = CirclePoints(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        TPointTools::FindConvexPolygonArea(TPointTools::FindConvexHull(points)));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HullAndAreaCircle)->Arg(5000);

void BM_ParseDouble(benchmark::State& state) {
  const std::string texts[] = {"0 0", "137 128", "12.5", "1e3"};
  std::size_t i = 0;
  // The index cycles through the four texts, so successive iterations parse a pair, a decimal and
  // an exponent instead of one text again and again.
  for (auto _ : state) benchmark::DoNotOptimize(TNumberText::ParseDouble(texts[i++ % 4]));
}
BENCHMARK(BM_ParseDouble);

// An MP file of `patches` uniform patches and `years` values each.
std::string MPText(int patches, int years) {
  // Seed 2 gives patches with whole coordinates in [0, 1000); each patch year is "137 128" or "0
  // 0" with even chance, so roughly half the patches are occupied each year.
  std::mt19937_64 random(2);
  std::string text = "Benchmark\n";
  for (int i = 1; i <= patches; ++i) {
    text.append("P").append(std::to_string(i)).append(",");
    text.append(std::to_string(random() % 1000)).append(",");
    text.append(std::to_string(random() % 1000)).append(",1,h.KCH\n");
  }
  text += "Migration\nPop. ALL\n";
  for (int t = 0; t < years; ++t) text += "1\n";
  for (int i = 1; i <= patches; ++i) {
    text.append("Pop. ").append(std::to_string(i)).append("\n");
    for (int t = 0; t < years; ++t) text += (random() % 2) ? "137 128\n" : "0 0\n";
  }
  return text;
}

void BM_LoadPatchSet(benchmark::State& state) {
  // The text is built once outside the loop, and a fresh stream is made each iteration because
  // loading consumes it.
  const std::string text = MPText(2000, 200);
  for (auto _ : state) {
    std::istringstream stream(text);
    benchmark::DoNotOptimize(TMPParser::LoadMP(stream, 2000));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadPatchSet);

void BM_YearlyAreas(benchmark::State& state) {
  // Loading happens before the loop, so only the yearly areas of 2000 patches over 200 years are
  // timed.
  std::istringstream stream(MPText(2000, 200));
  const TPatches patches = TMPParser::LoadMP(stream, 2000);
  for (auto _ : state) benchmark::DoNotOptimize(TCentroidTools::Zavoduzad(patches));
}
BENCHMARK(BM_YearlyAreas);

}  // namespace
}  // namespace zavoduzad

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
