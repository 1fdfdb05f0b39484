// SPDX-License-Identifier: MIT
// The exact sine, cosine and arctangent against MPFR, the oracle: random
// arguments over the game's ranges and over all doubles, and the hard
// cases. With KESTRUNE_LONG_RUN set (the long label) the random runs take
// many millions of arguments.
//
// And the x87 extended-precision results the game keeps (WrapAngle's
// quotient, the first heights), emulated in integer and double-double
// arithmetic, against the x87 itself where the compiler offers it.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "game/state.h"
#include "math/angle.h"
#include "math/exact_math.h"

namespace kestrune {
namespace {

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

struct Function {
  const char* name;
  double (*exact)(double);
  MpfrFunction oracle;
};
const Function Functions[] = {{"Sin", Sin, mpfr_sin}, {"Cos", Cos, mpfr_cos}, {"Atan", Atan, mpfr_atan}};

bool LongRun() { return std::getenv("KESTRUNE_LONG_RUN") != nullptr; }

double Oracle(MpfrFunction f, double x) {
  mpfr_t m;
  mpfr_init2(m, 53);
  mpfr_set_d(m, x, MPFR_RNDN);
  f(m, m, MPFR_RNDN);
  const double y = mpfr_get_d(m, MPFR_RNDN);
  mpfr_clear(m);
  return y;
}

bool SameBits(double a, double b) {
  return std::isnan(a) ? std::isnan(b) : std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Checks f on every argument next() gives; reports the first few misses.
template <typename Next>
void ExpectAgreement(const Function& f, long count, Next next) {
  int misses = 0;
  for (long i = 0; i < count; ++i) {
    const double x = next();
    const double got = f.exact(x);
    const double want = Oracle(f.oracle, x);
    if (!SameBits(got, want) && ++misses <= 5) {
      ADD_FAILURE() << f.name << "(" << std::hexfloat << x << ") = " << got << ", MPFR " << want;
    }
  }
  EXPECT_EQ(misses, 0) << f.name;
}

TEST(ExactMath, AgreesWithMpfrOverTheGamesRanges) {
  const long count = LongRun() ? 20'000'000 : 100'000;
  std::mt19937_64 random(17);
  for (const Function& f : Functions) {
    // Headings, pitches and wind directions: a few turns either way. The
    // arctangent's argument y / x can be anything: magnitudes 2^-40..2^40.
    ExpectAgreement(f, count, [&] {
      if (f.exact != Atan) return std::uniform_real_distribution<double>(-20, 20)(random);
      const double m = std::uniform_real_distribution<double>(1, 2)(random);
      const int e = static_cast<int>(random() % 81) - 40;
      return std::ldexp(random() & 1 ? m : -m, e);
    });
  }
}

TEST(ExactMath, AgreesWithMpfrOverAllDoubles) {
  const long count = LongRun() ? 20'000'000 : 100'000;
  std::mt19937_64 random(1717);
  for (const Function& f : Functions) {
    ExpectAgreement(f, count, [&] { return std::bit_cast<double>(random()); });
  }
}

// Arguments where a quick evaluation goes wrong first: the limits of its
// ranges, special values, multiples of pi/2 (the reduction cancels), and
// arguments whose exact value lies nearest a midpoint between two doubles.
std::vector<double> HardArguments() {
  constexpr double Inf = std::numeric_limits<double>::infinity();
  std::vector<double> cases = {
      0.0, 0x1p-1074, DBL_MIN, 0x1p-1022 - 0x1p-1074, DBL_MAX, Inf, std::nan(""),
      0x1p-27, 0x1p-26, 0x1p-25, 1.0 / 128, 1.0 / 64, 0.5, 1, 2, 128, 0x1p20, 0x1p55, 0x1p60,
      1e22, 0x1.921fb54442d18p+0, 0x1.921fb54442d18p-1, 0x1.921fb54442d18p+1,
      0x1.4554560000000p+0,  // 1.2708181142807007: its cosine parted x86-64 CPUs
      // Nearest a midpoint among six million random arguments each: the
      // sine: within 2^-74 of a midpoint, relative
      0x1.8d795f7e3079p-1, 0x1.5b108fd1323fp+1, -0x1.1685f6973e51dp+2, 0x1.933a8a10da048p+0,
      // cosine: within 2^-75 of a midpoint, relative
      -0x1.67164db84aea8p-1, -0x1.fa5626ee2e59ep+2, -0x1.17e28ceb1d967p+2, 0x1.fee61c675383p+0,
      // arctangent: within 2^-76 of a midpoint, relative
      -0x1.6d31de8928242p-19, -0x1.b1a6000ea3522p+7, 0x1.d0f17e5f54b3ep-17, 0x1.8acdc0f921ef6p+21,
  };
  // Doubles next to k pi/2, k up to 2^21: the reduction cancels most there.
  for (double k = 1; k < 0x1p21; k = k < 64 ? k + 1 : k * 1.5) {
    const double x = k * 0x1.921fb54442d18p+0;
    for (double y = std::nextafter(x, 0), i = 0; i < 3; ++i, y = std::nextafter(y, Inf)) {
      cases.push_back(y);
    }
  }
  const size_t n = cases.size();
  for (size_t i = 0; i < n; ++i) {
    const double x = cases[i];
    cases.push_back(-x);
    cases.push_back(std::nextafter(x, 0));
    cases.push_back(std::nextafter(x, Inf));
  }
  return cases;
}

TEST(ExactMath, HardCases) {
  const std::vector<double> cases = HardArguments();
  for (const Function& f : Functions) {
    size_t i = 0;
    ExpectAgreement(f, static_cast<long>(cases.size()), [&] { return cases[i++]; });
  }
}

// SinCos gives Sin's and Cos's bits, which agree with MPFR: over the game's
// angles, all doubles and the hard cases (those undecided by the quick
// evaluation among them).
TEST(ExactMath, SinCosIsSinAndCos) {
  std::vector<double> cases = HardArguments();
  std::mt19937_64 random(4242);
  const long count = LongRun() ? 2'000'000 : 100'000;
  for (long i = 0; i < count; ++i) {
    cases.push_back(std::uniform_real_distribution<double>(-20, 20)(random));
    cases.push_back(std::bit_cast<double>(random()));
  }
  int misses = 0;
  for (const double x : cases) {
    const SinAndCos both = SinCos(x);
    if ((!SameBits(both.Sin, Sin(x)) || !SameBits(both.Cos, Cos(x))) && ++misses <= 5) {
      ADD_FAILURE() << "SinCos(" << std::hexfloat << x << ") = {" << both.Sin << ", " << both.Cos
                    << "}, Sin " << Sin(x) << ", Cos " << Cos(x);
    }
  }
  EXPECT_EQ(misses, 0);
}

// The x87 as the reference, where long double is its 64-bit significand.
#if defined(__x86_64__) && LDBL_MANT_DIG == 64
constexpr bool HaveX87 = true;
using X87 = long double;
#else
constexpr bool HaveX87 = false;
using X87 = double;  // never evaluated
#endif

double X87WrapAngle(double a) {
  return a - TwoPi * static_cast<double>(std::floor(static_cast<X87>(a) / TwoPi));
}

float X87FirstHeight(float r) { return static_cast<float>(static_cast<X87>(r) * 0.1f * 2 + X87(10) - 0.1f); }

TEST(ExtendedPrecision, WrapAngleAsTheX87) {
  if (!HaveX87) GTEST_SKIP() << "no x87 to compare with";
  std::vector<double> cases = {0, -0.0, 0x1p-1074, -0x1p-1074, -0.015, TwoPi, -TwoPi, 7, -7};
  // Whole turns: the quotient near a whole number, where its 64-bit
  // rounding decides the floor; some are powers of two.
  for (double n = 1; n < 0x1p53; n = n < 300 ? n + 1 : n * 1.7) {
    for (const double turns : {n, -n, std::exp2(std::floor(std::log2(n)))}) {
      double a = turns * TwoPi;
      for (int i = 0; i < 4; ++i) a = std::nextafter(a, 0);
      for (int i = 0; i < 9; ++i, a = std::nextafter(a, HUGE_VAL)) cases.push_back(a);
    }
  }
  // Beyond 2^41 turns the double nearest n TwoPi can lie so little below
  // it that the quotient rounds up to n at 64 bits: a = (n M -+ c) 2^-21,
  // TwoPi = M 2^-21, with n chosen so that a is a double. 64-bit rounding
  // reaches n while c <= M 2^(k - 64), for n in [2^k, 2^(k+1)).
  int exponent;
  const uint64_t m = static_cast<uint64_t>(std::ldexp(std::frexp(TwoPi, &exponent), 24));
  uint64_t inverse = m;  // m^-1 modulo 2^64, by Newton's steps
  for (int i = 0; i < 6; ++i) inverse *= 2 - m * inverse;
  for (int k = 41; k <= 52; ++k) {
    const uint64_t lowBits = (uint64_t{1} << (k - 28)) - 1;
    const uint64_t limit = static_cast<uint64_t>(std::ldexp(double(m), k - 64));
    for (const uint64_t c : {uint64_t{1}, limit, limit + 1, 3 * limit}) {
      for (const int sign : {1, -1}) {
        const uint64_t n0 = (sign > 0 ? c : 0 - c) * inverse & lowBits;
        const uint64_t v = (m << 28) + ((n0 * m - (sign > 0 ? c : 0 - c)) >> (k - 28));
        cases.push_back(sign * std::ldexp(double(v), k - 49));
      }
    }
  }
  std::mt19937_64 random(41);
  const long count = LongRun() ? 20'000'000 : 300'000;
  for (long i = 0; i < count; ++i) {
    const double m = std::uniform_real_distribution<double>(1, 2)(random);
    const double a = std::ldexp(m, static_cast<int>(random() % 70) - 20);  // up to 2^50
    cases.push_back(random() & 1 ? a : -a);
    cases.push_back(std::uniform_real_distribution<double>(-8, 16)(random));
  }
  int misses = 0;
  for (const double a : cases) {
    if (!SameBits(WrapAngle(a), X87WrapAngle(a)) && ++misses <= 5) {
      ADD_FAILURE() << "WrapAngle(" << std::hexfloat << a << ") = " << WrapAngle(a) << ", x87 "
                    << X87WrapAngle(a);
    }
  }
  EXPECT_EQ(misses, 0);
}

// Hands CreateGeometry floats in [0, 1) by their bit patterns: from 0
// upward in steps of stride, then from 0 again.
class BitPatternSource : public UniformSource {
 public:
  explicit BitPatternSource(uint32_t stride) : stride_(stride) {}
  float Next() override {
    const float r = std::bit_cast<float>(bits_);
    bits_ = bits_ + stride_ < OneBits ? bits_ + stride_ : 0;
    return r;
  }
  static constexpr uint32_t OneBits = 0x3f800000;  // 1.0f

 private:
  uint32_t stride_;
  uint32_t bits_ = 0;
};

// Every float in [0, 1) in the long run, one in 32 749 of them otherwise.
TEST(ExtendedPrecision, FirstHeightsAsTheX87) {
  if (!HaveX87) GTEST_SKIP() << "no x87 to compare with";
  const uint32_t stride = LongRun() ? 1 : 32749;
  BitPatternSource source(stride);
  BitPatternSource again(stride);
  HeightGrid grid;
  int misses = 0;
  for (uint64_t done = 0; done < BitPatternSource::OneBits / stride;) {
    CreateGeometry(grid, source);
    for (int i = 0; i < HeightGrid::Size; ++i) {
      for (int j = 0; j < HeightGrid::Size; ++j, ++done) {
        const float r = again.Next();
        if (grid(i, j) != X87FirstHeight(r) && ++misses <= 5) {
          ADD_FAILURE() << "r " << std::hexfloat << r << ": " << grid(i, j) << ", x87 "
                        << X87FirstHeight(r);
        }
      }
    }
  }
  EXPECT_EQ(misses, 0);
}

}  // namespace
}  // namespace kestrune
