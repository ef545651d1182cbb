#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "geometry/ExactArithmetic.h"
#include "model/TPoint.h"

namespace zavoduzad {

// The running sums of one year behind its total, occupied count, centroid
// and weighted centroid, taking the patches one at a time in the order in
// which they are added (name order, for every caller). The one place where
// the library adds them: the analyses of a patch set (TCentroidTools) and of
// a run (TRunTools) both sum here, so they agree to the last bit.
struct TCentroidSums {
  double Total = 0;
  double WeightedX = 0;
  double WeightedY = 0;
  double X = 0;
  double Y = 0;
  double Count = 0;  // a count, kept as the double that the centroid divides by
  // The rounding errors of X and Y, summed; while Lost is 0, X + XLow and
  // Y + YLow are the exact sums (see CentroidOf).
  double XLow = 0;
  double YLow = 0;
  double Lost = 0;

  // Adds one patch's population: to the total and the weighted sums
  // whatever its sign; to the unweighted sums when it is above
  // `occupiedAbove` (the occupancy threshold, 0 by default).
  void Add(const TPoint& at, double population, double occupiedAbove = 0) {
    Total += population;
    WeightedX += at.X * population;
    WeightedY += at.Y * population;
    // Adding +0 for an unoccupied patch changes no sum (none can be -0, as
    // they start at +0), and spares a branch per value, which a run's rows,
    // half occupied at random, would mispredict half the time.
    const bool occupied = population > occupiedAbove;
    AddExactly(X, XLow, IfOccupied(occupied, at.X));
    AddExactly(Y, YLow, IfOccupied(occupied, at.Y));
    Count += IfOccupied(occupied, 1.0);
  }

  // Add, for positions whose plain sums are known to be exact (see
  // PlainSumsAreExact): the rounding errors, all 0, are not summed.
  void AddExactPosition(const TPoint& at, double population, double occupiedAbove = 0) {
    Total += population;
    WeightedX += at.X * population;
    WeightedY += at.Y * population;
    const bool occupied = population > occupiedAbove;
    X += IfOccupied(occupied, at.X);
    Y += IfOccupied(occupied, at.Y);
    Count += IfOccupied(occupied, 1.0);
  }

  // Whether every sum of some of the `count` coordinates whose largest
  // magnitude is `largest` and whose lowest set bit is 2^lowestBit is a
  // double, so that plain sums of them lose nothing: whole multiples of
  // 2^lowestBit below 2^(53 + lowestBit), as grid coordinates are.
  static bool PlainSumsAreExact(double largest, int lowestBit, double count) {
    return std::isfinite(largest) && count * largest < std::ldexp(1.0, 53 + lowestBit);
  }

  // The exponent of the lowest set bit of `value` (finite, not 0).
  static int LowestBit(double value) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t whole =
        (bits & ((uint64_t{1} << 52) - 1)) | (biased != 0 ? uint64_t{1} << 52 : 0);
    return (biased != 0 ? biased - 1075 : -1074) + std::countr_zero(whole);
  }

  // sum += value as a plain sum does, and the rounding error into `low`; a
  // rounding error of that sum, or a NaN (an infinite sum), into Lost.
  void AddExactly(double& sum, double& low, double value) {
    const exact::TTwoTerm high = exact::TwoSum(sum, value);
    const exact::TTwoTerm error = exact::TwoSum(low, high.Lo);
    sum = high.Hi;
    low = error.Hi;
    Lost += std::abs(error.Lo);
  }

  // `value` when `occupied`, +0 otherwise, chosen on the bits: NaN and
  // infinite coordinates of unoccupied patches never reach a sum.
  static double IfOccupied(bool occupied, double value) {
    return std::bit_cast<double>(std::bit_cast<uint64_t>(value) & (uint64_t{0} - occupied));
  }

  int64_t OccupiedCount() const { return static_cast<int64_t>(Count); }

  // The plain sums divided by the count, as they stand; see CentroidOf.
  TPoint PlainCentroid() const { return {X / Count, Y / Count}; }

  // The weighted sums divided by the total, as they stand; see Overflowed.
  TPoint PlainWeightedCentroid() const { return {WeightedX / Total, WeightedY / Total}; }

  // Whether the total or a weighted sum is not a finite number: an infinite
  // or NaN input, or finite inputs whose sums went beyond the doubles
  // (WeightedCentroidOf then sums them scaled).
  bool Overflowed() const {
    return !std::isfinite(Total) || !std::isfinite(WeightedX) || !std::isfinite(WeightedY);
  }
};

}  // namespace zavoduzad
