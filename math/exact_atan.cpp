// SPDX-License-Identifier: MIT
// Arctangent correctly rounded: a quick evaluation in double and a little
// double-double, an accurate one in double-double, and the last step in
// fixed point for what they leave undecided (math/exact_math_shared.h).
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "math/double_double.h"
#include "math/exact_math.h"
#include "math/exact_math_shared.h"
#include "math/exact_math_tables.h"
#include "math/numeric.h"

namespace kestrune {
namespace {

using namespace exact;

// Below this atan x rounds to x; beyond the other, to pi/2 (the double
// nearest it).
constexpr double AtanIsX = 0x1p-27;
constexpr double AtanIsHalfPi = 0x1p55;
constexpr double HalfPiHi = 0x1.921fb54442d18p+0;

// The slopes' hi parts split, for exact products.
constexpr auto AtanSlopeSplits = [] {
  std::array<Dd, std::size(AtanTable)> splits{};
  for (size_t j = 0; j < splits.size(); ++j) splits[j] = Split(AtanTable[j].slope.hi);
  return splits;
}();

// atan(b + h) - atan b for |h| <= 1/256 to 2^-75 of its size, h = hi +
// lo normalised: a1 h + h^2 (a2 + a3 h + ... + a9 h^7), the first term in
// double-double.
Dd AtanTaylor(const AtanPoint& p, const Dd& slopeSplit, Dd h) {
  const double* a = p.higher;
  const double t = h.hi;
  const double t2 = t * t;
  const double t4 = t2 * t2;
  const double rest = t2 * ((a[0] + t * a[1]) + t2 * (a[2] + t * a[3]) +
                            t4 * ((a[4] + t * a[5]) + t2 * (a[6] + t * a[7])));
  Dd d = TwoProd(p.slope.hi, slopeSplit, h.hi);
  d.lo += p.slope.hi * h.lo + p.slope.lo * h.hi + rest;
  return d;
}

// atan |x| evaluated accurately, where the quick evaluation left the
// rounding undecided (then the last step), from its table point b and base, atan b
// or pi/2 - atan b: atan(b + h) - atan b = atan u, u = (x - b) / (1 + x b),
// and for |x| > 1 u = (b x - 1) / (x + b), b nearest 1/x. Either way |u| <=
// 1/256 and atan u = u - u^3/3 + u^5 (1/5 - u^2/7 + u^4/9 - u^6/11).
[[gnu::noinline]] double AtanAccurately(double ax, bool inverted, double b, const Dd& base) {
  Dd u;
  if (inverted) {
    const Dd bx = TwoProdShort(ax, b);
    u = Div({bx.hi - 1, bx.lo}, TwoSum(ax, b));  // b x - 1 is exact
  } else {
    const Dd xb = TwoProdShort(ax, b);
    const Dd den = FastTwoSum(1, xb.hi);
    u = Div({ax - b, 0}, {den.hi, den.lo + xb.lo});  // x - b is exact
  }
  const double s = u.hi * u.hi;
  const double tail = u.hi * s * s * (1.0 / 5 - s * (1.0 / 7 - s * (1.0 / 9 - s * (1.0 / 11))));
  Dd u2 = TwoSquare(u.hi);
  u2.lo += 2 * u.hi * u.lo;
  Dd u3 = TwoProd(u.hi, u2.hi);
  u3.lo += u.hi * u2.lo + u.lo * u2.hi;
  const Dd cube3 = DivSmall<3>(u3);
  const Dd a = FastTwoSum(u.hi, -cube3.hi);
  const Dd w2 = TwoSum(base.hi, a.hi);
  const Dd v = FastTwoSum(w2.hi, w2.lo + a.lo + base.lo + u.lo - cube3.lo + tail);
  double out;
  if (RoundsSurely(v, AccurateError * std::fabs(v.hi), out)) return out;
  return AtanLast(ax).value;
}

}  // namespace

// For |x| <= 1, with b = j/128 nearest: atan x = atan b + (atan(b + h) -
// atan b), h = x - b. For |x| > 1: atan x = pi/2 - atan(1/x), the same way
// with 1/x in double-double.
double Atan(double x) {
  const double ax = std::fabs(x);
  if (ax < AtanIsX) return x;
  if (!(ax <= AtanIsHalfPi)) {
    if (std::isnan(x)) return x + x;
    return std::copysign(HalfPiHi, x);
  }
  const bool inverted = ax > 1;
  Dd y = {ax, 0};
  if (inverted) {
    y.hi = 1 / ax;
    const Dd m = TwoProd(y.hi, ax);
    y.lo = ((1 - m.hi) - m.lo) * y.hi;  // 1 - m.hi is exact
  }
  const double whole = RoundToWhole(y.hi * AtanStep);
  const int j = static_cast<int>(whole);
  const double b = whole / AtanStep;
  const AtanPoint& p = AtanTable[j];
  const Dd& base = inverted ? p.complement : p.atan;

  // y.hi - b is exact, a multiple of ulp(y.hi), so at least y.lo when not 0.
  Dd d = AtanTaylor(p, AtanSlopeSplits[j], FastTwoSum(y.hi - b, y.lo));
  if (inverted) d = {-d.hi, -d.lo};
  const Dd w = TwoSum(base.hi, d.hi);
  const Dd v = FastTwoSum(w.hi, w.lo + base.lo + d.lo);
  double out;
  if (RoundsSurely(v, QuickError * std::fabs(v.hi), out)) return std::copysign(out, x);
  return std::copysign(AtanAccurately(ax, inverted, b, base), x);
}


namespace {

// The last step (math/exact_math_shared.h) for 2^-27 <= |x| <= 2^55: y =
// |x| or, for |x| > 1, y = 1/|x|; c = j/16 nearest y; atan y = atan c +
// atan u, u = (y - c) / (1 + y c), |u| <= 1/32 (|y - c| <= 1/32, 1 + y c
// >= 1), atan u = u - u^3/3 + u^5/5 - ... term by term; for |x| > 1,
// atan |x| = pi/2 - atan y.
//
// Error: y exact, or 1/|x| truncated at 2^-256; 1 + y c at most 2^-252
// below (Mul), which moves u by at most |y - c| 2^-252 = 2^-257; Div
// truncates at 2^-256; u moves with y by at most 2^-255 more: u within
// 2^-254 of its value for the exact y. The powers p_n = u^(2n+1),
// each from the last by Mul (2^-252) with u^2 (2^-252 below): errors
// below 2^-251 (u^2 < 2^-10 shrinks the earlier ones); each term's
// quotient by 2n + 1 adds 2^-256. The loop ends at the first power that is
// 0, below 2^-251 exactly, the terms after it below that; at most 27 terms:
// the sum within 28 2^-250.9 < 2^-246 of atan u for the computed u, and
// atan u within 2^-254 more of the exact one. atan c and pi/2 truncated at
// 2^-256 each. In all below 2^-245: below the 2^-240 that RoundLast allows.
LastStep AtanOfAbs(double ax, bool negative) {
  Wide y{};
  const bool inverted = ax > 1;
  if (!inverted) {
    y = WideOf(ax);
  } else {
    // 1/ax = 2^-e / m, ax = m 2^e, one bit at a time: the remainder stays
    // below m < 2^53.
    const uint64_t bits = BitsOf(ax);
    const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int e = static_cast<int>(bits >> 52) - 1075;  // -52 <= e <= 3
    uint64_t rest = 0;
    for (int k = -e; k >= -256; --k) {
      rest = 2 * rest + (k == -e ? 1 : 0);
      if (rest >= m) {
        rest -= m;
        if (k <= 0) y.w[(31 - k) / 32] |= uint32_t{1} << ((k % 32 + 32) % 32);
      }
    }
  }
  // j = the nearest whole number to 16 y (y <= 1).
  const uint32_t sixteenths = (y.w[0] << 4) | (y.w[1] >> 28);
  const uint32_t j = sixteenths + ((y.w[1] >> 27) & 1);
  Wide c{};
  c.w[0] = j >> 4;
  c.w[1] = (j & 15) << 28;
  Wide u = y;
  bool uNegative = false;
  if (j != 0) {
    uNegative = WideLess(y, c);
    const Wide difference = uNegative ? WideSub(c, y) : WideSub(y, c);
    Wide one{};
    one.w[0] = 1;
    u = WideDiv(difference, WideAdd(one, WideMul(y, c)));
  }
  const Wide u2 = WideMul(u, u);
  Wide power = u;
  Wide plus{};
  Wide minus{};
  for (uint32_t n = 0; !WideIsZero(power); ++n) {
    const Wide term = WideDivSmall(power, 2 * n + 1);
    if (n % 2 == 0) {
      plus = WideAdd(plus, term);
    } else {
      minus = WideAdd(minus, term);
    }
    power = WideMul(power, u2);
  }
  const Wide atanU = WideSub(plus, minus);  // |u| below pi/4: positive
  Wide atanY = uNegative ? WideSub(AtanSixteenths[j], atanU) : WideAdd(AtanSixteenths[j], atanU);
  if (inverted) atanY = WideSub(HalfPiWide, atanY);
  return RoundLast(atanY, negative);
}

}  // namespace

namespace exact {

LastStep AtanLast(double x) { return AtanOfAbs(std::fabs(x), x < 0); }

}  // namespace exact
}  // namespace kestrune
