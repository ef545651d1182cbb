#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "model/TPoint.h"

namespace zavoduzad::fuzz {

// An exact reference for the overlap of two convex polygons of small integer
// corners: Sutherland and Hodgman's clip with every coordinate a fraction of
// 128-bit integers, so that the crossing points and the area are exact.
// Kept apart from the code it checks: no frame, no filter, no rounding.
class TExactOverlap {
 public:
  // Twice the overlap of the counter-clockwise polygons `first` and
  // `second` (corners whole numbers) as a fraction num / den, or nothing
  // where a product would leave 128 bits.
  struct TFraction {
    __int128 Num = 0;
    __int128 Den = 1;

    long double Value() const {
      return static_cast<long double>(Num) / static_cast<long double>(Den);
    }
  };

  static std::optional<TFraction> TwiceArea(const std::vector<TPoint>& first,
                                            const std::vector<TPoint>& second) {
    TExactOverlap exact;
    const TFraction twice = exact.Clip(first, second);
    if (exact.overflowed_) return std::nullopt;
    return twice;
  }

 private:
  using TWide = __int128;
  struct TExactPoint {
    TFraction X;
    TFraction Y;
  };

  static TWide Abs(TWide v) { return v < 0 ? -v : v; }

  static TWide Gcd(TWide a, TWide b) {
    a = Abs(a);
    b = Abs(b);
    while (b != 0) {
      const TWide r = a % b;
      a = b;
      b = r;
    }
    return a;
  }

  TWide Mul(TWide a, TWide b) {
    TWide r = 0;
    if (__builtin_mul_overflow(a, b, &r)) overflowed_ = true;
    return r;
  }

  TWide Add(TWide a, TWide b) {
    TWide r = 0;
    if (__builtin_add_overflow(a, b, &r)) overflowed_ = true;
    return r;
  }

  TFraction Make(TWide num, TWide den) {
    if (overflowed_ || den == 0) {
      overflowed_ = true;
      return {};
    }
    if (den < 0) {
      num = -num;
      den = -den;
    }
    const TWide g = Gcd(num, den);
    if (g > 1) {
      num /= g;
      den /= g;
    }
    return {num, den};
  }

  TFraction Plus(const TFraction& a, const TFraction& b) {
    return Make(Add(Mul(a.Num, b.Den), Mul(b.Num, a.Den)), Mul(a.Den, b.Den));
  }
  TFraction Minus(const TFraction& a, const TFraction& b) { return Plus(a, {-b.Num, b.Den}); }
  TFraction Times(const TFraction& a, const TFraction& b) {
    return Make(Mul(a.Num, b.Num), Mul(a.Den, b.Den));
  }
  TFraction Over(const TFraction& a, const TFraction& b) {
    return Make(Mul(a.Num, b.Den), Mul(a.Den, b.Num));
  }

  static TFraction Whole(double v) { return {static_cast<TWide>(v), 1}; }

  // The side of `p` of the line from `c` to `d`, times its length: positive
  // on the left.
  TFraction Side(const TPoint& c, const TPoint& d, const TExactPoint& p) {
    const TFraction dx = Whole(d.X - c.X);
    const TFraction dy = Whole(d.Y - c.Y);
    return Minus(Times(dx, Minus(p.Y, Whole(c.Y))), Times(dy, Minus(p.X, Whole(c.X))));
  }

  static int Sign(const TFraction& f) { return (f.Num > 0) - (f.Num < 0); }

  TFraction Clip(const std::vector<TPoint>& first, const std::vector<TPoint>& second) {
    if (first.size() < 3 || second.size() < 3) return {};
    std::vector<TExactPoint> polygon;
    for (const TPoint& p : first) polygon.push_back({Whole(p.X), Whole(p.Y)});
    for (std::size_t i = 0; i < second.size() && polygon.size() >= 3 && !overflowed_; ++i) {
      const TPoint& c = second[i];
      const TPoint& d = second[(i + 1) % second.size()];
      std::vector<TExactPoint> next;
      for (std::size_t j = 0; j < polygon.size(); ++j) {
        const TExactPoint& s = polygon[j];
        const TExactPoint& e = polygon[(j + 1) % polygon.size()];
        const TFraction sideS = Side(c, d, s);
        const TFraction sideE = Side(c, d, e);
        if (Sign(sideS) >= 0) next.push_back(s);
        if (Sign(sideS) * Sign(sideE) < 0) {
          const TFraction t = Over(sideS, Minus(sideS, sideE));
          next.push_back(
              {Plus(s.X, Times(t, Minus(e.X, s.X))), Plus(s.Y, Times(t, Minus(e.Y, s.Y)))});
        }
      }
      polygon = std::move(next);
    }
    if (polygon.size() < 3) return {};
    TFraction twice;
    for (std::size_t j = 0; j < polygon.size(); ++j) {
      const TExactPoint& a = polygon[j];
      const TExactPoint& b = polygon[(j + 1) % polygon.size()];
      twice = Plus(twice, Minus(Times(a.X, b.Y), Times(b.X, a.Y)));
    }
    return twice;
  }

  bool overflowed_ = false;
};

}  // namespace zavoduzad::fuzz
