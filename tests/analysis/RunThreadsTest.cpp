// The engine's analyses split the years (or the patches) between threads;
// each of them must give, on any number of threads, the bits it gives on
// one.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "TestPatches.h"
#include "analysis/RunRanges.h"
#include "analysis/TRunTools.h"
#include "io/TRunReader.h"

namespace zavoduzad {
namespace {

// What an analysis is asked, drawn at random once per file.
struct TQuestions {
  // Percent is passed to YearlyMcpAreasOfPercent and drawn from 50, 100, 12.5 and 95.
  double Percent;
  // Passed to EdgeCentroids; drawn from 0.1, 0.5, 1 and 1e-300.
  double Share;
  // 'X' or 'Y', the axis EdgeCentroids measures along.
  char Axis;
  bool FromLow;
  // Passed to Clean; drawn from 0 to 4.
  int32_t RunLength;
};

// A run read for its populations and the same read for its occupancy only.
struct TReads {
  // The same text read twice, with TContent::kPopulations and TContent::kOccupancy.
  TRun Populations;
  TRun Occupancy;
};

void Append(std::vector<double>& values, const TPoint& point) {
  values.push_back(point.X);
  values.push_back(point.Y);
}

std::vector<double> Flat(const TPointSeries& series) {
  // The first year leads, so series with equal points but different first years still differ.
  std::vector<double> values{static_cast<double>(series.FirstYear)};
  for (const TPoint& point : series.Points) Append(values, point);
  return values;
}

std::vector<double> Flat(const std::vector<std::vector<TPoint>>& hulls) {
  std::vector<double> values;
  for (const std::vector<TPoint>& hull : hulls) {
    // Each hull's point count precedes its points, so hulls of 2 and 1 points do not flatten the
    // same as hulls of 1 and 2.
    values.push_back(static_cast<double>(hull.size()));
    for (const TPoint& point : hull) Append(values, point);
  }
  return values;
}

std::vector<double> Flat(const std::vector<int64_t>& counts) {
  // Counts become doubles; the comparison stays exact while counts remain below 2^53.
  return std::vector<double>(counts.begin(), counts.end());
}

std::vector<double> Flat(const TRunSums& sums) {
  // Totals, then counts, centroids and weighted centroids, always in this order.
  std::vector<double> values = sums.Totals;
  for (const std::vector<double>& part :
       {Flat(sums.OccupiedCounts), Flat(sums.Centroids), Flat(sums.WeightedCentroids)}) {
    values.insert(values.end(), part.begin(), part.end());
  }
  return values;
}

// The slots that cleaning keeps, by name, and the sums of what is left.
std::vector<double> Flat(const TRun& cleaned) {
  std::vector<double> values;
  // Only the X of each kept slot's position, in SlotsByName order, stands for the slots that
  // cleaning keeps.
  for (std::size_t slot : cleaned.SlotsByName()) values.push_back(cleaned.Position(slot).X);
  const std::vector<double> sums = Flat(TRunTools::Sums(cleaned));
  values.insert(values.end(), sums.begin(), sums.end());
  return values;
}

struct TAnalysis {
  // Labels the analysis in failure messages.
  const char* Name;
  // Maps the two reads, the questions and the thread count to one flat vector of doubles for
  // bitwise comparison.
  std::function<std::vector<double>(const TReads&, const TQuestions&, TParallelism)> Run;
};

const std::vector<TAnalysis>& Analyses() {
  // Built once on first call; C++ makes this local static's initialisation thread-safe.
  static const std::vector<TAnalysis> analyses{
      {"YearlyMcpAreas",
       [](const TReads& r, const TQuestions&, TParallelism t) {
         return TRunTools::YearlyMcpAreas(r.Populations, t);
       }},
      {"YearlyMcpAreas of the occupancy",
       [](const TReads& r, const TQuestions&, TParallelism t) {
         return TRunTools::YearlyMcpAreas(r.Occupancy, t);
       }},
      {"YearlyMcpHulls",
       [](const TReads& r, const TQuestions&, TParallelism t) {
         return Flat(TRunTools::YearlyMcpHulls(r.Occupancy, t));
       }},
      {"YearlyMcpAreasOfPercent",
       [](const TReads& r, const TQuestions& q, TParallelism t) {
         return TRunTools::YearlyMcpAreasOfPercent(r.Populations, q.Percent, t);
       }},
      {"YearlyMcpAreasOfPercent with the centroids given",
       [](const TReads& r, const TQuestions& q, TParallelism t) {
         // Centroids are computed on default parallelism from the populations and handed to the
         // occupancy run, so only the percent areas depend on `t`.
         return TRunTools::YearlyMcpAreasOfPercent(r.Occupancy, TRunTools::Centroids(r.Populations),
                                                   q.Percent, t);
       }},
      {"Sums", [](const TReads& r, const TQuestions&,
                  TParallelism t) { return Flat(TRunTools::Sums(r.Populations, t)); }},
      {"YearlyTotals", [](const TReads& r, const TQuestions&,
                          TParallelism t) { return TRunTools::YearlyTotals(r.Populations, t); }},
      {"OccupiedCounts",
       [](const TReads& r, const TQuestions&, TParallelism t) {
         return Flat(TRunTools::OccupiedCounts(r.Populations, t));
       }},
      {"Centroids", [](const TReads& r, const TQuestions&,
                       TParallelism t) { return Flat(TRunTools::Centroids(r.Populations, t)); }},
      {"WeightedCentroids",
       [](const TReads& r, const TQuestions&, TParallelism t) {
         return Flat(TRunTools::WeightedCentroids(r.Populations, t));
       }},
      {"EdgeCentroids",
       [](const TReads& r, const TQuestions& q, TParallelism t) {
         return Flat(TRunTools::EdgeCentroids(r.Populations, q.Share, q.Axis, q.FromLow, t));
       }},
      {"EdgeCentroids with the totals given",
       [](const TReads& r, const TQuestions& q, TParallelism t) {
         // The totals are likewise computed without `t`; only EdgeCentroids runs on the tested
         // thread count.
         return Flat(TRunTools::EdgeCentroids(r.Populations, TRunTools::YearlyTotals(r.Populations),
                                              q.Share, q.Axis, q.FromLow, t));
       }},
      {"Clean",
       [](const TReads& r, const TQuestions& q, TParallelism t) {
         return Flat(TRunTools::Clean(r.Populations, q.RunLength, t));
       }},
  };
  return analyses;
}

TRun RunOf(const std::string& text, TRun::TContent content) {
  std::istringstream stream(text);
  // Every file is read with first year 1900.
  return TRunReader::Load(stream, 1900, content);
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Comparing bit patterns makes NaN equal to a NaN with the same bits, and 0.0 differ from
    // -0.0.
    if (std::bit_cast<uint64_t>(a[i]) != std::bit_cast<uint64_t>(b[i])) return false;
  }
  return true;
}

// Whether the years of `run` are split into `ranges` ranges or more: the
// work must be large enough to be worth the threads.
bool SplitsYears(const TRun& run, std::size_t ranges) {
  // The grain is the number of years a range must hold: kValuesPerRange divided by the patch
  // count, at least 1. The inner max avoids dividing by zero when there are no patches.
  const std::size_t grain =
      std::max<std::size_t>(1, kValuesPerRange / std::max<std::size_t>(1, run.PatchCount()));
  // Years split into `ranges` ranges only when there are at least `ranges` grains of them.
  return run.YearCount() >= ranges * grain;
}

TEST(RunThreadsTest, EveryThreadCountGivesTheBitsOfOne) {
  // A fixed seed makes the 24 files repeatable.
  std::mt19937 random(13);
  int splitIntoSeven = 0;
  for (int round = 0; round < 24; ++round) {
    // The first rounds: no year at all, and a single patch.
    const int patches = round == 1 ? 1 : 1 + static_cast<int>(random() % 80);
    const int steps = round == 0 ? 0 : static_cast<int>(random() % 1500);
    const std::string text = RandomLongMPFile(random, patches, steps);
    const TReads reads{RunOf(text, TRun::TContent::kPopulations),
                       RunOf(text, TRun::TContent::kOccupancy)};
    const TQuestions questions{std::vector<double>{50, 100, 12.5, 95}[random() % 4],
                               std::vector<double>{0.1, 0.5, 1, 1e-300}[random() % 4],
                               random() % 2 ? 'X' : 'Y', random() % 2 == 0,
                               static_cast<int32_t>(random() % 5)};
    // Adds 1 for each file large enough to split into seven ranges.
    splitIntoSeven += SplitsYears(reads.Populations, 7);
    for (const TAnalysis& analysis : Analyses()) {
      // The result with a default TParallelism is the reference that every thread count must match
      // bit for bit.
      const std::vector<double> one = analysis.Run(reads, questions, TParallelism());
      for (unsigned threads : {2u, 7u}) {
        EXPECT_TRUE(SameBits(analysis.Run(reads, questions, TParallelism(threads)), one))
            << analysis.Name << " on " << threads << " threads, round " << round << " (" << patches
            << " patches, " << steps << " years)";
      }
    }
  }
  // Enough of the files keep seven threads busy.
  EXPECT_GE(splitIntoSeven, 8);
}

}  // namespace
}  // namespace zavoduzad
