// The whole command on a file of arbitrary bytes: the reader, the yearly
// areas and a smoother, as Zavoduzad runs them. What the engine computes on
// the compact store (TRun, read for its occupancy and for its populations)
// must be what the patch-set analyses give, bit for bit: areas, totals,
// counts, centroids, an edge and the cleaned run's areas. The command must
// print the areas, or the reader's message on standard error with status 1
// and nothing on standard output. Engine and command on several threads
// must give what they give on one, to the bit.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "analysis/TCentroidTools.h"
#include "analysis/TRunTools.h"
#include "app/RunZavoduzad.h"
#include "io/TMPParser.h"
#include "io/TRunReader.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad::fuzz {
namespace {

enum class TSmoothing { kNone, kMovingAverage, kExponential };

struct TSettings {
  int32_t StartYear;
  int32_t BurnIn;
  TSmoothing Smoothing;
  int32_t WindowSize;
};

// Settings from the input's hash, so that the bytes stay an MP file.
TSettings SettingsOf(unsigned long long hash) {
  const int32_t kStartYears[] = {2000, -7, std::numeric_limits<int32_t>::max() - 2};
  TSettings settings{};
  settings.StartYear = kStartYears[hash % 3];
  settings.BurnIn = static_cast<int32_t>((hash >> 4) % 4);
  settings.Smoothing = static_cast<TSmoothing>((hash >> 8) % 3);
  // sma takes windows from 1; exp takes any, -1 and 0 included.
  settings.WindowSize = settings.Smoothing == TSmoothing::kMovingAverage
                            ? static_cast<int32_t>(1 + (hash >> 12) % 5)
                            : static_cast<int32_t>((hash >> 12) % 7) - 1;
  return settings;
}

std::vector<std::string> ArgumentsOf(const std::string& path, const TSettings& settings) {
  std::vector<std::string> arguments{path, std::to_string(settings.StartYear), ",",
                                     std::to_string(settings.BurnIn)};
  if (settings.Smoothing != TSmoothing::kNone) {
    arguments.push_back(settings.Smoothing == TSmoothing::kMovingAverage ? "sma" : "exp");
    arguments.push_back(std::to_string(settings.WindowSize));
  }
  return arguments;
}

// What the engine and the patch-set analyses give; NaN points are compared
// as NaN whatever their bits.
struct TRead {
  std::string Error;  // empty when the read succeeded
  std::size_t PatchCount = 0;
  std::vector<double> Areas;
  std::vector<double> OccupancyAreas;  // from the run read for its occupancy only
  std::vector<double> Totals;
  std::vector<double> Counts;
  std::vector<double> Centroids;  // x, y, x, y, ...
  std::vector<double> Weighted;
  std::vector<double> Edge;
  std::vector<double> CleanedAreas;
};

// The edge and cleaning asked of both, from the input's hash.
struct TQuestions {
  double Share;
  char Axis;
  bool FromLow;
  int32_t RunLength;
};

TQuestions QuestionsOf(unsigned long long hash) {
  const double kShares[] = {0.1, 0.5, 1, 1e-300, 0};
  return {kShares[(hash >> 20) % 5], (hash >> 24) % 2 ? 'X' : 'Y', (hash >> 25) % 2 == 0,
          static_cast<int32_t>((hash >> 26) % 5) - 1};
}

void Append(std::vector<double>& values, const TPoint& point) {
  values.push_back(point.X);
  values.push_back(point.Y);
}

// The threads that the engine and the command are also run on.
constexpr unsigned kSeveralThreads = 3;

TRead ThroughTheEngine(const std::string& text, int32_t startYear, const TQuestions& questions,
                       TParallelism parallelism) {
  TRead read;
  try {
    std::istringstream stream(text);
    const TRun run = TRunReader::Load(stream, startYear);
    std::istringstream again(text);
    read.OccupancyAreas = TRunTools::YearlyMcpAreas(
        TRunReader::Load(again, startYear, TRun::TContent::kOccupancy), parallelism);
    read.PatchCount = run.PatchCount();
    read.Areas = TRunTools::YearlyMcpAreas(run, parallelism);
    const TRunSums sums = TRunTools::Sums(run, parallelism);
    read.Totals = sums.Totals;
    read.Counts.assign(sums.OccupiedCounts.begin(), sums.OccupiedCounts.end());
    for (const TPoint& point : sums.Centroids.Points) Append(read.Centroids, point);
    for (const TPoint& point : sums.WeightedCentroids.Points) Append(read.Weighted, point);
    const TPointSeries edge = TRunTools::EdgeCentroids(run, questions.Share, questions.Axis,
                                                       questions.FromLow, parallelism);
    for (const TPoint& point : edge.Points) Append(read.Edge, point);
    read.CleanedAreas = TRunTools::YearlyMcpAreas(
        TRunTools::Clean(run, questions.RunLength, parallelism), parallelism);
  } catch (const TZavoduzadError& error) {
    read.Error = error.what();
  }
  return read;
}

TRead ThroughThePatchSet(const std::string& text, int32_t startYear, const TQuestions& questions) {
  TRead read;
  try {
    std::istringstream stream(text);
    const TPatches patches = TMPParser::LoadMP(stream, startYear);
    read.PatchCount = patches.Size();
    read.Areas = TCentroidTools::Zavoduzad(patches);
    read.OccupancyAreas = read.Areas;
    for (int32_t year : TCentroidTools::MakeYearList(patches)) {
      read.Totals.push_back(TCentroidTools::SumPopulations(patches, year));
      read.Counts.push_back(
          static_cast<double>(TCentroidTools::GetNonzeroPoints(patches, year).size()));
      Append(read.Centroids, TCentroidTools::Means(patches, year));
      Append(read.Weighted, TCentroidTools::WeightedMeans(patches, year));
    }
    const TCentroids edge = TCentroidTools::GetSubpopulationWeightedMeans(
        patches, questions.Share, questions.Axis, questions.FromLow);
    for (const auto& [year, point] : edge.Points()) Append(read.Edge, point);
    read.CleanedAreas =
        TCentroidTools::Zavoduzad(TCentroidTools::CleanPatches(patches, questions.RunLength));
  } catch (const TZavoduzadError& error) {
    read.Error = error.what();
  }
  return read;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::isnan(a[i]) && std::isnan(b[i])) continue;
    if (std::bit_cast<uint64_t>(a[i]) != std::bit_cast<uint64_t>(b[i])) return false;
  }
  return true;
}

// Whether two reads hold the same, NaN bits included.
bool SameRead(const TRead& a, const TRead& b) {
  auto exactly = [](const std::vector<double>& x, const std::vector<double>& y) {
    return x.size() == y.size() &&
           std::equal(x.begin(), x.end(), y.begin(), [](double p, double q) {
             return std::bit_cast<uint64_t>(p) == std::bit_cast<uint64_t>(q);
           });
  };
  return a.Error == b.Error && a.PatchCount == b.PatchCount && exactly(a.Areas, b.Areas) &&
         exactly(a.OccupancyAreas, b.OccupancyAreas) && exactly(a.Totals, b.Totals) &&
         exactly(a.Counts, b.Counts) && exactly(a.Centroids, b.Centroids) &&
         exactly(a.Weighted, b.Weighted) && exactly(a.Edge, b.Edge) &&
         exactly(a.CleanedAreas, b.CleanedAreas);
}

struct TCommandRun {
  int Status;
  std::string Out;
  std::string Err;
};

// The command on `threads` threads, set as its users set them.
TCommandRun RunCommand(const std::vector<std::string>& arguments, unsigned threads) {
  ::setenv("ZAVODUZAD_THREADS", std::to_string(threads).c_str(), 1);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunZavoduzad(arguments, out, err);
  return {status, out.str(), err.str()};
}

// The table the command prints, written the way a stream writes numbers by
// default (six significant digits).
std::string ExpectedTable(const TSettings& settings, const TRead& read) {
  std::vector<double> series = read.Areas;
  int64_t shift = 0;
  if (settings.Smoothing == TSmoothing::kMovingAverage) {
    series = TCentroidTools::MovingAverageSmoothing(series, settings.WindowSize);
    shift = (settings.WindowSize - 1) / 2;
  } else if (settings.Smoothing == TSmoothing::kExponential) {
    series = TCentroidTools::ExponentialSmoothing(series, 2.0 / (settings.WindowSize + 1.0));
  }
  std::ostringstream table;
  table << "Num patches loaded," << read.PatchCount << "\n";
  const std::size_t first = static_cast<std::size_t>(settings.BurnIn > 0 ? settings.BurnIn - 1 : 0);
  for (std::size_t i = first; i < series.size(); ++i) {
    table << settings.StartYear + shift + static_cast<int64_t>(i) << "," << series[i] << "\n";
  }
  return table.str();
}

}  // namespace
}  // namespace zavoduzad::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zavoduzad;
  using namespace zavoduzad::fuzz;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const TSettings settings = SettingsOf(HashOf(data, size));

  const TQuestions questions = QuestionsOf(HashOf(data, size));
  const TRead engine = ThroughTheEngine(text, settings.StartYear, questions, TParallelism());
  Check(
      SameRead(ThroughTheEngine(text, settings.StartYear, questions, TParallelism(kSeveralThreads)),
               engine),
      "the engine gives on several threads other results than on one");
  const TRead set = ThroughThePatchSet(text, settings.StartYear, questions);
  Check(engine.Error == set.Error, "the engine and the patch set fail differently");
  Check(engine.PatchCount == set.PatchCount, "the engine and the patch set count other patches");
  Check(SameBits(engine.Areas, set.Areas), "the engine and the patch set give other areas");
  Check(SameBits(engine.OccupancyAreas, set.Areas), "the occupancy run gives other areas");
  Check(SameBits(engine.Totals, set.Totals), "the engine and the patch set give other totals");
  Check(SameBits(engine.Counts, set.Counts), "the engine and the patch set count otherwise");
  Check(SameBits(engine.Centroids, set.Centroids), "the engine gives other centroids");
  Check(SameBits(engine.Weighted, set.Weighted), "the engine gives other weighted centroids");
  Check(SameBits(engine.Edge, set.Edge), "the engine gives other edge centroids");
  Check(SameBits(engine.CleanedAreas, set.CleanedAreas), "the engine cleans otherwise");

  const std::string& path = WrittenInput(text);
  const TCommandRun run = RunCommand(ArgumentsOf(path, settings), 1);
  if (set.Error.empty()) {
    Check(run.Status == 0, "a file that reads fails to run");
    Check(run.Err.empty(), "a run that succeeds writes to standard error");
    Check(run.Out == ExpectedTable(settings, set), "the run prints another table");
  } else {
    Check(run.Status == 1, "a file that fails to read does not give status 1");
    Check(run.Out.empty(), "a failed run writes to standard output");
    Check(run.Err == set.Error + "\n", "the run reports another failure than the reader");
  }
  const TCommandRun several = RunCommand(ArgumentsOf(path, settings), kSeveralThreads);
  Check(several.Status == run.Status && several.Out == run.Out && several.Err == run.Err,
        "the command prints on several threads other than on one");
  return 0;
}
