#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "analysis/EllipseAxes.h"
#include "analysis/RunRanges.h"
#include "analysis/RunValues.h"
#include "analysis/TRunTools.h"
#include "geometry/TPlaneFrame.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

// A year's occupied patches as its ellipse needs them, added in name order:
// the weighted sums of their offsets from the centre, of their squares and
// of their product, and whether they lie on one place or on one line,
// decided exactly, since rounding in the sums would never give an exact 0.
//
// The covariance is that of the occupied patches about their own weighted
// mean, which is the centre unless negative populations elsewhere pull the
// weighted centroid away: the sums about the centre, less the square of the
// mean offset (the corrected two-pass form, which also takes out what
// rounding left of the centre's own error).
struct TSpread {
  double Weight = 0;
  double Count = 0;
  double X = 0;
  double Y = 0;
  double XX = 0;
  double XY = 0;
  double YY = 0;
  TPoint First;
  TPoint Second;
  int Places = 0;  // distinct places seen, counted up to 2
  bool OnALine = true;

  void Add(const TPoint& at, double population, const TPoint& centre, const TPlaneFrame& frame) {
    const double dx = at.X - centre.X;
    const double dy = at.Y - centre.Y;
    Weight += population;
    Count += 1;
    X += population * dx;
    Y += population * dy;
    XX += population * (dx * dx);
    XY += population * (dx * dy);
    YY += population * (dy * dy);
    if (Places == 0) {
      First = at;
      Places = 1;
    } else if (Places == 1) {
      if (at != First) {
        Second = at;
        Places = 2;
      }
    } else if (OnALine) {
      OnALine = frame.Orientation<true>(First, Second, at) == 0;
    }
  }

  // Whether the plain sums hold the covariance to the doubles' precision:
  // nothing overflowed, and the spread lies far enough above the smallest
  // doubles that the products lost below them count for nothing (each loses
  // at most 2^-1074 times its weight, or 2^-1074 itself).
  bool PlainSumsHold() const {
    const double trace = XX + YY;
    return std::isfinite(Weight) && std::isfinite(trace) && std::isfinite(XY) && std::isfinite(X) &&
           std::isfinite(Y) && trace >= 0x1p-960 * (Count + Weight);
  }

  TEllipse Axes() const {
    const double meanX = X / Weight;
    const double meanY = Y / Weight;
    return AxesOfCovariance(std::max(0.0, XX / Weight - meanX * meanX), XY / Weight - meanX * meanY,
                            std::max(0.0, YY / Weight - meanY * meanY), 0, OnALine);
  }
};

// The ellipse of one year whose plain sums do not hold it (positions or
// populations near the ends of the doubles): every product taken as
// mantissas and exponents, scaled by the largest, so that no term overflows
// and none is lost that counts beside the largest.
TEllipse AxesOfScaledSums(const TRun& run, std::size_t yearIndex, const TPoint& centre,
                          bool onALine) {
  struct TTerm {
    double Weight;
    double X;
    double Y;
  };
  std::vector<TTerm> terms;
  bool overflowed = false;
  ValuesOfRunYear(run, yearIndex)([&](const TPoint& at, double population) {
    if (!(population > 0)) return;
    terms.push_back({population, at.X - centre.X, at.Y - centre.Y});
    overflowed = overflowed || !std::isfinite(terms.back().X) || !std::isfinite(terms.back().Y);
  });
  // Positions more than the largest double apart: the offsets halved, which
  // is exact but for the last bit of subnormal ones, and the square doubled
  // back (2^2) through the exponent.
  int exponent = 0;
  if (overflowed) {
    std::size_t i = 0;
    ValuesOfRunYear(run, yearIndex)([&](const TPoint& at, double population) {
      if (!(population > 0)) return;
      terms[i].X = at.X / 2 - centre.X / 2;
      terms[i].Y = at.Y / 2 - centre.Y / 2;
      ++i;
    });
    exponent = 2;
  }
  constexpr int kNone = std::numeric_limits<int>::min();
  int topTerm = kNone;
  int topWeight = kNone;
  int topX = kNone;
  int topY = kNone;
  for (const TTerm& term : terms) {
    int w = 0;
    int x = 0;
    int y = 0;
    std::frexp(term.Weight, &w);
    topWeight = std::max(topWeight, w);
    if (std::frexp(term.X, &x) != 0) {
      topTerm = std::max(topTerm, w + 2 * x);
      topX = std::max(topX, w + x);
    }
    if (std::frexp(term.Y, &y) != 0) {
      topTerm = std::max(topTerm, w + 2 * y);
      topY = std::max(topY, w + y);
    }
  }
  if (topTerm == kNone) return AxesOfCovariance(0, 0, 0, 0, true);
  double weight = 0;
  double sx = 0;
  double sy = 0;
  double xx = 0;
  double xy = 0;
  double yy = 0;
  for (const TTerm& term : terms) {
    int w = 0;
    int x = 0;
    int y = 0;
    const double mw = std::frexp(term.Weight, &w);
    const double mx = std::frexp(term.X, &x);
    const double my = std::frexp(term.Y, &y);
    weight += std::ldexp(mw, w - topWeight);
    if (topX != kNone) sx += std::ldexp(mw * mx, w + x - topX);
    if (topY != kNone) sy += std::ldexp(mw * my, w + y - topY);
    xx += std::ldexp(mw * mx * mx, w + 2 * x - topTerm);
    xy += std::ldexp(mw * mx * my, w + x + y - topTerm);
    yy += std::ldexp(mw * my * my, w + 2 * y - topTerm);
  }
  // The variances come in units of 2^(topTerm - topWeight), the mean offsets
  // in units of 2^(topX - topWeight) and 2^(topY - topWeight): their
  // products brought to the variances' unit.
  const double meanX = sx / weight;
  const double meanY = sy / weight;
  auto inVarianceUnits = [&](double product, int first, int second) {
    if (first == kNone || second == kNone) return 0.0;
    return std::ldexp(product, first + second - topWeight - topTerm);
  };
  return AxesOfCovariance(std::max(0.0, xx / weight - inVarianceUnits(meanX * meanX, topX, topX)),
                          xy / weight - inVarianceUnits(meanX * meanY, topX, topY),
                          std::max(0.0, yy / weight - inVarianceUnits(meanY * meanY, topY, topY)),
                          exponent + topTerm - topWeight, onALine);
}

// The frame in which every pair of the run's positions has an exact
// orientation.
TPlaneFrame FrameOfRun(const TRun& run) {
  double minX = 0;
  double maxX = 0;
  double minY = 0;
  double maxY = 0;
  bool first = true;
  for (std::size_t slot = 0; slot < run.PatchCount(); ++slot) {
    const TPoint& at = run.Position(slot);
    if (!run.HoldsYears(slot) || !std::isfinite(at.X) || !std::isfinite(at.Y)) continue;
    minX = first ? at.X : std::min(minX, at.X);
    maxX = first ? at.X : std::max(maxX, at.X);
    minY = first ? at.Y : std::min(minY, at.Y);
    maxY = first ? at.Y : std::max(maxY, at.Y);
    first = false;
  }
  return TPlaneFrame::ForBox(minX, maxX, minY, maxY);
}

TEllipse EllipseOf(const TSpread& spread, const TRun& run, std::size_t yearIndex,
                   const TPoint& centre) {
  TEllipse ellipse;
  if (spread.Places == 0 || !std::isfinite(centre.X) || !std::isfinite(centre.Y)) return ellipse;
  if (spread.Places == 1) {
    ellipse = AxesOfCovariance(0, 0, 0, 0, true);
  } else if (spread.PlainSumsHold()) {
    ellipse = spread.Axes();
  } else {
    ellipse = AxesOfScaledSums(run, yearIndex, centre, spread.OnALine);
  }
  ellipse.Centre = centre;
  return ellipse;
}

}  // namespace

std::vector<TEllipse> TRunTools::YearlyEllipses(const TRun& run, TParallelism parallelism) {
  return YearlyEllipses(run, WeightedCentroids(run, parallelism), parallelism);
}

std::vector<TEllipse> TRunTools::YearlyEllipses(const TRun& run, const TPointSeries& centres,
                                                TParallelism parallelism) {
  RequirePopulations(run);
  if (centres.Size() != run.YearCount() ||
      (run.YearCount() > 0 && centres.FirstYear != run.FirstYear())) {
    throw TZavoduzadError("The centres of the ellipses cover " + std::to_string(centres.Size()) +
                          " years from " + std::to_string(centres.FirstYear) + ", the run " +
                          std::to_string(run.YearCount()) + " from " +
                          std::to_string(run.FirstYear()));
  }
  const TPlaneFrame frame = FrameOfRun(run);
  std::vector<TEllipse> ellipses(run.YearCount());
  ForYearRanges(run, parallelism, [&](std::size_t begin, std::size_t end) {
    // Blocks of years keep the working memory small for long runs.
    constexpr std::size_t kBlockYears = std::size_t{1} << 14;
    std::vector<TSpread> spreads;
    std::vector<double> row;
    for (std::size_t first = begin; first < end; first += kBlockYears) {
      const std::size_t count = std::min(kBlockYears, end - first);
      spreads.assign(count, TSpread());
      row.resize(count);
      for (const std::size_t slot : run.SlotsByName()) {
        if (!run.HoldsYears(slot)) continue;
        run.LoadPopulations(slot, first, count, row.data());
        const TPoint& at = run.Position(slot);
        for (std::size_t i = 0; i < count; ++i) {
          if (row[i] > 0) spreads[i].Add(at, row[i], centres.Points[first + i], frame);
        }
      }
      for (std::size_t i = 0; i < count; ++i) {
        ellipses[first + i] = EllipseOf(spreads[i], run, first + i, centres.Points[first + i]);
      }
    }
  });
  return ellipses;
}

}  // namespace zavoduzad
