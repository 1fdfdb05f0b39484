// SPDX-License-Identifier: MIT
#pragma once
// Double-double arithmetic: a value is hi + lo with |lo| <= ulp(hi) / 2.
// Every step is an exact transformation made of plain double operations
// (the build forbids contracting them into fused multiply-adds), so the
// bits are the same on every CPU.

namespace kestrune {

struct Dd {
  double hi;
  double lo;
};

// a + b exactly, any magnitudes.
inline Dd TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly, |a| >= |b| or a == 0.
inline Dd FastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// Dekker's split: a = hi + lo, each half 26 bits at most (|a| < 2^995).
constexpr Dd Split(double a) {
  constexpr double Splitter = 134217729.0;  // 2^27 + 1
  const double c = Splitter * a;
  const double hi = c - (c - a);
  return {hi, a - hi};
}

// a * b exactly, a given with its split x = Split(a), as tables keep it.
inline Dd TwoProd(double a, Dd x, double b) {
  const double p = a * b;
  const Dd y = Split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

// a * b exactly.
inline Dd TwoProd(double a, double b) { return TwoProd(a, Split(a), b); }

// x * y to about 2^-104 relative.
inline Dd Mul(Dd x, Dd y) {
  const Dd p = TwoProd(x.hi, y.hi);
  return {p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi)};
}

// a * a exactly.
inline Dd TwoSquare(double a) {
  const double p = a * a;
  const Dd x = Split(a);
  return {p, ((x.hi * x.hi - p) + 2 * x.hi * x.lo) + x.lo * x.lo};
}

// a * b exactly, b of 26 bits at most.
inline Dd TwoProdShort(double a, double b) {
  const double p = a * b;
  const Dd x = Split(a);
  return {p, (x.hi * b - p) + x.lo * b};
}

// x / y to about 2^-104 relative: the quotient from a reciprocal, and the
// remainder exactly.
inline Dd Div(Dd x, Dd y) {
  const double inverse = 1 / y.hi;
  const double q = x.hi * inverse;
  const Dd m = TwoProd(q, y.hi);
  const double r = ((x.hi - m.hi) - m.lo) + x.lo - q * y.lo;  // x.hi - m.hi is exact
  return FastTwoSum(q, r * inverse);
}

// x / d for d = 3 or 6, to about 2^-104 relative.
template <int d>
inline Dd DivSmall(Dd x) {
  constexpr double inverse = 1.0 / d;
  const double q = x.hi * inverse;
  const Dd m = TwoProdShort(q, d);
  return {q, (((x.hi - m.hi) - m.lo) + x.lo) * inverse};
}

}  // namespace kestrune
