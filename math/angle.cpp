// SPDX-License-Identifier: MIT
#include "math/angle.h"

#include <cmath>

#include "math/double_double.h"
#include "math/exact_math.h"
#include "math/numeric.h"

namespace kestrune {

double PolarAngle(double x, double y) {
  if (x == 0) {
    if (y > 0) return HalfPi;
    if (y < 0) return ThreeHalvesPi;
    return 0;
  }
  if (y == 0) return x > 0 ? 0 : double(Pi);
  const double q = y / x;
  const double t = Atan(q);
  if (x > 0 && q > 0) return t;
  if (x < 0 && q > 0) return t + double(Pi);
  if (x > 0 && q < 0) return t + TwoPi;
  if (x < 0 && q < 0) return t + double(Pi);
  return t;  // y / x underflowed to zero
}

namespace {

// floor(a / TwoPi) with the quotient rounded to a 64-bit significand, as
// the x87's extended precision rounds it, for |a / TwoPi| < 2^53 (beyond
// that no double lies between whole turns). Only a quotient just below a
// whole number n can round up to n; q = a / TwoPi rounded to double finds
// n, and the exact remainder a - n TwoPi tells how far below n the exact
// quotient lies.
double ExtendedFloorTurns(double a) {
  const double q = a / TwoPi;
  const double n = std::floor(q);
  if (q != n || !(std::fabs(q) < 0x1p53)) return n;
  const Dd m = TwoProdShort(q, TwoPi);      // TwoPi has 24 bits
  const double below = (m.hi - a) + m.lo;  // n TwoPi - a, exact
  if (below <= 0) return n;
  if (n == 0) return -1;
  // Half the spacing of 64-bit significands on the side of n the exact
  // quotient lies: below n in magnitude for n > 0, above it for n < 0.
  const int e = std::ilogb(n);
  const bool powerOfTwo = std::fabs(n) == std::ldexp(1.0, e);
  const double halfSpacing = std::ldexp(1.0, n > 0 && powerOfTwo ? e - 65 : e - 64);
  return below <= halfSpacing * TwoPi ? n : n - 1;  // a tie goes to n, the even one
}

}  // namespace

double WrapAngle(double a) { return a - TwoPi * ExtendedFloorTurns(a); }

std::optional<double> LimitAngle(double value, double low, double high) {
  if (!(high >= low && low > -HalfPi && high < HalfPi)) return std::nullopt;
  if (value > high) return high;
  if (value < low) return low;
  return value;
}

}  // namespace kestrune
