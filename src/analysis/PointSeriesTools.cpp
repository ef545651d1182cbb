#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/PointWindows.h"
#include "analysis/TRunTools.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A series over the years of `series`, every point NaN.
TPointSeries MissingOver(const TPointSeries& series) {
  return {series.FirstYear, std::vector<TPoint>(series.Size(), TPoint{kNaN, kNaN})};
}

// `smoothed[i]` at position i + offset of a series over the years of `series`.
TPointSeries AtPositions(const std::vector<TPoint>& smoothed, const TPointSeries& series,
                         std::size_t offset) {
  TPointSeries placed = MissingOver(series);
  for (std::size_t i = 0; i < smoothed.size(); ++i) placed.Points[i + offset] = smoothed[i];
  return placed;
}

TPoint Difference(const TPoint& a, const TPoint& b) { return {a.X - b.X, a.Y - b.Y}; }

void RequireBase(const TPointSeries& series, int32_t basePosition) {
  if (basePosition < 0 || static_cast<std::size_t>(basePosition) >= series.Size()) {
    throw TZavoduzadError("Base position " + std::to_string(basePosition) +
                          " is outside a series of " + std::to_string(series.Size()) + " years");
  }
}

TMoves MissingMoves(const TPointSeries& series) {
  return {std::vector<double>(series.Size(), kNaN), std::vector<double>(series.Size(), kNaN)};
}

bool IsFinite(const TPoint& point) { return std::isfinite(point.X) && std::isfinite(point.Y); }

// The move from `from` to `to` at `position` of `moves`.
void SetMove(TMoves& moves, std::size_t position, const TPoint& from, const TPoint& to) {
  if (!IsFinite(from) || !IsFinite(to)) return;
  double dx = to.X - from.X;
  double dy = to.Y - from.Y;
  int exponent = 0;
  if (!std::isfinite(dx) || !std::isfinite(dy)) {
    // Points more than the largest double apart: the halves' difference,
    // exact but for the last bit of a subnormal coordinate, doubled back.
    dx = to.X / 2 - from.X / 2;
    dy = to.Y / 2 - from.Y / 2;
    exponent = 1;
  }
  // In long double, rounded once to double: the C libraries of Linux and
  // Windows differ in the last bit of their double atan2 and hypot, while
  // the extended forms agree to far more bits than a double keeps.
  moves.Distances[position] = std::ldexp(
      static_cast<double>(std::hypot(static_cast<long double>(dx), static_cast<long double>(dy))),
      exponent);
  if (dx == 0 && dy == 0) return;
  // atan2(dx, dy) is the angle clockwise from +Y, in [-180, 180] degrees; a
  // negative one turned once round, and a rounding up to 360 is 0.
  const long double degrees =
      std::atan2(static_cast<long double>(dx), static_cast<long double>(dy)) *
      (180 / std::numbers::pi_v<long double>);
  double bearing = static_cast<double>(degrees < 0 ? degrees + 360 : degrees);
  if (bearing >= 360) bearing -= 360;
  moves.Bearings[position] = bearing;
}

}  // namespace

TPointSeries TRunTools::MedianSmoothing(const TPointSeries& series, int32_t window) {
  return AtPositions(MedianOfWindows(series.Points, window), series, CentreOffset(window));
}

TPointSeries TRunTools::MovingAverage(const TPointSeries& series, int32_t window) {
  return AtPositions(MeanOfWindows(series.Points, window), series, CentreOffset(window));
}

TPointSeries TRunTools::ExponentialSmoothing(const TPointSeries& series, double alpha) {
  return {series.FirstYear, ExponentialPoints(series.Points, alpha)};
}

TPointSeries TRunTools::YearlyShifts(const TPointSeries& series) {
  TPointSeries shifts = MissingOver(series);
  for (std::size_t i = 1; i < series.Size(); ++i) {
    shifts.Points[i] = Difference(series.Points[i], series.Points[i - 1]);
  }
  return shifts;
}

TPointSeries TRunTools::RangeCoordShifts(const TPointSeries& series, int32_t basePosition) {
  RequireBase(series, basePosition);
  TPointSeries shifts = MissingOver(series);
  const TPoint base = series.Points[static_cast<std::size_t>(basePosition)];
  for (std::size_t i = static_cast<std::size_t>(basePosition); i < series.Size(); ++i) {
    shifts.Points[i] = Difference(base, series.Points[i]);
  }
  return shifts;
}

TMoves TRunTools::YearlyMoves(const TPointSeries& series) {
  TMoves moves = MissingMoves(series);
  for (std::size_t i = 1; i < series.Size(); ++i) {
    SetMove(moves, i, series.Points[i - 1], series.Points[i]);
  }
  return moves;
}

TMoves TRunTools::MovesFrom(const TPointSeries& series, int32_t basePosition) {
  RequireBase(series, basePosition);
  TMoves moves = MissingMoves(series);
  const TPoint base = series.Points[static_cast<std::size_t>(basePosition)];
  for (std::size_t i = static_cast<std::size_t>(basePosition); i < series.Size(); ++i) {
    SetMove(moves, i, base, series.Points[i]);
  }
  return moves;
}

}  // namespace zavoduzad
