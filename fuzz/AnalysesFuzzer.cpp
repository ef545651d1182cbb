// The library's analyses on patch sets and centroid series built from bytes:
// awkward coordinates and populations (NaN, infinities, extremes, ties), gaps
// in the years, years at the ends of their type, small windows and positions.
// An analysis may refuse its input with a TZavoduzadError; anything else
// escaping, a sanitizer report, or a result that disagrees with the same
// result computed another documented way is a fault. Hulls and areas of
// small integer coordinates are compared with an exact reference, and so is
// the overlap of two hulls; the yearly ellipses of small runs are compared
// with a plain two-pass computation in long double.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ExactHull.h"
#include "ExactOverlap.h"
#include "FuzzCheck.h"
#include "analysis/TCentroidTools.h"
#include "analysis/TOccupancyGrid.h"
#include "analysis/TRunTools.h"
#include "io/TRunReader.h"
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

// A patch of the ellipse check: small whole coordinates, populations by year.
struct TEllipsePatch {
  int64_t X;
  int64_t Y;
  std::vector<double> Populations;
};

__extension__ typedef __int128 TWide;

// Whether the occupied patches of `year` lie on one place (1), on one line
// (2) or neither (0), decided in whole numbers; scaling the axes keeps it.
int FlatnessOf(const std::vector<TEllipsePatch>& patches, std::size_t year) {
  const TEllipsePatch* first = nullptr;
  const TEllipsePatch* second = nullptr;
  for (const TEllipsePatch& patch : patches) {
    if (!(patch.Populations[year] > 0)) continue;
    if (first == nullptr) {
      first = &patch;
    } else if (second == nullptr) {
      if (patch.X != first->X || patch.Y != first->Y) second = &patch;
    } else if (TWide{second->X - first->X} * (patch.Y - first->Y) !=
               TWide{second->Y - first->Y} * (patch.X - first->X)) {
      return 0;
    }
  }
  return second == nullptr ? 1 : 2;
}

// The ellipse of a year the plain way: the occupied patches' weighted mean,
// then their weighted covariance about it, in long double, whose exponent
// holds the squares of every double; eigenvalues by the textbook formula.
struct TReferenceAxes {
  long double Larger = 0;
  long double Smaller = 0;
  long double Bearing = 0;  // degrees, [0, 180)
  // What rounding may move the covariance's entries by, in the library's
  // doubles: each offset from the centre is good to a unit in the last place
  // of the coordinates (2^-52 of their largest magnitude P), which moves a
  // variance by up to 2 D ulp(P), D the largest offset, and the centre's own
  // error enters squared. Where the spread is far below the coordinates
  // (patches 1e116 apart near 1e117, weighed 1 against 1e300), only that
  // much is promised; elsewhere it is far below 1e-12 of the spread. And
  // so where negative populations pull the centre away (see below).
  long double Slack = 0;
};

TReferenceAxes ReferenceAxes(const std::vector<TEllipsePatch>& patches, std::size_t year,
                             int exponentX, int exponentY, const TPoint& centre) {
  long double weight = 0;
  long double sumX = 0;
  long double sumY = 0;
  for (const TEllipsePatch& patch : patches) {
    const long double w = patch.Populations[year];
    if (!(w > 0)) continue;
    weight += w;
    sumX += w * std::ldexp(static_cast<long double>(patch.X), exponentX);
    sumY += w * std::ldexp(static_cast<long double>(patch.Y), exponentY);
  }
  const long double meanX = sumX / weight;
  const long double meanY = sumY / weight;
  long double a = 0;
  long double b = 0;
  long double c = 0;
  for (const TEllipsePatch& patch : patches) {
    const long double w = patch.Populations[year];
    if (!(w > 0)) continue;
    const long double dx = std::ldexp(static_cast<long double>(patch.X), exponentX) - meanX;
    const long double dy = std::ldexp(static_cast<long double>(patch.Y), exponentY) - meanY;
    a += w * dx * dx;
    b += w * dx * dy;
    c += w * dy * dy;
  }
  a /= weight;
  b /= weight;
  c /= weight;
  long double reachX = 0;
  long double reachY = 0;
  long double sizeX = std::fabs(meanX);
  long double sizeY = std::fabs(meanY);
  for (const TEllipsePatch& patch : patches) {
    if (!(patch.Populations[year] > 0)) continue;
    const long double x = std::ldexp(static_cast<long double>(patch.X), exponentX);
    const long double y = std::ldexp(static_cast<long double>(patch.Y), exponentY);
    reachX = std::max(reachX, std::fabs(x - meanX));
    reachY = std::max(reachY, std::fabs(y - meanY));
    sizeX = std::max(sizeX, std::fabs(x));
    sizeY = std::max(sizeY, std::fabs(y));
  }
  // The centre, the library's weighted centroid of every patch, lies away
  // from the occupied patches' mean where negative populations pull it, or
  // where its own sums lost the products of tiny populations and positions:
  // the sums are taken about it and corrected, which costs 2^-52 of that
  // distance squared.
  const long double awayX = std::fabs(static_cast<long double>(centre.X) - meanX);
  const long double awayY = std::fabs(static_cast<long double>(centre.Y) - meanY);
  const long double unit = std::ldexp(1.0L, -52);
  const long double slack =
      8 * unit *
          (reachX * (sizeX + awayX) + reachY * (sizeY + awayY) + awayX * awayX + awayY * awayY) +
      8 * unit * unit * (sizeX * sizeX + sizeY * sizeY);
  const long double half = std::hypot((a - c) / 2, b);
  TReferenceAxes axes;
  axes.Larger = (a + c) / 2 + half;
  axes.Smaller = std::max((a + c) / 2 - half, 0.0L);
  long double bearing = 90 - std::atan2(2 * b, a - c) * 90 / 3.14159265358979323846264338327950L;
  if (bearing >= 180) bearing -= 180;
  axes.Bearing = bearing;
  axes.Slack = slack;
  return axes;
}

// Up to 12 patches of small whole coordinates, each axis times its own
// power of two from 2^-1000 to 2^1000, over up to 3 years, with
// populations from 1e-300 to 1e308 and some at 0 or below: each year's
// ellipse against ReferenceAxes, and one place or one line exactly.
void CheckEllipses(FuzzedDataProvider& bytes) {
  const int exponentX = bytes.ConsumeBool() ? 0 : bytes.ConsumeIntegralInRange<int>(-1000, 1000);
  const int exponentY =
      bytes.ConsumeBool() ? exponentX : bytes.ConsumeIntegralInRange<int>(-1000, 1000);
  const int64_t reach = int64_t{1} << bytes.ConsumeIntegralInRange<int>(0, 16);
  const std::size_t years = bytes.ConsumeIntegralInRange<std::size_t>(1, 3);
  const double kPopulations[] = {0, 1, 1, 2, 3, 0.5, 7, 1e300, 1e-300, 1e308, -1, 1e5};
  std::vector<TEllipsePatch> patches(bytes.ConsumeIntegralInRange<std::size_t>(1, 12));
  std::ostringstream text;
  text.precision(17);
  for (std::size_t i = 0; i < patches.size(); ++i) {
    TEllipsePatch& patch = patches[i];
    patch.X = bytes.ConsumeIntegralInRange<int64_t>(-reach, reach);
    patch.Y = bytes.ConsumeIntegralInRange<int64_t>(-reach, reach);
    for (std::size_t y = 0; y < years; ++y) {
      patch.Populations.push_back(
          kPopulations[bytes.ConsumeIntegralInRange<std::size_t>(0, std::size(kPopulations) - 1)]);
    }
    // Names padded to two digits, so that name order is the file order.
    text << "p" << (i < 10 ? "0" : "") << i << ","
         << std::ldexp(static_cast<double>(patch.X), exponentX) << ","
         << std::ldexp(static_cast<double>(patch.Y), exponentY) << (i == 0 ? ".KCH\n" : "\n");
  }
  text << "Migration\nPop. ALL\n";
  for (std::size_t y = 0; y < years; ++y) text << "t\n";
  for (std::size_t i = 0; i < patches.size(); ++i) {
    text << "Pop. " << i + 1 << "\n";
    for (const double population : patches[i].Populations) text << population << "\n";
  }
  std::istringstream stream(text.str());
  const TRun run = TRunReader::Load(stream, 2000);
  Check(run.YearCount() == years, "the ellipse check's run has other years");
  const TPointSeries centres = TRunTools::WeightedCentroids(run);
  const std::vector<TEllipse> ellipses = TRunTools::YearlyEllipses(run, centres);
  for (std::size_t year = 0; year < years; ++year) {
    const TEllipse& e = ellipses[year];
    const TPoint& centre = centres.Points[year];
    const int flatness = FlatnessOf(patches, year);
    bool occupied = false;
    for (const TEllipsePatch& patch : patches) occupied = occupied || patch.Populations[year] > 0;
    if (!occupied || !std::isfinite(centre.X) || !std::isfinite(centre.Y)) {
      Check(std::isnan(e.Major) && std::isnan(e.Minor) && std::isnan(e.Bearing),
            "a year without occupied patch or centroid has an ellipse");
      continue;
    }
    Check(Same(e.Centre, centre), "the ellipse is not centred on the weighted centroid");
    Check(e.Major >= e.Minor && e.Minor >= 0, "the ellipse's axes are out of order");
    Check(std::isnan(e.Bearing) || (e.Bearing >= 0 && e.Bearing < 180),
          "the ellipse's bearing is outside [0, 180)");
    if (flatness == 1) {
      Check(e.Major == 0 && e.Minor == 0 && std::isnan(e.Bearing),
            "one place has an ellipse of some size");
      continue;
    }
    if (flatness == 2) Check(e.Minor == 0, "points on one line have a minor axis");
    const TReferenceAxes reference = ReferenceAxes(patches, year, exponentX, exponentY, centre);
    // The eigenvalues move by no more than the matrix's entries (Weyl).
    const long double major = static_cast<long double>(e.Major) * e.Major;
    const long double minor = static_cast<long double>(e.Minor) * e.Minor;
    const long double allowed = 1e-12L * reference.Larger + reference.Slack;
    Check(std::fabs(major - reference.Larger) <= allowed, "the major axis is not the reference's");
    Check(std::fabs(minor - reference.Smaller) <= allowed, "the minor axis is not the reference's");
    const long double gap = reference.Larger - reference.Smaller;
    if (allowed < 1e-4L * gap) {
      // The axis turns by at most about allowed / gap radians.
      const long double turn = std::fabs(e.Bearing - reference.Bearing);
      Check(std::min(turn, 180 - turn) <= 600 * allowed / gap,
            "the major axis points elsewhere than the reference's");
    }
  }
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
  CheckEllipses(bytes);
  CheckOverlapOfHulls(bytes);
  return 0;
}
