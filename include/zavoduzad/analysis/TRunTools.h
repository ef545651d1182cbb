#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/TEllipse.h"
#include "model/TParallelism.h"
#include "model/TPointSeries.h"
#include "model/TRun.h"

namespace zavoduzad {

// The yearly sums of a run in one walk over its populations: what
// YearlyTotals, OccupiedCounts, Centroids and WeightedCentroids give one by
// one. One entry per year of the run's span, in year order.
struct TRunSums {
  std::vector<double> Totals;
  std::vector<int64_t> OccupiedCounts;
  TPointSeries Centroids;
  TPointSeries WeightedCentroids;
};

// How far and which way a point moved, year by year: the length of the
// move, and its bearing in degrees clockwise from +Y ("north"), from 0 up to
// but not including 360. A year without a move (a point missing or not
// finite) holds NaN in both; a move of length 0 has the NaN bearing.
struct TMoves {
  std::vector<double> Distances;
  std::vector<double> Bearings;
};

// Each year of a run against one year of it, the baseline: which patches
// the range gained, lost and kept, and how much of the baseline's MCP it
// still covers. Patches count as occupied as the run counts them
// (TRun::IsOccupied). One entry per year of the run's span, in year order.
struct TRunChange {
  std::vector<int64_t> Gained;  // occupied this year, not in the baseline
  std::vector<int64_t> Lost;    // occupied in the baseline, not this year
  std::vector<int64_t> Kept;    // occupied in both
  // 100 (occupied - occupied in the baseline) / occupied in the baseline;
  // NaN when the baseline has no occupied patch.
  std::vector<double> OccupiedChangePercent;
  // The area of the intersection of the year's MCP with the baseline's
  // (TPointTools::FindConvexOverlapArea): 0 where either is a point, a
  // segment or nothing.
  std::vector<double> OverlapAreas;
  // overlap / (area + baseline area - overlap), the Jaccard index of the two
  // MCPs; NaN where that is 0 / 0.
  std::vector<double> Jaccard;
  // The MCPs: the year's (YearlyMcpAreas, to the bit) and the baseline's
  // corners (as YearlyMcpHulls gives them).
  std::vector<double> McpAreas;
  std::vector<TPoint> BaselineHull;
};

// The engine: the analyses of a run (TRun, the compact store of one read of
// an MP file), each the same as the TCentroidTools analysis named beside it
// applied to the patch set that TMPParser::LoadMP reads from the same file,
// to the last bit, without building that set. Every yearly analysis gives one
// entry per year of the run's span (TRun::Years), in year order. Only
// YearlyMcpAreas takes a run read for its occupancy only; the others throw.
//
// The analyses of a run take a number of threads (one, the default, works
// on the calling thread alone; TParallelism::Machine() is what the machine
// offers) and split the years (Clean: the patches) between them. Each
// year's result is computed from that year's values alone, in the order of
// one thread, and written in its place, so the results are the same to the
// bit for every number of threads. A failure is that of the earliest range
// of years that fails. The run is only read, from every thread at once.
class TRunTools {
 public:
  TRunTools() = delete;

  // TCentroidTools::Zavoduzad: the MCP area of the occupied patches.
  static std::vector<double> YearlyMcpAreas(const TRun& run, TParallelism parallelism = {});

  // The corners of the polygons whose areas YearlyMcpAreas gives, as
  // TPointTools::FindConvexHull gives them for the occupied positions in name
  // order: corners only, counter-clockwise from the lowest (the first in
  // name order among equally low ones, or the left end of the bottom edge
  // where that one lies inside it), each once; one point when all are at one
  // place, the two ends when all lie on one line; none when no patch is
  // occupied. Takes a run read for its occupancy only.
  static std::vector<std::vector<TPoint>> YearlyMcpHulls(const TRun& run,
                                                         TParallelism parallelism = {});

  // The MCP of a share of the patches, as home-range tools draw it to keep a
  // few far-flung patches from deciding the area: each year, the area of the
  // hull around the PercentKept(percent, n) of the year's n occupied patches
  // that lie nearest to the year's centroid (Centroids, the doubles), the
  // squared distances compared exactly, ties going to the earlier name; 0
  // when fewer than three are kept. With
  // `percent` 100 every occupied patch is kept and the areas are
  // YearlyMcpAreas's to the last bit. Throws unless 0 < percent <= 100.
  static std::vector<double> YearlyMcpAreasOfPercent(const TRun& run, double percent,
                                                     TParallelism parallelism = {});

  // The same with the run's Centroids given, which spares a walk over every
  // population (and then takes a run read for its occupancy only).
  static std::vector<double> YearlyMcpAreasOfPercent(const TRun& run, const TPointSeries& centroids,
                                                     double percent, TParallelism parallelism = {});

  // How many of `occupied` patches the MCP of `percent` % keeps: percent %
  // of them rounded up, ceil(percent * occupied / 100), with `percent` taken
  // as its shortest decimal text and counted in whole numbers; a whole
  // product stays whole (95 % of 20 is 19, 64.4 % of 250 is 161). Throws
  // unless 0 < percent <= 100.
  static std::size_t PercentKept(double percent, std::size_t occupied);

  // Every year against the year at `baselineIndex` of the span (see
  // TRunChange), from the run's occupancy alone, in one pass over it.
  // Throws unless baselineIndex < YearCount().
  static TRunChange ChangeAgainst(const TRun& run, std::size_t baselineIndex,
                                  TParallelism parallelism = {});

  // All of the following at once (see TRunSums).
  static TRunSums Sums(const TRun& run, TParallelism parallelism = {});

  // TCentroidTools::SumPopulations of each year.
  static std::vector<double> YearlyTotals(const TRun& run, TParallelism parallelism = {});

  // The number of patches with a population above 0.
  static std::vector<int64_t> OccupiedCounts(const TRun& run, TParallelism parallelism = {});

  // TCentroidTools::Means and WeightedMeans. A year with nothing to average
  // gets the NaN point. Where the weighted sums of finite populations
  // overflow (populations near the largest double), the weighted centroid is
  // found on values scaled by powers of two, not left NaN or infinite.
  static TPointSeries Centroids(const TRun& run, TParallelism parallelism = {});
  static TPointSeries WeightedCentroids(const TRun& run, TParallelism parallelism = {});

  // TCentroidTools::GetSubpopulationWeightedMeans(patches, share, axis,
  // fromLow): the weighted centroid of the patches met walking from the low
  // (or high) end of axis 'X' (any other character: Y) until they hold
  // `share` of the year's population, the last one with only the part that
  // completes it. Overflow is handled as for WeightedCentroids.
  static TPointSeries EdgeCentroids(const TRun& run, double share, char axis, bool fromLow,
                                    TParallelism parallelism = {});

  // The same with the run's YearlyTotals given, which spares a walk over
  // every population when several edges are asked of one run.
  static TPointSeries EdgeCentroids(const TRun& run, const std::vector<double>& totals,
                                    double share, char axis, bool fromLow,
                                    TParallelism parallelism = {});

  // TCentroidTools::CleanPatches(patches, runLength): the run of the patches
  // holding a population other than 0 in `runLength` successive years. A run
  // length of 0 keeps every patch, a negative one none. Pass the run with
  // std::move to let the cleaned run take over its memory.
  static TRun Clean(TRun run, int32_t runLength, TParallelism parallelism = {});

  // ---- Series: the same as the TCentroidTools operations of the same names
  // on a TCentroids of the same points. A year that a window does not cover,
  // or that has no shift, gets the NaN point.

  // The window's point stands at its centre year, start + (window - 1) / 2.
  // Both throw when the window is below 1.
  static TPointSeries MedianSmoothing(const TPointSeries& series, int32_t window);
  static TPointSeries MovingAverage(const TPointSeries& series, int32_t window);
  static TPointSeries ExponentialSmoothing(const TPointSeries& series, double alpha);

  // TCentroidTools::GetYearlyRangeCoordShifts: each year's point minus the
  // one before; NaN for the first year.
  static TPointSeries YearlyShifts(const TPointSeries& series);

  // TCentroidTools::GetRangeCoordShifts: the point at `basePosition` minus
  // each point from there on; NaN before it. Throws unless 0 <= basePosition
  // < series.Size().
  static TPointSeries RangeCoordShifts(const TPointSeries& series, int32_t basePosition);

  // The moves of YearlyShifts as distance and bearing: each year's from the
  // point of the year before. The distance is the hypotenuse of the two
  // differences, taken so that it does not overflow where a difference of
  // finite coordinates does (it is infinite only beyond the largest double).
  static TMoves YearlyMoves(const TPointSeries& series);

  // The same from the point at `basePosition` to each point from there on
  // (the base year's own move, of length 0, has the NaN bearing); NaN before
  // it. Throws as RangeCoordShifts.
  static TMoves MovesFrom(const TPointSeries& series, int32_t basePosition);

  // ---- Shapes

  // Each year's standard deviational ellipse (TEllipse) of the population:
  // centred on the year's weighted centroid (WeightedCentroids), with the
  // covariance of the occupied patches' positions, each weighted by its
  // population, divided by the sum of those weights: taken about the
  // centre, and about the occupied patches' own weighted mean where negative
  // populations elsewhere pull the centroid away from it. One occupied place
  // gives 0 axes; places on one line (decided exactly) a minor axis of 0.
  // A year without an occupied patch, or whose centroid is not finite, has
  // none. The sums are taken about the centre, and scaled where positions or
  // populations near the ends of the doubles would overflow or vanish, so
  // the axes hold at every scale.
  static std::vector<TEllipse> YearlyEllipses(const TRun& run, TParallelism parallelism = {});

  // The same with the run's WeightedCentroids given, which spares a walk
  // over every population. Throws unless they cover the run's years.
  static std::vector<TEllipse> YearlyEllipses(const TRun& run, const TPointSeries& centres,
                                              TParallelism parallelism = {});
};

}  // namespace zavoduzad
