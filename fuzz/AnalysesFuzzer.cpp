// The library's analyses on patch sets and centroid series built from bytes:
// awkward coordinates and populations (NaN, infinities, extremes, ties), gaps
// in the years, years at the ends of their type, small windows and positions.
// An analysis may refuse its input with a TZavoduzadError; anything else
// escaping, a sanitizer report, or a result that disagrees with the same
// result computed another documented way is a fault. Hulls and areas of
// small integer coordinates are compared with an exact reference, and so is
// the overlap of two hulls.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ExactHull.h"
#include "ExactOverlap.h"
#include "FuzzCheck.h"
#include "analysis/TCentroidTools.h"
#include "analysis/TOccupancyGrid.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad::fuzz {
namespace {

using Tools = TCentroidTools;

double PickDouble(FuzzedDataProvider& bytes) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  static const double kSpecial[] = {0.0,
                                    -0.0,
                                    1.0,
                                    -1.0,
                                    0.5,
                                    std::numeric_limits<double>::quiet_NaN(),
                                    kInf,
                                    -kInf,
                                    std::numeric_limits<double>::max(),
                                    -std::numeric_limits<double>::max(),
                                    std::numeric_limits<double>::denorm_min(),
                                    1e154};
  const uint8_t kind = bytes.ConsumeIntegral<uint8_t>();
  if (kind < 48) return kSpecial[kind % std::size(kSpecial)];
  if (kind < 224) return static_cast<double>(static_cast<int>(kind % 17) - 8);  // ties, lines
  return std::bit_cast<double>(bytes.ConsumeIntegral<uint64_t>());
}

int32_t PickYear(FuzzedDataProvider& bytes, int32_t base) {
  return base + bytes.ConsumeIntegralInRange<int32_t>(0, 15);
}

// The first year of a set or series: years near both ends of the type, too.
int32_t PickBase(FuzzedDataProvider& bytes) {
  const int32_t kBases[] = {2000, -3, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max() - 15};
  return kBases[bytes.ConsumeIntegralInRange<int>(0, 3)];
}

TPatches MakePatches(FuzzedDataProvider& bytes) {
  TPatches patches;
  const int32_t base = PickBase(bytes);
  patches.SetScale(PickDouble(bytes));
  const int count = bytes.ConsumeIntegralInRange<int>(0, 12);
  for (int i = 0; i < count; ++i) {
    std::string name = bytes.ConsumeRandomLengthString(4);
    const double x = PickDouble(bytes);
    const double y = PickDouble(bytes);
    TPatch patch(std::move(name), "", x, y);
    const int years = bytes.ConsumeIntegralInRange<int>(0, 8);
    for (int k = 0; k < years; ++k) patch.SetYear(PickYear(bytes, base), PickDouble(bytes));
    patches.AddPatch(std::move(patch));
  }
  return patches;
}

TCentroids MakeSeries(FuzzedDataProvider& bytes) {
  TCentroids series;
  const int32_t base = PickBase(bytes);
  const int count = bytes.ConsumeIntegralInRange<int>(0, 10);
  for (int i = 0; i < count; ++i) {
    const int32_t year = PickYear(bytes, base);
    const double x = PickDouble(bytes);
    series.SetCoords(year, {x, PickDouble(bytes)});
  }
  return series;
}

bool SameSeries(const TCentroids& a, const TCentroids& b) {
  if (a.Size() != b.Size()) return false;
  auto j = b.Points().begin();
  for (const auto& [year, point] : a.Points()) {
    if (year != j->first || !Same(point, j->second)) return false;
    ++j;
  }
  return true;
}

// Runs an analysis that may refuse its input.
template <typename Analysis>
void MayRefuse(Analysis analysis) {
  try {
    analysis();
  } catch (const TZavoduzadError&) {
  }
}

// The ordinate order as defined: a selection sort exchanging into each
// position the leftmost strictly smallest key of the rest.
std::vector<std::string> ReferenceOrder(const TPatches& patches, char axis) {
  std::vector<std::string> names = patches.GetNames();
  std::vector<double> keys;
  for (const auto& [name, patch] : patches.Patches()) {
    keys.push_back(axis == 'X' ? patch.Coordinates().X : patch.Coordinates().Y);
  }
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    std::size_t minimum = i;
    for (std::size_t j = i + 1; j < keys.size(); ++j) {
      if (keys[j] < keys[minimum]) minimum = j;
    }
    std::swap(keys[i], keys[minimum]);
    std::swap(names[i], names[minimum]);
  }
  return names;
}

// Whether the total and the weighted sums of `year` stay finite numbers.
bool PlainSumsAreFinite(const TPatches& patches, int32_t year) {
  double total = 0;
  double x = 0;
  double y = 0;
  for (const auto& [name, patch] : patches.Patches()) {
    if (!patch.HasYear(year)) continue;
    total += patch.GetYear(year);
    x += patch.Coordinates().X * patch.GetYear(year);
    y += patch.Coordinates().Y * patch.GetYear(year);
  }
  return std::isfinite(total) && std::isfinite(x) && std::isfinite(y);
}

// The hull of the patches occupied in `year` as the yearly hulls of a run
// find it: through the grid that keeps the patches in order of position.
std::vector<TPoint> GridHull(const TPatches& patches, int32_t year) {
  std::vector<TOccupancyGrid::TSite> sites;
  for (const auto& [name, patch] : patches.Patches()) {
    sites.push_back({patch.Coordinates(), sites.size()});
  }
  TOccupancyGrid grid(sites, 1);
  std::size_t site = 0;
  for (const auto& [name, patch] : patches.Patches()) {
    grid.SetOccupied(0, site++, patch.HasYear(year) && patch.GetYear(year) > 0);
  }
  return grid.Hull(0);
}

void CheckPatchAnalyses(FuzzedDataProvider& bytes, const TPatches& patches) {
  const std::vector<int32_t> years = Tools::MakeYearList(patches);
  for (std::size_t i = 1; i < years.size(); ++i) {
    Check(int64_t{years[i]} == int64_t{years[i - 1]} + 1, "MakeYearList: not consecutive");
  }

  // The yearly areas equal Hullroll year by year; the centroids over the
  // span equal those of each year.
  const std::vector<double> areas = Tools::Zavoduzad(patches);
  Check(areas.size() == years.size(), "Zavoduzad: one area per year");
  const TCentroids means = Tools::Means(patches);
  const TCentroids weighted = Tools::WeightedMeans(patches);
  Check(means.Size() == years.size() && weighted.Size() == years.size(),
        "Means: one centroid per year");
  for (std::size_t i = 0; i < years.size(); ++i) {
    Check(Same(areas[i], Tools::Hullroll(patches, years[i])), "Zavoduzad differs from Hullroll");
    const std::vector<TPoint> occupied = Tools::GetNonzeroPoints(patches, years[i]);
    if (AllSmallIntegers(occupied)) {
      CheckHullAgainstExact(occupied, areas[i]);
      Check(GridHull(patches, years[i]) == ExactHull(occupied),
            "the occupancy grid's hull is not the exact one");
    }
    Check(Same(means.GetCoords(years[i]), Tools::Means(patches, years[i])),
          "Means over the span differ from Means of the year");
    Check(Same(weighted.GetCoords(years[i]), Tools::WeightedMeans(patches, years[i])),
          "WeightedMeans over the span differ from WeightedMeans of the year");
    Tools::SumPopulations(patches, years[i]);
  }
  const int32_t window = bytes.ConsumeIntegralInRange<int32_t>(-1, 5);
  MayRefuse([&] { Tools::MovingAverageSmoothing(areas, window); });
  Tools::ExponentialSmoothing(areas, PickDouble(bytes));

  // The ordinate order is the selection sort's, and the subpopulation
  // centroids are those of the subpopulation sets.
  const char kAxes[] = {'X', 'Y', 'x', '\0'};
  const char axis = kAxes[bytes.ConsumeIntegralInRange<int>(0, 3)];
  const std::vector<std::string> order = Tools::SortOnOrdinate(patches, axis);
  Check(order == ReferenceOrder(patches, axis), "SortOnOrdinate is not the selection sort");
  const double kShares[] = {0.0, 0.25, 0.5, 1.0, 1.5, -1.0};
  const double share =
      bytes.ConsumeBool() ? kShares[bytes.ConsumeIntegralInRange<int>(0, 5)] : PickDouble(bytes);
  const bool fromFirst = bytes.ConsumeBool();
  const TCentroids subWeighted =
      Tools::GetSubpopulationWeightedMeans(patches, share, axis, fromFirst);
  const TCentroids subMeans = Tools::GetSubpopulationMeans(patches, share, axis, fromFirst);
  Check(subWeighted.Size() == years.size() && subMeans.Size() == years.size(),
        "subpopulation centroids: one per year");
  for (int32_t year : years) {
    const TPatches part = Tools::GetSubpopulation(patches, order, share, year, fromFirst);
    // Where the plain sums overflow, the series sums the year again scaled,
    // and the subpopulation set is not what it takes: only the plain results
    // must be the same to the bit.
    if (PlainSumsAreFinite(patches, year) && PlainSumsAreFinite(part, year)) {
      Check(Same(subWeighted.GetCoords(year), Tools::WeightedMeans(part, year)),
            "GetSubpopulationWeightedMeans differs from the subpopulation set");
    }
    Check(Same(subMeans.GetCoords(year), Tools::Means(part, year)),
          "GetSubpopulationMeans differs from the subpopulation set");
  }
  // A name the set lacks in the walked order.
  MayRefuse([&] {
    std::vector<std::string> withUnknown = order;
    withUnknown.insert(withUnknown.begin(), std::string("\xff unknown"));
    Tools::GetSubpopulation(patches, withUnknown, share, PickYear(bytes, 0), fromFirst);
  });

  const int32_t runLength = bytes.ConsumeIntegralInRange<int32_t>(-1, 4);
  const TPatches cleaned = Tools::CleanPatches(patches, runLength);
  Check(cleaned.Size() <= patches.Size(), "CleanPatches adds patches");
  Check(Same(cleaned.Scale(), patches.Scale()), "CleanPatches loses the scale");
}

void CheckSeriesAnalyses(FuzzedDataProvider& bytes, const TCentroids& a, const TCentroids& b) {
  const int32_t window = bytes.ConsumeIntegralInRange<int32_t>(-1, 5);
  const std::size_t expected =
      window >= 1 && a.Size() >= static_cast<std::size_t>(window) ? a.Size() - window + 1 : 0;
  MayRefuse([&] {
    Check(Tools::MedianSmoothing(a, window).Size() == expected, "MedianSmoothing: size");
  });
  MayRefuse(
      [&] { Check(Tools::MovingAverage(a, window).Size() == expected, "MovingAverage: size"); });
  // A window of one point leaves every point as it is.
  Check(SameSeries(Tools::MedianSmoothing(a, 1), a) && SameSeries(Tools::MovingAverage(a, 1), a),
        "smoothing with a window of 1 changes the series");
  Check(Tools::ExponentialSmoothing(a, PickDouble(bytes)).Size() == a.Size(),
        "ExponentialSmoothing: size");
  MayRefuse([&] { Tools::GetYearlyRangeCoordShifts(a); });
  const int32_t position =
      bytes.ConsumeIntegralInRange<int32_t>(-1, static_cast<int32_t>(b.Size()) + 1);
  MayRefuse([&] { Tools::GetRangeCoordShifts(a, position); });
  MayRefuse([&] { Tools::GetDiffs(a, b); });
  MayRefuse([&] { Tools::GetDiffInitial(a, b, position); });
  MayRefuse([&] {
    const TCentroids percents = Tools::GetPropInitialRangeCoordShifts(a, b, position);
    // The same years as the differences it is made of.
    Check(percents.GetYearList() == Tools::GetDiffInitial(a, b, position).GetYearList(),
          "GetPropInitialRangeCoordShifts: years");
  });
  MayRefuse([&] { Tools::GetPropYearlyRangeCoordShifts(a, b); });
}

// Up to 40 points of small integer coordinates, times a power of two from
// 2^-500 to 2^500: the hull and its area against the exact reference, which
// the scaling changes only by that power (twice over for the area).
void CheckHullOfPoints(FuzzedDataProvider& bytes) {
  const int exponent = bytes.ConsumeBool() ? 0 : bytes.ConsumeIntegralInRange<int>(-500, 500);
  const int64_t reach = int64_t{1} << bytes.ConsumeIntegralInRange<int>(1, 20);
  std::vector<TPoint> points(bytes.ConsumeIntegralInRange<std::size_t>(0, 40));
  for (TPoint& p : points) {
    p.X = static_cast<double>(bytes.ConsumeIntegralInRange<int64_t>(-reach, reach));
    p.Y = static_cast<double>(bytes.ConsumeIntegralInRange<int64_t>(-reach, reach));
  }
  std::vector<TPoint> scaled = points;
  for (TPoint& p : scaled) p = {std::ldexp(p.X, exponent), std::ldexp(p.Y, exponent)};
  const std::vector<TPoint> hull = TPointTools::FindConvexHull(points);
  CheckHullAgainstExact(points, TPointTools::FindConvexPolygonArea(hull));
  std::vector<TPoint> expected = hull;
  for (TPoint& p : expected) p = {std::ldexp(p.X, exponent), std::ldexp(p.Y, exponent)};
  const std::vector<TPoint> scaledHull = TPointTools::FindConvexHull(scaled);
  Check(scaledHull == expected, "the hull of scaled points is not the scaled hull");
  Check(TPointTools::FindConvexPolygonArea(scaledHull) ==
            std::ldexp(TPointTools::FindConvexPolygonArea(hull), 2 * exponent),
        "the area of scaled points is not the scaled area");
}

// Two hulls of up to 12 points of small integer coordinates, times a power
// of two: their overlap against the exact rational clip. Polygons that share
// no area overlap by exactly 0, one within the other by its exact area;
// elsewhere only the crossing points are rounded, which the bound allows
// for, a few units in the last place of the extent per corner.
void CheckOverlapOfHulls(FuzzedDataProvider& bytes) {
  const int exponent = bytes.ConsumeBool() ? 0 : bytes.ConsumeIntegralInRange<int>(-400, 400);
  const int64_t reach = int64_t{1} << bytes.ConsumeIntegralInRange<int>(1, 8);
  std::vector<TPoint> hulls[2];
  for (std::vector<TPoint>& hull : hulls) {
    std::vector<TPoint> points(bytes.ConsumeIntegralInRange<std::size_t>(0, 12));
    for (TPoint& p : points) {
      p.X = static_cast<double>(bytes.ConsumeIntegralInRange<int64_t>(-reach, reach));
      p.Y = static_cast<double>(bytes.ConsumeIntegralInRange<int64_t>(-reach, reach));
    }
    hull = TPointTools::FindConvexHull(points);
  }
  const std::optional<TExactOverlap::TFraction> twice =
      TExactOverlap::TwiceArea(hulls[0], hulls[1]);
  if (!twice) return;
  const double overlap = TPointTools::FindConvexOverlapArea(hulls[0], hulls[1]);
  Check(Same(overlap, TPointTools::FindConvexOverlapArea(hulls[1], hulls[0])) ||
            std::fabs(overlap - TPointTools::FindConvexOverlapArea(hulls[1], hulls[0])) <=
                1e-12 * static_cast<double>(reach * reach),
        "the overlap depends on the order of the polygons");
  if (twice->Num == 0) Check(overlap == 0, "polygons that share no area overlap");
  for (const std::vector<TPoint>& hull : hulls) {
    const double area = ExactArea(hull);
    if (2 * static_cast<long double>(area) == twice->Value()) {
      Check(overlap == area, "a polygon within the other does not overlap it by its area");
    }
  }
  const long double exact = twice->Value() / 2;
  const long double extent = 2 * static_cast<long double>(reach);
  Check(std::fabs(static_cast<long double>(overlap) - exact) <= 1e-13L * extent * extent,
        "the overlap is not the exact rational clip's");
  Check(overlap <= std::min(ExactArea(hulls[0]), ExactArea(hulls[1])),
        "the overlap exceeds an area");
  // Scaled by a power of two, the overlap scales within the same bound.
  std::vector<TPoint> scaled[2];
  for (int k = 0; k < 2; ++k) {
    for (const TPoint& p : hulls[k]) {
      scaled[k].push_back({std::ldexp(p.X, exponent), std::ldexp(p.Y, exponent)});
    }
  }
  const double scaledOverlap =
      std::ldexp(TPointTools::FindConvexOverlapArea(scaled[0], scaled[1]), -2 * exponent);
  Check(std::fabs(static_cast<long double>(scaledOverlap) - exact) <= 1e-13L * extent * extent,
        "the overlap of scaled polygons is not the scaled overlap");
}

}  // namespace
}  // namespace zavoduzad::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zavoduzad;
  using namespace zavoduzad::fuzz;
  FuzzedDataProvider bytes(data, size);
  const TPatches patches = MakePatches(bytes);
  CheckPatchAnalyses(bytes, patches);

  // Series of centroids of the set, and series made from the bytes, with gaps.
  const TCentroids made = MakeSeries(bytes);
  const TCentroids other = MakeSeries(bytes);
  const TCentroids means = TCentroidTools::Means(patches);
  CheckSeriesAnalyses(bytes, made, other);
  CheckSeriesAnalyses(bytes, means, made);
  CheckSeriesAnalyses(bytes, means, TCentroidTools::WeightedMeans(patches));
  CheckHullOfPoints(bytes);
  CheckOverlapOfHulls(bytes);
  return 0;
}
