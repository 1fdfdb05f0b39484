// SPDX-License-Identifier: MIT
// Sine and cosine correctly rounded: a quick evaluation in double and a
// little double-double, an accurate one in double-double, and the last
// step in fixed point for what they leave undecided (math/exact_math_shared.h).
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

// pi/2 in three parts, C1 of 33 bits so that k C1 is exact for |k| <
// 2^20, C1 + C2 + C3 within 2^-141 of pi/2; and 2/pi.
constexpr double C1 = 0x1.921fb544p+0;
constexpr double C2 = 0x1.0b4611a626331p-34;
constexpr double C3 = 0x1.1701b839a252p-88;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double QuarterPi = 0x1.921fb54442d18p-1;  // below pi/4

// Beyond this the three-part reduction is not accurate enough.
constexpr double ReductionLimit = 0x1p20;
// Below these sin x rounds to x and cos x to 1.
constexpr double SinIsX = 0x1p-26;
constexpr double CosIsOne = 0x1p-27;

// The table's sin a and cos a (their hi parts) split, for exact products.
struct SinCosSplit {
  Dd sin, cos;
};
constexpr auto SinCosSplits = [] {
  std::array<SinCosSplit, std::size(SinCosTable)> splits{};
  for (size_t j = 0; j < splits.size(); ++j) {
    splits[j] = {Split(SinCosTable[j].sin.hi), Split(SinCosTable[j].cos.hi)};
  }
  return splits;
}();

// x reduced by the nearest multiple k of pi/2: x = k pi/2 + r, |r| <= pi/4
// (|x| <= ReductionLimit). quadrant = k mod 4.
struct Reduced {
  Dd r;
  int quadrant;
};

// Bounds |r - (hi + lo)|: AbsoluteReductionError + 2^-100 |r|. So that the
// quick evaluation need not carry it, the relative part, at most 2^-99.8 of
// the sine or cosine (both above 0.9 |r| for |r| <= pi/4), lies within
// QuickError's margin.
constexpr double AbsoluteReductionError = 0x1p-115;
double ReductionError(Dd r) { return 0x1p-100 * std::fabs(r.hi) + AbsoluteReductionError; }

inline Reduced Reduce(double x) {
  if (std::fabs(x) < QuarterPi) return {{x, 0}, 0};  // k = 0: r = x, the steps below exact
  const double k = RoundToWhole(x * TwoOverPi);
  const double s = x - k * C1;       // both exact
  const Dd m = TwoProdShort(C2, k);  // exact: k has 20 bits at most
  const Dd a = TwoSum(s, -m.hi);
  const Dd r = TwoSum(a.hi, (a.lo - m.lo) - k * C3);
  const long long ki = static_cast<long long>(k);
  return {r, static_cast<int>(ki & 3)};
}

Dd Negated(Dd v) { return {-v.hi, -v.lo}; }

// v times 1 or -1, exactly: signs that vary from call to call are taken
// without a branch.
Dd Signed(double sign, Dd v) { return {sign * v.hi, sign * v.lo}; }

// The table point a nearest |r|, |r| <= pi/4 (plus rounding), and t = |r| -
// a, |t| <= 1/128; sign that of r (sin r = sign sin |r|, cos r = cos |r|).
struct NearPoint {
  const SinCosPoint& p;
  const SinCosSplit& split;
  Dd t;
  double sign;
};

inline NearPoint Nearest(Dd r) {
  const double sign = std::copysign(1.0, r.hi);
  r = Signed(sign, r);
  const double whole = RoundToWhole(r.hi * SinCosStep);
  const int j = static_cast<int>(whole);
  // r.hi - a is exact, a multiple of ulp(r.hi) (r.hi < 2^47), so at least
  // r.lo when not 0: a quick sum holds it.
  return {SinCosTable[j], SinCosSplits[j], FastTwoSum(r.hi - whole / SinCosStep, r.lo), sign};
}

// sin t and cos t - 1 for |t| <= 1/128: sin t = t - t^3/6 + t^5 (1/120 -
// t^2/5040 + t^4/362880), cos t - 1 = -t^2/2 + t^4 (1/24 - t^2/720 +
// t^4/40320). Quick: t^3/6 and t^2/2 in double; accurate: in double-double.
struct SmallAngle {
  Dd sin, cos1;
};

template <bool accurate>
inline SmallAngle OfSmallAngle(Dd t) {
  const double u = t.hi * t.hi;
  if constexpr (!accurate) {
    // Without the terms of t^9 and t^8: below 2^-74 of sin t, 2^-71 of 1.
    const double sinTail = t.hi * u * u * (1.0 / 120 - u * (1.0 / 5040));
    const double cosTail = u * u * (1.0 / 24 - u * (1.0 / 720));
    return {{t.hi, t.lo + sinTail - t.hi * u * (1.0 / 6)}, {-0.5 * u, cosTail}};
  }
  const double sinTail = t.hi * u * u * (1.0 / 120 - u * (1.0 / 5040 - u * (1.0 / 362880)));
  const double cosTail = u * u * (1.0 / 24 - u * (1.0 / 720 - u * (1.0 / 40320)));
  Dd t2 = TwoSquare(t.hi);
  t2.lo += 2 * t.hi * t.lo;
  Dd t3 = TwoProd(t.hi, t2.hi);
  t3.lo += t.hi * t2.lo + t.lo * t2.hi;
  const Dd cube6 = DivSmall<6>(t3);
  Dd sinT = FastTwoSum(t.hi, -cube6.hi);
  sinT.lo += t.lo - cube6.lo + sinTail;
  return {sinT, {-0.5 * t2.hi, -0.5 * t2.lo + cosTail}};
}

// sin(a + t) = sin a + sin a (cos t - 1) + cos a sin t (base sin a, other
// cos a), cos(a + t) = cos a + cos a (cos t - 1) - sin a sin t (base cos a,
// other -sin a).
//
// The quick one's error, relative to the result v (|base| <= 2 |v|: a >=
// 1/64 > 2 |t| for the sine when a != 0, v >= cos(pi/4) for the cosine):
// sin t within 2^-68 of it (the terms past t left in double, each below
// t^2/6 of t); x = base (cos t - 1), below 2^-15 |base|, in double from
// t.hi^2 within 2^-51 of t^2: within 2^-65 |v|; base + y summed exactly,
// the low parts (below 2^-14 |v| together) with four roundings: 2^-65 |v|.
// In all less than 2^-63 |v|, and the reduction's error on top.
template <bool accurate>
inline Dd AddSmallAngle(const Dd& base, const Dd& other, const Dd& otherSplit,
                        const SmallAngle& t) {
  Dd y = TwoProd(other.hi, otherSplit, t.sin.hi);
  y.lo += other.hi * t.sin.lo + other.lo * t.sin.hi;
  if constexpr (accurate) {
    const Dd x = Mul(base, t.cos1);
    const Dd z = TwoSum(x.hi, y.hi);
    const Dd w = TwoSum(base.hi, z.hi);
    return FastTwoSum(w.hi, w.lo + z.lo + base.lo + x.lo + y.lo);
  } else {
    const double x = base.hi * (t.cos1.hi + t.cos1.lo);
    const Dd w = TwoSum(base.hi, y.hi);
    return FastTwoSum(w.hi, w.lo + x + base.lo + y.lo);
  }
}

template <bool accurate>
inline Dd SinNear(const NearPoint& a, const SmallAngle& t) {
  return Signed(a.sign, AddSmallAngle<accurate>(a.p.sin, a.p.cos, a.split.cos, t));
}

template <bool accurate>
inline Dd CosNear(const NearPoint& a, const SmallAngle& t) {
  return AddSmallAngle<accurate>(a.p.cos, Negated(a.p.sin), Negated(a.split.sin), t);
}

// sin(k pi/2 + r) by quadrant q = k mod 4: sin r, cos r, -sin r, -cos r;
// cos(k pi/2 + r) is sin of the next quadrant. v is sin r or cos r as q is
// even or odd.
Dd InQuadrant(int q, Dd v) { return Signed(1 - (q & 2), v); }

// The accurate evaluation of sin x (wantSin) or cos x, in quadrant q,
// x = k pi/2 + r, where the quick one left the rounding undecided; then
// the last step.
[[gnu::noinline]] double SinOrCosAccurately(double x, Dd r, int q, bool wantSin) {
  const NearPoint a = Nearest(r);
  const SmallAngle t = OfSmallAngle<true>(a.t);
  const Dd v = InQuadrant(q, (q & 1) == 0 ? SinNear<true>(a, t) : CosNear<true>(a, t));
  double out;
  if (RoundsSurely(v, AccurateError * std::fabs(v.hi) + ReductionError(r), out)) return out;
  return (wantSin ? SinLast(x) : CosLast(x)).value;
}

// v, the quick value of sin x or cos x, rounded into out when its error
// bound decides the rounding.
bool QuickRounds(Dd v, double& out) {
  return RoundsSurely(v, QuickError * std::fabs(v.hi) + AbsoluteReductionError, out);
}

// sin x (wantSin) or cos x for |x| >= the tiny bounds; huge and undecided
// arguments go to the last step.
double SinOrCos(double x, bool wantSin) {
  if (!(std::fabs(x) <= ReductionLimit)) {
    if (std::isnan(x) || std::isinf(x)) return x - x;
    return (wantSin ? SinLast(x) : CosLast(x)).value;
  }
  const Reduced red = Reduce(x);
  const int q = (red.quadrant + (wantSin ? 0 : 1)) & 3;
  const NearPoint a = Nearest(red.r);
  const SmallAngle t = OfSmallAngle<false>(a.t);
  const Dd v = InQuadrant(q, (q & 1) == 0 ? SinNear<false>(a, t) : CosNear<false>(a, t));
  double out;
  if (QuickRounds(v, out)) return out;
  return SinOrCosAccurately(x, red.r, q, wantSin);
}

}  // namespace

double Sin(double x) {
  if (std::fabs(x) < SinIsX) return x;
  return SinOrCos(x, true);
}

double Cos(double x) {
  if (std::fabs(x) < CosIsOne) return 1;
  return SinOrCos(x, false);
}

// One reduction, one table point and one t for both: each decided as Sin
// and Cos decide it, so the results are theirs.
SinAndCos SinCos(double x) {
  if (std::fabs(x) < SinIsX || !(std::fabs(x) <= ReductionLimit)) return {Sin(x), Cos(x)};
  const Reduced red = Reduce(x);
  const int q = red.quadrant;
  const NearPoint a = Nearest(red.r);
  const SmallAngle t = OfSmallAngle<false>(a.t);
  const Dd sinR = SinNear<false>(a, t);
  const Dd cosR = CosNear<false>(a, t);
  const Dd byParity[2] = {sinR, cosR};  // chosen without a branch
  SinAndCos out;
  if (!QuickRounds(InQuadrant(q, byParity[q & 1]), out.Sin)) {
    out.Sin = SinOrCosAccurately(x, red.r, q, true);
  }
  const int qc = (q + 1) & 3;
  if (!QuickRounds(InQuadrant(qc, byParity[qc & 1]), out.Cos)) {
    out.Cos = SinOrCosAccurately(x, red.r, qc, false);
  }
  return out;
}

namespace {

// The last step (math/exact_math_shared.h): x reduced by pi/2 exactly, with
// the bits of 2/pi, then the sine or cosine of the remainder summed term
// by term in fixed point.

constexpr uint64_t Low32 = 0xffffffff;

// x = m 2^e, m of 53 bits, for a normal x > 0.
struct Significand {
  uint64_t m;
  int e;
};

Significand Decompose(double x) {
  const uint64_t bits = BitsOf(x);
  return {(bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52), static_cast<int>(bits >> 52) - 1075};
}

// The words of 2/pi that one reduction multiplies: enough that those left
// out weigh below 2^-266 (below).
constexpr int ReductionWords = 11;
static_assert(std::size(TwoOverPiBits) >= (971 - 34) / 32 + 1 + ReductionWords,
              "2/pi's bits must reach as far as the largest double needs");

// 32 bits of the little-endian words p[0..n) from bit lowBit up; bits
// outside the words are 0.
uint32_t Bits32(const uint32_t* p, int n, int lowBit) {
  const int q = lowBit >= 0 ? lowBit / 32 : -((31 - lowBit) / 32);  // floor(lowBit / 32)
  const int r = lowBit - 32 * q;
  const auto word = [&](int i) -> uint64_t { return i >= 0 && i < n ? p[i] : 0; };
  return static_cast<uint32_t>(((word(q + 1) << 32) | word(q)) >> r);
}

// x 2/pi for x >= pi/4: its whole part modulo 4 and its fraction, to 2^-256.
struct Turns {
  int quadrant;
  Wide fraction;
};

// x = m 2^e and 2/pi = sum of T[n] 2^(-32 (n + 1)) (the table's words), so
// x 2/pi = sum of m T[n] 2^(e - 32 n - 32). The words with e - 32 n - 32
// >= 2 give multiples of 4, which leave the quadrant as it is: the sum
// starts at n0, the first word with e - 32 n0 - 32 < 2, and takes
// ReductionWords words. Those left out weigh below m 2^(e - 32 (n0 + 11))
// < 2^(53 + 1 + 32 - 352) = 2^-266. The product of m and those words as one
// integer is exact; its bits from 2^1 down to 2^-256 are the result, the
// fraction truncated: at most 2^-256 + 2^-266 below.
Turns TimesTwoOverPi(double x) {
  const Significand s = Decompose(x);
  const int n0 = s.e >= 34 ? (s.e - 34) / 32 + 1 : 0;
  constexpr int L = ReductionWords;
  uint32_t product[L + 2] = {};  // little-endian
  const uint64_t m[2] = {s.m & Low32, s.m >> 32};
  for (int j = 0; j < 2; ++j) {
    uint64_t carry = 0;
    for (int i = 0; i < L; ++i) {
      const uint64_t word = TwoOverPiBits[n0 + L - 1 - i];
      const uint64_t t = word * m[j] + product[i + j] + carry;  // below 2^64
      product[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    product[L + j] = static_cast<uint32_t>(carry);
  }
  // Bit b of the product weighs 2^(b + shift) in x 2/pi.
  const int shift = s.e - 32 * n0 - 32 - 32 * (L - 1);
  Turns out{static_cast<int>(Bits32(product, L + 2, -shift) & 3), {}};
  for (int i = 1; i < Wide::Words; ++i) out.fraction.w[i] = Bits32(product, L + 2, -32 * i - shift);
  return out;
}

// sin r and cos r for 0 <= r <= pi/4 (plus 2^-250), term by term until the
// terms vanish: t_n = t_(n-1) r^2 / d_n, d_n = (2n)(2n + 1) for the sine
// from t_0 = r, (2n - 1)(2n) for the cosine from t_0 = 1.
//
// Error: r^2 is at most 2^-252 below (Mul); each term's product at most
// 2^-252 below and its quotient 2^-256, so with e_n the error of t_n,
// e_n <= (e_(n-1) r^2 + t_(n-1) 2^-252 + 2^-252) / d_n + 2^-256 <=
// e_(n-1) / 9 + 2^-253: every e_n < 2^-252.8. The loop ends at the first
// term computed as 0, whose exact value is below 2^-252.8, and the terms
// after it below that (they alternate and shrink). About 30 terms: the sum
// is within 30 2^-252.8 + 2^-252.8 < 2^-247 of the function of r.
Wide Series(const Wide& r, bool sine) {
  const Wide r2 = WideMul(r, r);
  Wide term{};
  if (sine) {
    term = r;
  } else {
    term.w[0] = 1;
  }
  Wide plus = term;
  Wide minus{};
  for (uint32_t n = 1; !WideIsZero(term); ++n) {
    term = WideDivSmall(WideMul(term, r2), sine ? 2 * n * (2 * n + 1) : (2 * n - 1) * 2 * n);
    if (n % 2 == 1) {
      minus = WideAdd(minus, term);
    } else {
      plus = WideAdd(plus, term);
    }
  }
  return WideSub(plus, minus);
}

// sin x (wantSin) or cos x. For |x| < pi/4, r = |x| exactly; otherwise x
// 2/pi = k + f, and r = f pi/2 or, for f >= 1/2, -(1 - f) pi/2 with k + 1:
// |r| <= pi/4, at most 2^-256 (pi/2 truncated) + (pi/2) (2^-256 + 2^-266)
// (f) + 2^-252 (the product) < 2^-251 from the exact remainder. With the series' error, the
// result is within 2^-246 of the exact value (sin and cos change no faster
// than their argument): below the 2^-240 that RoundLast allows.
LastStep SinOrCosLast(double x, bool wantSin) {
  const double ax = std::fabs(x);
  Wide r;
  bool rNegative = false;
  int k = 0;
  if (ax < QuarterPi) {
    r = WideOf(ax);
  } else {
    Turns turns = TimesTwoOverPi(ax);
    k = turns.quadrant;
    if ((turns.fraction.w[1] >> 31) != 0) {
      Wide one{};
      one.w[0] = 1;
      turns.fraction = WideSub(one, turns.fraction);
      k = (k + 1) & 3;
      rNegative = true;
    }
    r = WideMul(turns.fraction, HalfPiWide);
  }
  // sin(k pi/2 + r) by q = k mod 4: sin r, cos r, -sin r, -cos r; cos x
  // is sin of the next quadrant.
  const int q = (k + (wantSin ? 0 : 1)) & 3;
  bool negative = (q & 2) != 0;
  if ((q & 1) == 0) negative = negative != rNegative;
  if (wantSin && x < 0) negative = !negative;
  return RoundLast(Series(r, (q & 1) == 0), negative);
}

}  // namespace

namespace exact {

LastStep SinLast(double x) { return SinOrCosLast(x, true); }
LastStep CosLast(double x) { return SinOrCosLast(x, false); }

}  // namespace exact
}  // namespace kestrune
