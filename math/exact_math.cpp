// SPDX-License-Identifier: MIT
#include "math/exact_math.h"

#include <mpfr.h>

#include <array>
#include <cmath>

#include "math/double_double.h"

namespace kestrune {
namespace {

// Bounds on the relative error of the two evaluations, from their error
// analysis with a margin (the quick sine and cosine's, below 2^-63, is
// worked out at AddSmallAngle): measured against MPFR over millions of
// arguments, the errors stay well below them.
constexpr double QuickError = 0x1p-62;
constexpr double AccurateError = 0x1p-76;

// hi + lo rounded to double into out, when every value within err of it
// rounds the same; false otherwise. Rounding is monotonic, so testing both
// ends of the interval decides it (err is far above lo's own rounding).
bool RoundsSurely(Dd v, double err, double& out) {
  const double down = v.hi + (v.lo - err);
  const double up = v.hi + (v.lo + err);
  if (down != up) return false;
  out = up;
  return true;
}

// The correctly rounded f(x) from MPFR: the rare arguments the quick
// evaluation leaves undecided. Out of line, so that the quick paths keep
// their registers.
[[gnu::noinline]] double Mpfr(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double x) {
  mpfr_t m;
  mpfr_init2(m, 53);
  mpfr_set_d(m, x, MPFR_RNDN);
  f(m, m, MPFR_RNDN);
  const double y = mpfr_get_d(m, MPFR_RNDN);
  mpfr_clear(m);
  return y;
}

// x rounded to the nearest whole number, ties to even, for |x| < 2^51:
// plain double operations, no call to the C library.
double RoundToWhole(double x) {
  constexpr double Shift = 0x1.8p52;
  return (x + Shift) - Shift;
}

// pi/2 in three parts, C1 of 33 bits so that k C1 is exact for |k| <
// 2^20, C1 + C2 + C3 within 2^-141 of pi/2; and 2/pi, pi/2.
constexpr double C1 = 0x1.921fb544p+0;
constexpr double C2 = 0x1.0b4611a626331p-34;
constexpr double C3 = 0x1.1701b839a252p-88;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
constexpr Dd HalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr double QuarterPi = 0x1.921fb54442d18p-1;  // below pi/4

// Beyond this the three-part reduction is not accurate enough.
constexpr double ReductionLimit = 0x1p20;
// Below these sin x and atan x round to x and cos x to 1.
constexpr double SinIsX = 0x1p-26;
constexpr double CosIsOne = 0x1p-27;
constexpr double AtanIsX = 0x1p-27;
// Beyond this atan x rounds to pi/2.
constexpr double AtanIsHalfPi = 0x1p55;

// Table points a = j/64, j = 0..51 (pi/4 < 51/64), and at each sin a and cos
// a, double-double (hi, lo pairs), from MPFR.
constexpr double SinCosStep = 64;
struct SinCosPoint {
  Dd sin, cos;
};
constexpr SinCosPoint SinCosTable[] = {
    {0x0p+0, 0x0p+0, 0x1p+0, 0x0p+0},
    {0x1.fffaaaaeeeed5p-7, -0x1.2ab639a9f0776p-63, 0x1.fff000155549fp-1, 0x1.28a28a03a5ef3p-55},
    {0x1.ffeaaaeeee86fp-6, -0x1.cd406fb224ae2p-60, 0x1.ffc00155527d3p-1, -0x1.3b54492d89b5bp-55},
    {0x1.7fdc01032fba9p-5, -0x1.599bdf46e997ap-59, 0x1.ff7006bfdf99fp-1, -0x1.8b3b560648d5fp-56},
    {0x1.ffaaaeeed4edbp-5, -0x1.2d16d32684b69p-59, 0x1.ff0015549f4d3p-1, 0x1.328387b99426fp-55},
    {0x1.3facb12d1755bp-4, -0x1.921915299468bp-58, 0x1.fe7034129ef6fp-1, -0x1.cbf4337c96f97p-57},
    {0x1.7f701032550e4p-4, 0x1.afc2d1800501ap-60, 0x1.fdc06bf7e6b9bp-1, 0x1.31902b535f8dbp-55},
    {0x1.bf1b78568391dp-4, 0x1.e91841dea4cc8p-58, 0x1.fcf0c800e99b1p-1, 0x1.ea3d786d186acp-57},
    {0x1.feaaeee86ee36p-4, -0x1.afcb2bcc6f03bp-59, 0x1.fc015527d5bd3p-1, 0x1.b68f35094efb8p-55},
    {0x1.1f0d3d7afceafp-3, -0x1.6ef95099769a5p-57, 0x1.faf22263c4bd3p-1, -0x1.52ace133a2769p-58},
    {0x1.3eb312c5d66cbp-3, 0x1.47d666b66cb91p-57, 0x1.f9c340a7cc428p-1, 0x1.c5b6b063b7462p-55},
    {0x1.5e44fcfa126f3p-3, -0x1.6f443063f89b6p-57, 0x1.f874c2e1eecf6p-1, -0x1.c6514e1332b16p-55},
    {0x1.7dc102fbaf2b5p-3, 0x1.5ab50e23c97c3p-59, 0x1.f706bdf9ece1cp-1, -0x1.698c80c36dcb4p-55},
    {0x1.9d252d0cec312p-3, 0x1.9c43d80b1137dp-58, 0x1.f57948cff6797p-1, 0x1.e3a0d3e03b1d4p-57},
    {0x1.bc6f84edc6199p-3, 0x1.9c1a56a7b0cabp-57, 0x1.f3cc7c3b3d16ep-1, -0x1.21a3ad28a3494p-57},
    {0x1.db9e15fb5a5dp-3, -0x1.32e20d6cc6fc2p-57, 0x1.f20073086649fp-1, 0x1.b940416c1984bp-56},
    {0x1.faaeed4f31577p-3, -0x1.15d88508e32b8p-57, 0x1.f01549f7deea1p-1, 0x1.d3c1e99e5cafdp-55},
    {0x1.0cd00cef36436p-2, -0x1.9fb0a0c93e2b4p-56, 0x1.ee0b1fbc0f11cp-1, -0x1.bfd2380bbc3b1p-59},
    {0x1.1c37d64c6b876p-2, 0x1.46076fe0dcff4p-56, 0x1.ebe214f76efa8p-1, -0x1.02f9f12ba543ep-55},
    {0x1.2b8ddc43eb49fp-2, 0x1.1553899f2d807p-57, 0x1.e99a4c3a7cd83p-1, -0x1.2264b1bc53ce8p-55},
    {0x1.3ad129769d3d8p-2, 0x1.03d550487839ap-63, 0x1.e733ea0193d4p-1, -0x1.6428b3546ce13p-55},
    {0x1.4a00c9b0f3d2p-2, 0x1.823ba6bb08eadp-56, 0x1.e4af14b2a449cp-1, -0x1.68ca02e8a6833p-55},
    {0x1.591bc9fa2f597p-2, 0x1.7c74bac3fe0cbp-57, 0x1.e20bf49acd6c1p-1, -0x1.660aec7ef636bp-58},
    {0x1.682138a38d7f7p-2, -0x1.d889202444aadp-56, 0x1.df4ab3ebd875ep-1, -0x1.e2d8a7e6736c4p-55},
    {0x1.7710255764214p-2, -0x1.6ead7314bb6cep-57, 0x1.dc6b7eb995912p-1, 0x1.4b364776dcd35p-58},
    {0x1.85e7a12826949p-2, 0x1.8a40e9b5facep-56, 0x1.d96e82f71a9dcp-1, 0x1.ff61bd5d2039dp-55},
    {0x1.94a6be9f546c5p-2, -0x1.69ce13e683f58p-56, 0x1.d653f073e404p-1, -0x1.76236434bec37p-55},
    {0x1.a34c91cc50ccap-2, -0x1.a310e3b50cecdp-58, 0x1.d31bf8d8d7c06p-1, 0x1.e60dd3089cbddp-56},
    {0x1.b1d8305321617p-2, -0x1.ae242cb99f519p-56, 0x1.cfc6cfa52ad9fp-1, 0x1.8b5b5508f2a0dp-55},
    {0x1.c048b17b140a3p-2, 0x1.19fe6757e9fa7p-57, 0x1.cc54aa2b2972ep-1, 0x1.4ee162ba83a98p-57},
    {0x1.ce9d2e3d4a51fp-2, -0x1.2fc8a12dae298p-57, 0x1.c8c5bf8ce1a84p-1, 0x1.ab3d1a1590123p-56},
    {0x1.dcd4c15329c9ap-2, 0x1.0d4c6e171fd9ap-56, 0x1.c51a48b8b175ep-1, -0x1.1bbb43b9aa88p-57},
    {0x1.eaee8744b05fp-2, -0x1.789b43c9b027dp-58, 0x1.c1528065b7d5p-1, -0x1.892111312e828p-55},
    {0x1.f8e99e76abc97p-2, 0x1.9d950af2d00a3p-58, 0x1.bd6ea310294f5p-1, 0x1.31bbcc88c109dp-56},
    {0x1.0362939c69955p-1, -0x1.2d8cd78397b01p-55, 0x1.b96eeef58840ep-1, 0x1.45a3cc78fadep-58},
    {0x1.0a4021e9e1001p-1, -0x1.6f643a13914f6p-55, 0x1.b553a410c104ep-1, 0x1.8ff7947027a15p-58},
    {0x1.110d0c4b69c3bp-1, 0x1.d918998809981p-55, 0x1.b11d04162a4c6p-1, 0x1.1dd561efbc0c2p-56},
    {0x1.17c8e5f2eedbp-1, 0x1.35e57102e2488p-57, 0x1.accb526f69de5p-1, 0x1.8fb6a8dd6b6ccp-55},
    {0x1.1e7343236574cp-1, 0x1.22a3fa4f41d5ap-56, 0x1.a85ed4373e02dp-1, 0x1.9be06385ec792p-57},
    {0x1.250bb93788bbbp-1, 0x1.ea3d02457bccep-56, 0x1.a3d7d0352bdcfp-1, -0x1.68dbaeca19669p-55},
    {0x1.2b91dea88421ep-1, -0x1.fa371db216abp-55, 0x1.9f368ed912f85p-1, -0x1.1d200c5791606p-55},
    {0x1.32054b148bc4fp-1, 0x1.f6b42095a135bp-55, 0x1.9a7b5a36a6514p-1, 0x1.722cfcc9fa7a9p-55},
    {0x1.386597456282bp-1, -0x1.10fada93b07a8p-56, 0x1.95a67e00cb1fdp-1, -0x1.0befda21f862dp-55},
    {0x1.3eb25d36cd53ap-1, -0x1.be570e1570fcp-58, 0x1.90b84784ddaf7p-1, -0x1.0feb10ab93b87p-56},
    {0x1.44eb381cf386bp-1, -0x1.3ed6c1e6a5505p-55, 0x1.8bb105a5dc9p-1, 0x1.863e03e9474c1p-55},
    {0x1.4b0fc46aab761p-1, 0x1.0da05738cc59cp-61, 0x1.869108d77a6c6p-1, 0x1.338ffe2bfe9ddp-56},
    {0x1.511f9fd7b351cp-1, -0x1.5c0e861c48831p-55, 0x1.8158a31916d5dp-1, -0x1.de8b90b8228dep-57},
    {0x1.571a6966d59b3p-1, 0x1.c843b4d0fb197p-58, 0x1.7c0827f09e54fp-1, -0x1.c73d6d72aee68p-57},
    {0x1.5cffc16bf8f0dp-1, 0x1.96cb370eb578ap-55, 0x1.769fec655211fp-1, -0x1.827d5cf8c68c5p-57},
    {0x1.62cf49921ac79p-1, -0x1.edd9855b6241ap-55, 0x1.712046fa77678p-1, 0x1.425b0a5029c81p-55},
    {0x1.6888a4e134b2fp-1, -0x1.6b7d37644d5e6p-55, 0x1.6b898fa9efb5dp-1, 0x1.15ac786ccf4b2p-56},
    {0x1.6e2b77c40bde1p-1, -0x1.0e729857fad53p-56, 0x1.65dc1fdeb8cbap-1, -0x1.97c1b47337c77p-58},
};

// Table points b = j/128, j = 0..128, and at each atan b, pi/2 - atan b,
// and the Taylor coefficients of atan at b: 1/(1 + b^2) double-double and
// those of h^2 to h^9 (a2..a9), from MPFR.
constexpr double AtanStep = 128;
struct AtanPoint {
  Dd atan, complement, slope;
  double higher[8];
};
constexpr AtanPoint AtanTable[] = {
    {{0x0p+0, 0x0p+0}, {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54}, {0x1p+0, 0x0p+0},
     {-0x0p+0, -0x1.5555555555555p-2, 0x0p+0, 0x1.999999999999ap-3, -0x0p+0, -0x1.2492492492492p-3, 0x0p+0, 0x1.c71c71c71c71cp-4}},
    {{0x1.fffd555bbba97p-8, 0x1.68062351fbbe6p-63}, {0x1.901fb7eee715ep+0, -0x1.42519fe0633d7p-54}, {0x1.fff8001fff8p-1, 0x1.fff8001fff8p-57},
     {-0x1.fff0005ffe001p-8, -0x1.553556954c004p-2, 0x1.ffd801bff1007p-8, 0x1.9939a099459cbp-3, -0x1.ffb55a951357fp-8, -0x1.241258238a569p-3, 0x1.ff880c5f298b3p-8, 0x1.c5dca8c1e6207p-4}},
    {{0x1.fff555bbb729bp-7, -0x1.220c39d4dff5p-61}, {0x1.8e1fca98cb633p+0, 0x1.1299ee93be016p-56}, {0x1.ffe001ffe002p-1, -0x1.ffe001ffe002p-61},
     {-0x1.ffc005ff800ap-7, -0x1.54d56953003cp-2, 0x1.ff601bfc406dfp-7, 0x1.981a09849cb13p-3, -0x1.fed5a944d7f05p-7, -0x1.229338e29faefp-3, 0x1.fe20c5ca6b2a1p-7, 0x1.c21fe079cb142p-4}},
    {{0x1.7fee0184a5c36p-6, -0x1.43189fc0a354bp-60}, {0x1.8c1ffd3e303a7p+0, 0x1.bf6ec5b0484dcp-54}, {0x1.ffb80a1e93b34p-1, -0x1.4d11299626e29p-55},
     {-0x1.7f9416c3bb401p-6, -0x1.5435ba7ac755dp-2, 0x1.7ef26a2fff007p-6, 0x1.963bcfaab4cd3p-3, -0x1.7e093e633c8bfp-6, -0x1.20170536215eep-3, 0x1.7cd8edfeb88a2p-6, 0x1.bbedc9f75ec1bp-4}},
    {{0x1.ffd55bba97625p-6, -0x1.5ec431444912cp-60}, {0x1.8a205fd55874p+0, -0x1.30228c09a91b4p-54}, {0x1.ff801ff801ff8p-1, 0x1.ff801ff801ff8p-61},
     {-0x1.ff005fe009fdp-6, -0x1.535694c03beap-2, 0x1.fd81bf106dd29p-6, 0x1.93a0945cb009fp-3, -0x1.fb5a9137ef3f6p-6, -0x1.1ca138b1f15e5p-3, 0x1.f88c52a3243fcp-6, 0x1.b3531eb58605ap-4}},
    {{0x1.3fd65f169c9d9p-5, 0x1.7230a716461b5p-61}, {0x1.8821024b8dec9p+0, 0x1.f77e01e319343p-54}, {0x1.ff384e0187672p-1, -0x1.11b51543b18eap-55},
     {-0x1.3f06922fd9ef5p-5, -0x1.5238605d10d44p-2, 0x1.3d91a95d645ffp-5, 0x1.904a9ca507c3p-3, -0x1.3b794e514fd79p-5, -0x1.1836a982dfa8p-3, 0x1.38bfc22eeab5fp-5, 0x1.a8617ca37cc97p-4}},
    {{0x1.7fb818430da2ap-5, -0x1.86ef8f794f105p-63}, {0x1.8621f4822a647p+0, -0x1.26d12837ecc05p-57}, {0x1.fee0a1a513254p-1, -0x1.3c4e1414b45a9p-55},
     {-0x1.7e516b6f5fb61p-5, -0x1.50dba2b652209p-2, 0x1.7bce9d05eab95p-5, 0x1.8c3cce1b89dc7p-3, -0x1.7833cbf47e098p-5, -0x1.12dd7e8827ec8p-3, 0x1.73868acdf7c56p-5, 0x1.9b2f347db0a29p-4}},
    {{0x1.bf8ddf139c444p-5, -0x1.89fe34b2a7fa8p-59}, {0x1.8423464ba5ef6p+0, 0x1.4d64a9adb6008p-55}, {0x1.fe792b3ae6e73p-1, 0x1.be7a2a777c84bp-55},
     {-0x1.bd5510b2c12e7p-5, -0x1.4f40fde892c7p-2, 0x1.b95b451919b22p-5, 0x1.877aaadc85eecp-3, -0x1.b3a9595e0b4a8p-5, -0x1.0c9d22c8f7406p-3, 0x1.ac4b40b9e8c85p-5, 0x1.8bd70b35a91a4p-4}},
    {{0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60}, {0x1.82250768ac529p+0, -0x1.e78c96d05afcbp-58}, {0x1.fe01fe01fe02p-1, -0x1.fe01fe01fe02p-57},
     {-0x1.fc05f809f40dfp-5, -0x1.4d69303ba878bp-2, 0x1.f61bc46d4b167p-5, 0x1.82084cab634dp-3, -0x1.eda84feb05beap-5, -0x1.057e3669247d6p-3, 0x1.e2c2b10d370ecp-5, 0x1.7a77ef4ff3f8fp-4}},
    {{0x1.1f86dbf082d59p-4, -0x1.095dc7732ef81p-59}, {0x1.802747853aa43p+0, -0x1.1d52ae9320c7dp-54}, {0x1.fd7b301722b81p-1, -0x1.e618c8a212e02p-58},
     {-0x1.1d2c5ee4e9cfap-4, -0x1.4b55137eb7f46p-2, 0x1.18fa76adb6a7cp-4, 0x1.7bea5f4a7cff3p-3, -0x1.1300861f84829p-4, -0x1.fb14fa8e135a1p-4, 0x1.0b5324324f177p-4, 0x1.6734a3498dd9dp-4}},
    {{0x1.3f59f0e7c559dp-4, 0x1.ac4ce285df847p-58}, {0x1.7e2a1635c67bep+0, 0x1.bf9d9508e7c82p-54}, {0x1.fce4da6ab93e9p-1, -0x1.be46b18a97736p-57},
     {-0x1.3c2114d22b635p-4, -0x1.49059c4d74033p-2, 0x1.36662c0896a7cp-4, 0x1.75261a13a97a2p-3, -0x1.2e4315fdd1509p-4, -0x1.e99996e52db32p-4, 0x1.23da4b0a71e9fp-4, 0x1.52335e3bc8178p-4}},
    {{0x1.5f2324fd2d7b2p-4, 0x1.8a8da4401318ep-58}, {0x1.7c2d82f46ff9dp+0, 0x1.037311da891dcp-55}, {0x1.fc3f18b549418p-1, 0x1.4d896836f813p-60},
     {-0x1.5adb99cdd92e7p-4, -0x1.467bd93f8f1dcp-2, 0x1.53443bea6b2fep-4, 0x1.6dc138de3d005p-3, -0x1.4886637d2d99dp-4, -0x1.d6a1df6663fcbp-4, 0x1.3ad8e0adff464p-4, 0x1.3b9d64159c223p-4}},
    {{0x1.7ee182602f10fp-4, -0x1.cfb654c0c3d98p-58}, {0x1.7a319d1e3fe07p+0, 0x1.775dc87d51fep-54}, {0x1.fb8a096acfaccp-1, -0x1.2962e18495af3p-55},
     {-0x1.7956846635c89p-4, -0x1.43b8f2037b997p-2, 0x1.6f8857900c4eep-4, 0x1.65c1f4409ba0ep-3, -0x1.61b651d176e0cp-4, -0x1.c24738ad65152p-4, 0x1.5033f7bc246c1p-4, 0x1.239e96db30b46p-4}},
    {{0x1.9e94153cfdcf1p-4, 0x1.a332e1d69c47ep-58}, {0x1.783673f072f49p+0, 0x1.805e6a27b7f7ep-55}, {0x1.fac5cdace3776p-1, -0x1.c9a781ad91ab5p-55},
     {-0x1.978c88054ad75p-4, -0x1.40be2665afed1p-2, 0x1.8b26b13c989d2p-4, 0x1.5d2ef93c8f97cp-3, -0x1.79c0330234881p-4, -0x1.aca49d0f650c8p-4, 0x1.63d3cce2dccccp-4, 0x1.0a65026fb0af2p-4}},
    {{0x1.be39ebe6f07c3p-4, 0x1.f7b8f29a05987p-58}, {0x1.763c1685d3c9cp+0, 0x1.d736a03d2b373p-57}, {0x1.f9f2893bb9192p-1, 0x1.8260b7cd1bdabp-56},
     {-0x1.b578772759741p-4, -0x1.3d8ccd45bbe91p-2, 0x1.a61404fa31d26p-4, 0x1.540f60668fd66p-3, -0x1.9092dcb2f6e8fp-4, -0x1.95d668d902073p-4, 0x1.75a3e99c53d16p-4, 0x1.e040c8f475e61p-5}},
    {{0x1.ddd21701eba6ep-4, 0x1.94effcd76fe58p-58}, {0x1.744293d424171p+0, 0x1.81136363cec21p-54}, {0x1.f9106266112bap-1, 0x1.4c3026b7e18b1p-56},
     {-0x1.d31545777816cp-4, -0x1.3a26537a90881p-2, 0x1.c045a0a52514bp-4, 0x1.4a6aa498eeb56p-3, -0x1.a61eba09232cfp-4, -0x1.7dfa24a464027p-4, 0x1.85933e633c053p-4, 0x1.aa0363f920107p-5}},
    {{0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59}, {0x1.7249faa996a21p+0, 0x1.a8cc1e7480c68p-54}, {0x1.f81f81f81f82p-1, -0x1.f81f81f81f82p-55},
     {-0x1.f05e09d0dc11bp-4, -0x1.368c3aa76e1d7p-2, 0x1.d9b16b391c2e3p-4, 0x1.4048994488c86p-3, -0x1.ba55da98401c8p-4, -0x1.652e4e5127e64p-4, 0x1.93943442e53aep-4, 0x1.7275386286f75p-5}},
    {{0x1.0e6adccf40882p-3, -0x1.d71a31bb98d0dp-57}, {0x1.705259aa5ac08p+0, 0x1.5516a5a2e36a2p-56}, {0x1.f720132978badp-1, 0x1.16476599381e9p-55},
     {-0x1.06a70011b81fdp-3, -0x1.32c01802fc0a5p-2, 0x1.f24deb59597fep-4, 0x1.35b16070feb24p-3, -0x1.cd2bfe4565b78p-4, -0x1.4b922128768c6p-4, 0x1.9f9cb5c42a097p-4, 0x1.39fa2c7f97f2ep-5}},
    {{0x1.1e1fafb043727p-3, -0x1.b485914dacf8cp-59}, {0x1.6e5bbf4e3a633p+0, 0x1.a8068fbbb3283p-54}, {0x1.f612438a14f5ep-1, 0x1.98e9e001f6124p-56},
     {-0x1.14f0459d3fb7cp-3, -0x1.2ec3931219b34p-2, 0x1.0509268736312p-3, 0x1.2aad607eca5ecp-3, -0x1.de969e19fe31cp-4, -0x1.31455db6b9127p-4, 0x1.a9a62f53dd9eep-4, 0x1.00f5ba8e4edep-5}},
    {{0x1.2dcbdb2fba1ffp-3, 0x1.8f28705561534p-58}, {0x1.6c6639de4b8d8p+0, 0x1.816fdc2befab4p-54}, {0x1.f4f642ee76e94p-1, 0x1.0ec89c6da5865p-55},
     {-0x1.23089b322f867p-3, -0x1.2a98645802261p-2, 0x1.107b335a9d974p-3, 0x1.1f4539bd98832p-3, -0x1.ee8cf2057aad4p-4, -0x1.166811e1bc3a1p-4, 0x1.b1ad8759c8f58p-4, 0x1.8f9410b15b4aap-6}},
    {{0x1.3d6eee8c6626cp-3, 0x1.61a3b0ce9281bp-57}, {0x1.6a71d772b60cbp+0, -0x1.11d212e88c8fdp-54}, {0x1.f3cc435b0713cp-1, 0x1.1d0a7e69ea094p-55},
     {-0x1.30eddb7d169fp-3, -0x1.264053fd62b3cp-2, 0x1.1b795e8e57ee3p-3, 0x1.1381bbe93b8e5p-3, -0x1.fd07f394e1bf7p-4, -0x1.f634c37bb5315p-5, 0x1.b7b30e501e57bp-4, 0x1.1dae120503792p-6}},
    {{0x1.4d087a9da4f17p-3, 0x1.1f323f1adf158p-57}, {0x1.687ea5f08e335p+0, 0x1.767c1b4de9ddcp-54}, {0x1.f29478eeb3352p-1, 0x1.71eb08799a164p-55},
     {-0x1.3e9df6e36e75cp-3, -0x1.21bd387008bdp-2, 0x1.2600436860504p-3, 0x1.076bdb9f4ead3p-3, -0x1.05012ed70ddd5p-3, -0x1.bef8a33e194b1p-5, 0x1.bbba67423a91fp-4, 0x1.59e6add99da12p-7}},
    {{0x1.5c9811e3ec26ap-3, -0x1.054ab2c010f3dp-58}, {0x1.668cb307c54cbp+0, 0x1.55b872ea367d6p-57}, {0x1.f14f19cce28ebp-1, -0x1.b7c252708cd6ep-55},
     {-0x1.4c16f42678d07p-3, -0x1.1d10f4fccc153p-2, 0x1.300cd74979f8cp-3, 0x1.f6194fbe70208p-4, -0x1.0abc54b1c266fp-3, -0x1.875b23b74e858p-5, 0x1.bdca692e46f11p-4, 0x1.f0b179de94aefp-9}},
    {{0x1.6c1d4898933d9p-3, -0x1.2954a7603c427p-58}, {0x1.649c0c313069dp+0, 0x1.59ef5b4e93093p-55}, {0x1.effc5e06cfb34p-1, -0x1.5c037379877c2p-55},
     {-0x1.5956f0f53a52cp-3, -0x1.183d786559c11p-2, 0x1.399c6a80eddd5p-3, 0x1.dcda7f4b571a7p-4, -0x1.0fb483fd42996p-3, -0x1.4f9a995c85118p-5, 0x1.bdecf9d795df4p-4, -0x1.72003b85bf719p-9}},
    {{0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58}, {0x1.62acbeaca61b8p+0, 0x1.c6ac9f134fa91p-60}, {0x1.ee9c7f8458e02p-1, -0x1.163807ba71fe1p-57},
     {-0x1.665c226d69eebp-3, -0x1.1344bb737e8f3p-2, 0x1.42aca8b929b0bp-3, 0x1.c32d8f683981cp-4, -0x1.13e9ad22d5eccp-3, -0x1.17f3ed35c8c33p-5, 0x1.bc2ee2a73307ep-4, -0x1.2ee042bddc834p-7}},
    {{0x1.8b06ee2879c29p-3, -0x1.118cd30308c4fp-57}, {0x1.60bed77f33993p+0, 0x1.7927fb234db22p-55}, {0x1.ed2fb9ec57f51p-1, -0x1.3fdc5c0d106bap-55},
     {-0x1.7324d58b40d27p-3, -0x1.0e28bf8b8a2bfp-2, 0x1.4b3b98ff4673p-3, 0x1.a924c1277a10dp-4, -0x1.175c92bbfd54dp-3, -0x1.c14486c52234p-6, 0x1.b89fa044f2f6bp-4, -0x1.f9cc7aaecc742p-7}},
    {{0x1.9a6a8e96c8626p-3, 0x1.cf601e7b4348ep-59}, {0x1.5ed2637169c54p+0, -0x1.f4189dc29459ep-54}, {0x1.ebb64a8c932d7p-1, 0x1.0538d79aae302p-61},
     {-0x1.7faf6f88295fep-3, -0x1.08eb8d3f5a07bp-2, 0x1.53479d6814372p-3, 0x1.8ed239c562d77p-4, -0x1.1a0ec2cdd89fdp-3, -0x1.53bd4fec9df82p-6, 0x1.b3512d9d3f0f6p-4, -0x1.5e1ab4534ccf5p-6}},
    {{0x1.a9c231b403279p-3, 0x1.0e8bbe89cca85p-57}, {0x1.5ce76f0dc26c9p+0, 0x1.e243ad8030ad9p-56}, {0x1.ea30704157b4fp-1, 0x1.ad743fd8bf1fp-55},
     {-0x1.8bfa6e285e2fdp-3, -0x1.038f32e38fd26p-2, 0x1.5acf7255d65d5p-3, 0x1.7447eff244e15p-4, -0x1.1c028eed71b69p-3, -0x1.cf7f0aceecf68p-7, 0x1.ac57cb0ee161bp-4, -0x1.ba92defc8f53ep-6}},
    {{0x1.b90d7529260a2p-3, 0x1.17b10d2e0e5abp-61}, {0x1.5afe069f1e104p+0, 0x1.8330116e9a3b9p-58}, {0x1.e89e6b5ccf172p-1, 0x1.20357153be26ap-55},
     {-0x1.980467f79bfd6p-3, -0x1.fc2b8650d32f4p-3, 0x1.61d22d625e475p-3, 0x1.599799e54f3p-4, -0x1.1d3b0365c2b85p-3, -0x1.f6cc90afb6b97p-8, 0x1.a3c9c28035c12p-4, -0x1.08f0d8331488ap-5}},
    {{0x1.c84bf8a742e6ep-3, -0x1.95bdd0682ea26p-58}, {0x1.5916362f5a74bp+0, -0x1.cc41bfc837557p-54}, {0x1.e7007d8e205eap-1, 0x1.161997b2991c1p-55},
     {-0x1.a3cc0c751a854p-3, -0x1.f102a76f43baap-3, 0x1.684f3bf1a9ad6p-3, 0x1.3ed29c4ebba84p-4, -0x1.1dbbdd79a6a53p-3, -0x1.5fa5bfd09510ep-10, 0x1.99bf291c74d5p-4, -0x1.31d413002c38bp-5}},
    {{0x1.d77d5df205736p-3, 0x1.c648d1534597ep-57}, {0x1.5730098602231p+0, 0x1.e1994906dd0d7p-54}, {0x1.e556e9c86d7c6p-1, -0x1.30c2534c9abfdp-55},
     {-0x1.af50242f10c89p-3, -0x1.e5a7f7b1596d9p-3, 0x1.6e466171949b1p-3, 0x1.2409fa3d6f244p-4, -0x1.1d8980dceacbfp-3, 0x1.3c3b6dc71508p-8, 0x1.8e519f78687abp-4, -0x1.57cac6b1251ecp-5}},
    {{0x1.e6a148e96ec4dp-3, 0x1.866b22029f765p-57}, {0x1.554b8c2714f8fp+0, -0x1.966b010f0e2e6p-54}, {0x1.e3a1f429bd423p-1, -0x1.6174a48961291p-55},
     {-0x1.ba8f90ce18ad9p-3, -0x1.da1fa63927806p-3, 0x1.73b7b54b8d3bbp-3, 0x1.094e460993bd6p-4, -0x1.1ca8ec806a157p-3, 0x1.62263a854d278p-7, 0x1.819c10d9e7452p-4, -0x1.7ab3d08743869p-5}},
    {{0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57}, {0x1.5368c951e9cfdp+0, -0x1.96f47948a99f1p-54}, {0x1.e1e1e1e1e1e1ep-1, 0x1.e1e1e1e1e1e1ep-57},
     {-0x1.c5894d10d4986p-3, -0x1.ce6de0253d27ep-3, 0x1.78a3a08d88b02p-3, 0x1.dd5f26a622b44p-5, -0x1.1b1faecd7c4ep-3, 0x1.0fc3e1fc8b549p-6, 0x1.73ba725728acfp-4, -0x1.9a753eeba051fp-5}},
    {{0x1.025fa510665b6p-2, -0x1.672df6832fa48p-56}, {0x1.5187cc00293abp+0, -0x1.17a43e5bdcacep-55}, {0x1.e016f9196b776p-1, 0x1.1da3ab14efc08p-55},
     {-0x1.d03c6cb847375p-3, -0x1.c296ce0dbf8a5p-3, 0x1.7d0adb4fbbf4p-3, 0x1.a87ad440404cdp-5, -0x1.18f3d96d156a8p-3, 0x1.6ad9b9ef4049p-6, 0x1.64c9827a95e14p-4, -0x1.b6fc397cfdcep-5}},
    {{0x1.09dc597d86362p-2, 0x1.62e47390cb865p-56}, {0x1.4fa89ee4e144p+0, -0x1.3e56b9b2ed212p-54}, {0x1.de4180d8b5ae6p-1, 0x1.1929823f66cfp-56},
     {-0x1.daa81c655a596p-3, -0x1.b69e91974fd6cp-3, 0x1.80ee69dcd2641p-3, 0x1.740d764b143bep-5, -0x1.162bf4b6b733p-3, 0x1.c21477a20d203p-6, 0x1.54e68a0d6b625p-4, -0x1.d03cd7b6e81adp-5}},
    {{0x1.1151a362431cap-2, -0x1.4dc8dc9077b9fp-56}, {0x1.4dcb4c6bb20a6p+0, -0x1.2456cb5538a23p-55}, {0x1.dc61c0ef1f116p-1, -0x1.fe39f2d41c166p-55},
     {-0x1.e4cba1681d2c9p-3, -0x1.aa89431d921e2p-3, 0x1.844f99a284ceap-3, 0x1.4033aa7f26285p-5, -0x1.12cef2e2d72eap-3, 0x1.0a9da554d151dp-5, 0x1.442f1e9f9174fp-4, -0x1.e631e799e467cp-5}},
    {{0x1.18bf5a30bf178p-2, 0x1.30ca4748b1bf9p-57}, {0x1.4befdeb8130bap+0, 0x1.e89234905f11p-55}, {0x1.da7801da7801ep-1, -0x1.61ff8961ff896p-55},
     {-0x1.eea659814cb11p-3, -0x1.9e5aef76f9fa1p-3, 0x1.872ffdf090624p-3, 0x1.0d08b83fe02bcp-5, -0x1.0ee4231b98637p-3, 0x1.320e65b309f28p-5, 0x1.32c0e755cbc43p-4, -0x1.f8dca5dea1ddbp-5}},
    {{0x1.2025567e47c96p-2, -0x1.1832328f4290ep-57}, {0x1.4a165fa4b0df3p+0, -0x1.852eacf9a3dafp-55}, {0x1.d8848caeb6c2ap-1, 0x1.1e70da08296a2p-55},
     {-0x1.f837ba96c2792p-3, -0x1.921795d351cdbp-3, 0x1.89916c8c1ca07p-3, 0x1.b54d00caf6121p-6, -0x1.0a732485ba392p-3, 0x1.57477c250c31ep-5, 0x1.20b964790b4a8p-4, -0x1.042234ac23178p-4}},
    {{0x1.278372057ef46p-2, -0x1.077cdd36dfc81p-56}, {0x1.483ed8c2e3147p+0, -0x1.477ccb02049b2p-55}, {0x1.d687aafdfd5bap-1, -0x1.82e68e19d8d3dp-56},
     {-0x1.00bfa92db6fdbp-2, -0x1.85c325b640da2p-3, 0x1.8b75fa1da32d2p-3, 0x1.524adee810d6p-6, -0x1.0583d95a69deap-3, 0x1.7a3792b4d3decp-5, 0x1.0e35ba3290dfep-4, -0x1.0a3b219e12287p-4}},
    {{0x1.2ed987a823cfep-2, 0x1.b91258ea012cap-57}, {0x1.4669535a39dd9p+0, -0x1.1cbfe7ebfa652p-54}, {0x1.d481a6c0fd782p-1, 0x1.2dda485ff74eap-55},
     {-0x1.053e62f5c1e18p-2, -0x1.79617d0ee3e3bp-3, 0x1.8cdff67f6478dp-3, 0x1.e271c8e8ef686p-7, -0x1.001e5a2940881p-3, 0x1.9ad0ef937caaep-5, 0x1.f6a4fda1e257fp-5, -0x1.0ec24b07d42bep-4}},
    {{0x1.362773707ebccp-2, -0x1.963a544b672d8p-57}, {0x1.4495d86823225p+0, 0x1.4d29adbab2a62p-54}, {0x1.d272ca3fc5b1ap-1, 0x1.ae01d272ca3fcp-55},
     {-0x1.0997e8aec9d8ep-2, -0x1.6cf6666d5c0ffp-3, 0x1.8dd1e8f2617b5p-3, 0x1.2483b33966883p-7, -0x1.f495d2b05b16bp-4, 0x1.b9096074fdeafp-5, 0x1.d05719c4605c9p-5, -0x1.11c35280318fdp-4}},
    {{0x1.3d6d129271134p-2, 0x1.137ca41cc958ap-56}, {0x1.42c4709fa68cbp+0, 0x1.ab06745426d49p-55}, {0x1.d05b5ffb0304cp-1, -0x1.fc92133e896e5p-55},
     {-0x1.0dcc23a49e254p-2, -0x1.6085975708502p-3, 0x1.8e4e8c3fb5c1cp-3, 0x1.ac6b3dbc6c857p-9, -0x1.e823cdeabd793p-4, 0x1.d4da206fb52a7p-5, 0x1.a9b7b2bea698cp-5, -0x1.134c0eb32d745p-4}},
    {{0x1.44aa436c2af0ap-2, -0x1.5d5e43c55b3bap-56}, {0x1.40f5246938156p+0, -0x1.1c8c17bac6e15p-55}, {0x1.ce3bb295c0773p-1, -0x1.26fd591851b41p-55},
     {-0x1.11db08221a582p-2, -0x1.5412aeb9ef661p-3, 0x1.8e58cacc06b3ap-3, -0x1.25ff7cfe3f01ep-9, -0x1.daf789dae4b1cp-4, 0x1.ee3fb8e4e3e16p-5, 0x1.82fa9c2c60fedp-5, -0x1.136c4e13555d9p-4}},
    {{0x1.4bdee586890e7p-2, -0x1.e4dc77c22a757p-57}, {0x1.3f27fbe2a08dfp+0, -0x1.a9020dd674f0ep-54}, {0x1.cc140cbfae3a7p-1, -0x1.1045dd8b6f9b9p-59},
     {-0x1.15c4952b34cdcp-2, -0x1.47a1337fb39efp-3, 0x1.8df3baa28e022p-3, -0x1.f2135c651ecb4p-8, -0x1.cd21f76cc63f7p-4, 0x1.029ceefdf4de1p-4, 0x1.5c5150de3bf96p-5, -0x1.1235984e55ab4p-4}},
    {{0x1.530ad9951cd4ap-2, -0x1.2566480884082p-57}, {0x1.3d5cfedefb9c6p+0, -0x1.81e1a79b537d2p-55}, {0x1.c9e4b91ff8d87p-1, -0x1.723ff1b0da37p-56},
     {-0x1.1988d432f5908p-2, -0x1.3b3493403e07cp-3, 0x1.8d22997d0e938p-3, -0x1.a3464c2fe9cdep-7, -0x1.beb3fefb6f244p-4, 0x1.0ce5a39e67c0bp-4, 0x1.35eab93b4fb73p-5, -0x1.0fbaef4d86f78p-4}},
    {{0x1.5a2e0175e0f4ep-2, 0x1.13b7a8f82e457p-56}, {0x1.3b9434e6ca945p+0, -0x1.2a8b870cc5d0fp-54}, {0x1.c7ae0240b83aep-1, -0x1.85b5610d398edp-55},
     {-0x1.1d27d8cdb4dbp-2, -0x1.2ed0211425541p-3, 0x1.8be8c8cdc5c4dp-3, -0x1.23ffdd25a5415p-6, -0x1.afbe6bcd1df44p-4, 0x1.15fcc26bdf05cp-4, 0x1.0ff2fa7b853e6p-5, -0x1.0c10907e9a35fp-4}},
    {{0x1.614840309cfe2p-2, -0x1.a725715711fp-56}, {0x1.39cda5381b92p+0, -0x1.ef5101e3d70e5p-56}, {0x1.c570327afd9ebp-1, 0x1.3c2abb32c1d72p-57},
     {-0x1.20a1c06000419p-2, -0x1.22771486ad2c8p-3, 0x1.8a49c9d027817p-3, -0x1.73831eaabcb23p-6, -0x1.a051d8c46fbcep-4, 0x1.1de669132e9ccp-4, 0x1.d5269d48d5d65p-6, -0x1.074bb712354a4p-4}},
    {{0x1.685979f5fa6fep-2, -0x1.257814d1ada9cp-59}, {0x1.380956c6c4359p+0, -0x1.b8e3b85059a48p-55}, {0x1.c32b93e386c7fp-1, 0x1.560338cbaa5bfp-56},
     {-0x1.23f6b1ca84e79p-2, -0x1.162c88a715435p-3, 0x1.884939a4eb534p-3, -0x1.c018242580bb5p-6, -0x1.907e9e5822d56p-4, 0x1.24a7f2f8f8273p-4, 0x1.8be3ca3527f46p-6, -0x1.01825fce9727p-4}},
    {{0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56}, {0x1.3647503caf55cp+0, 0x1.17e21d9a42c9ap-55}, {0x1.c0e070381c0ep-1, 0x1.c0e070381c0ep-55},
     {-0x1.2726dd135c174p-2, -0x1.09f37b38cc8cfp-3, 0x1.85eacd7da413cp-3, -0x1.04d6980fcc815p-5, -0x1.8054c1df326f9p-4, 0x1.2a47e082bda6p-4, 0x1.446397091d5a4p-6, -0x1.f5961e072e48cp-5}},
    {{0x1.7660752817502p-2, -0x1.dd11791cc76p-59}, {0x1.348797fa3cfd8p+0, -0x1.ad6a220ba8092p-55}, {0x1.be8f10cd9e1fep-1, -0x1.a9688a21e102ap-56},
     {-0x1.2a327b0d161e9p-2, -0x1.fb9d9803f8d3bp-4, 0x1.83324edbcc363p-3, -0x1.2819be91477c3p-5, -0x1.6fe3e63b6abfp-4, 0x1.2ecdbdc73a89ap-4, 0x1.fdcb7aa755298p-7, -0x1.e6793237c2f3dp-5}},
    {{0x1.7d5604b63b3f7p-2, 0x1.69c885c2b249ap-56}, {0x1.32ca3416b401ap+0, 0x1.bff041c0992ep-54}, {0x1.bc37be7ec7a8dp-1, -0x1.f12462b0e2727p-57},
     {-0x1.2d19ccfbdd7fap-2, -0x1.e382786f8309bp-4, 0x1.802397e6de8dep-3, -0x1.49cf94f6d8017p-5, -0x1.5f3b3de917e27p-4, 0x1.324208e455cc2p-4, 0x1.77470b9fc88fep-7, -0x1.d5dbdc6b10536p-5}},
    {{0x1.84422b8df95d7p-2, 0x1.d76a0299b41b6p-56}, {0x1.310f2a60c47a2p+0, 0x1.a487e28ad8b99p-54}, {0x1.b9dac19ba64d6p-1, -0x1.f643aa13ee09fp-59},
     {-0x1.2fdd1c390a5c9p-2, -0x1.cb9adc0e99751p-4, 0x1.7cc28fdcbfd4p-3, -0x1.69f3919851d86p-5, -0x1.4e697e772087dp-4, 0x1.34ae1835992dep-4, 0x1.eb3f1e5326389p-8, -0x1.c3ebd234575e8p-5}},
    {{0x1.8b24d394a1b25p-2, 0x1.b6d0ba3748fa8p-56}, {0x1.2f56805f1a64fp+0, -0x1.4d472d7231f8dp-56}, {0x1.b77861d9cdc98p-1, -0x1.2e22c345bd7a8p-57},
     {-0x1.327cb9d57b8f5p-2, -0x1.b3ebc8761b154p-4, 0x1.7913279f68c54p-3, -0x1.888285872d73cp-5, -0x1.3d7cd567be75p-4, 0x1.361c00a24fc71p-4, 0x1.e4b7a46aa98b6p-9, -0x1.b0d643bad3a76p-5}},
    {{0x1.91fde7cd0c662p-2, 0x1.1074188054b53p-56}, {0x1.2da03b50ffb8p+0, -0x1.29baa2eecf6cep-54}, {0x1.b510e6454751cp-1, -0x1.99bfd7e0f2dcap-62},
     {-0x1.34f8fe3b081f4p-2, -0x1.9c7a03f5e2d2fp-4, 0x1.751956626c39ap-3, -0x1.a57a8f55dfea5p-5, -0x1.2c82de771fa17p-4, 0x1.36967c3654ab4p-4, 0x1.1f322a23eb6ebp-14, -0x1.9cc788ae579b1p-5}},
    {{0x1.98cd5454d6b18p-2, 0x1.9e6c988fd0a77p-56}, {0x1.2bec602f0d252p+0, 0x1.658e7a1aa32d2p-55}, {0x1.b2a495323eb6ap-1, -0x1.7220270cc9678p-58},
     {-0x1.375248cd58cc4p-2, -0x1.854a154d5f784p-4, 0x1.70d9167aa0c46p-3, -0x1.c0db0d0665a46p-5, -0x1.1b889b428e30dp-4, 0x1.3628d134448bp-4, -0x1.bbbc167619c9cp-9, -0x1.87ead53e1f653p-5}},
    {{0x1.9f93066168002p-2, -0x1.c827047c9439ap-56}, {0x1.2a3af3abe8d18p+0, -0x1.ce4f6ebe54c4ap-56}, {0x1.b033b42f6e2c9p-1, -0x1.eb80cc48702a7p-57},
     {-0x1.3988ff8a76337p-2, -0x1.6e60439212b04p-4, 0x1.6c566251e2d41p-3, -0x1.daa48d40b3417p-5, -0x1.0a9a6c484f2ccp-4, 0x1.34deb9cb4573ep-4, -0x1.b44ca1def6f17p-8, -0x1.7269f73d683b8p-5}},
    {{0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56}, {0x1.288bfa3512419p+0, 0x1.8e684e7a2281bp-56}, {0x1.adbe87f94905ep-1, 0x1.adbe87f94905ep-61},
     {-0x1.3b9d8eab54af9p-2, -0x1.57c09645a7f9ep-4, 0x1.67953180938f2p-3, -0x1.f2d8bff0ea012p-5, -0x1.f388166c7250cp-5, 0x1.32c44c95ff694p-4, -0x1.3f3f025d7ff49p-7, -0x1.5c6d1b848e1d1p-5}},
    {{0x1.ad00f5422058bp-2, 0x1.fc4c33891d2e8p-56}, {0x1.26df77f3babb5p+0, 0x1.9b4f564efe74dp-54}, {0x1.ab45546de51cfp-1, -0x1.b834adbc38cc9p-58},
     {-0x1.3d906844a38ebp-2, -0x1.416ed5993cadep-4, 0x1.6299760e2a3afp-3, -0x1.04bd333612b72p-4, -0x1.d2210cf62bcd9p-5, 0x1.2fe5e603bfc37p-4, -0x1.9e1baa9bce7ecp-7, -0x1.461a9b83029d5p-5}},
    {{0x1.b3a911da65c6cp-2, 0x1.ae187b1ca504p-56}, {0x1.253570cda95fdp+0, 0x1.5db888d438feep-55}, {0x1.a8c85c81a2254p-1, -0x1.3c1918d67728bp-55},
     {-0x1.3f6203e8218ep-2, -0x1.2b6e8adb5f398p-4, 0x1.5d6719d9e25fcp-3, -0x1.0f46a19cc29ap-4, -0x1.b1147c1a6975p-5, 0x1.2c5012c826e6bp-4, -0x1.f6a95cbc1b186p-7, -0x1.2f96d2de89811p-5}},
    {{0x1.ba473378624a5p-2, 0x1.519a1b46e4affp-56}, {0x1.238de8662a3efp+0, -0x1.d0211d039b5c6p-57}, {0x1.a647e2348d9a3p-1, -0x1.4f6c29156e59fp-55},
     {-0x1.4112de46b4c91p-2, -0x1.15c3010e3d572p-4, 0x1.5801fc2c486aep-3, -0x1.190b04cddef65p-4, -0x1.9075c2ae4bcdp-5, 0x1.280f7b69396b9p-4, -0x1.246f8ce179ccbp-6, -0x1.1903fce6e9b2bp-5}},
    {{0x1.c0db4c94ec9fp-2, -0x1.cc1ce70934c34p-56}, {0x1.21e8e21f07a9cp+0, 0x1.8d699cf392f14p-54}, {0x1.a3c4268881898p-1, 0x1.f907fe5c3bd97p-55},
     {-0x1.42a378d38076dp-2, -0x1.006f45a36f1bdp-4, 0x1.526def7221a2ap-3, -0x1.220d267b0229ap-4, -0x1.7056dc74d0c66p-5, 0x1.2330d0ff472e2p-4, -0x1.4a5e99cb74216p-6, -0x1.02821992b9e1fp-5}},
    {{0x1.c76550aad71f9p-2, -0x1.74b8bff7043e4p-56}, {0x1.204661198d09ap+0, 0x1.de424cbc1b4p-56}, {0x1.a13d6977fc07p-1, -0x1.6c451d9440881p-55},
     {-0x1.441459682eee2p-2, -0x1.d6ec52b58de73p-5, 0x1.4caeb720eb232p-3, -0x1.2a503812caa81p-4, -0x1.50c8622dc20a7p-5, 0x1.1dc0bb35de59dp-4, -0x1.6d2654adc8c38p-6, -0x1.d85db35444e0cp-6}},
    {{0x1.cde53432c1351p-2, -0x1.a2cfa4418f1adp-56}, {0x1.1ea6683792844p+0, 0x1.062c9883530e4p-55}, {0x1.9eb3e9edacaccp-1, -0x1.942c587d23ca5p-55},
     {-0x1.456609eaa285dp-2, -0x1.adb4828319af3p-5, 0x1.46c805c4ee7c2p-3, -0x1.31d7ca73bc33fp-4, -0x1.31d98b8a731f5p-5, 0x1.17cbc798f7481p-4, -0x1.8ccf3f977e9cap-6, -0x1.ac4b236ea1578p-6}},
    {{0x1.d45aec9ec862bp-2, 0x1.89421163ef92dp-57}, {0x1.1d08fa1c90b8dp+0, 0x1.e93a2104c7ce1p-54}, {0x1.9c27e5bcb52c7p-1, -0x1.92d91f148a35p-55},
     {-0x1.469917f43bffp-2, -0x1.853bcf9f19dcdp-5, 0x1.40bd7b38b19ep-3, -0x1.38a7c5b0333a7p-4, -0x1.139832e3896d7p-5, 0x1.115e5a35b7545p-4, -0x1.a965899098556p-6, -0x1.80fe6693ac59ep-6}},
    {{0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56}, {0x1.1b6e192ebbe44p+0, 0x1.b1b466a88828ep-54}, {0x1.999999999999ap-1, -0x1.999999999999ap-55},
     {-0x1.47ae147ae147bp-2, -0x1.5d867c3ece2a5p-5, 0x1.3a92a30553261p-3, -0x1.3ec460ed80a18p-4, -0x1.ec21b514d88d8p-6, 0x1.0a849f929a833p-4, -0x1.c2f8b88dfb80cp-6, -0x1.56a498245bf09p-6}},
    {{0x1.e127b6b0744bp-2, -0x1.2b0986398d4abp-58}, {0x1.19d5c79825becp+0, 0x1.2d12fb94de952p-54}, {0x1.97094113dcc5ap-1, -0x1.427804de8c575p-55},
     {-0x1.48a5937beb8e5p-2, -0x1.36985a7f2a8fep-5, 0x1.344af2eb33dd6p-3, -0x1.44321a6763232p-4, -0x1.b29d67217dfc9p-6, 0x1.034a7fff8a866p-4, -0x1.d99b53a6e931dp-6, -0x1.2d6614a9f7e19p-6}},
    {{0x1.e77eb7f175a34p-2, 0x1.0e53dc1bf3435p-56}, {0x1.18400747e568bp+0, 0x1.ad9ad85491df3p-55}, {0x1.9477169044ba4p-1, -0x1.d53e292d5fbc1p-56},
     {-0x1.49802ba91fd89p-2, -0x1.1074cf33546d5p-5, 0x1.2de9c99222665p-3, -0x1.48f5afa031cb1p-4, -0x1.7ab74bc0c642p-6, 0x1.f7772876d0f75p-5, -0x1.ed628e431fc96p-6, -0x1.05668c64515ecp-6}},
    {{0x1.edcb6d43f8435p-2, -0x1.fc976330884e4p-58}, {0x1.16acd9f344c0bp+0, 0x1.d15ecb22722a9p-57}, {0x1.91e35343c31e5p-1, -0x1.fd46f9bb96799p-55},
     {-0x1.4a3e7617d19a1p-2, -0x1.d63da9b55d156p-6, 0x1.27726d6016a7cp-3, -0x1.4d1415c52b3c6p-4, -0x1.4480b2fdd9fbdp-6, 0x1.e7c636d3af4b6p-5, -0x1.fe65f4e61315bp-6, -0x1.bd8a3cea37283p-7}},
    {{0x1.f40dd0b541418p-2, -0x1.a3992dc382a23p-57}, {0x1.151c4116f2812p+0, 0x1.4ed588e9b614bp-54}, {0x1.8f4e2f2efd135p-1, -0x1.4c3c0d4218911p-56},
     {-0x1.4ae10df24b2d1p-2, -0x1.8d31fd7365f3fp-6, 0x1.20e80b7567664p-3, -0x1.5092724d80dddp-4, -0x1.100881b0516abp-6, 0x1.d797e4a356567p-5, -0x1.065f8e14758edp-5, -0x1.7338f73d2f6bbp-7}},
    {{0x1.fa45dd3029259p-2, -0x1.ca563dc28d8b5p-56}, {0x1.138e3df838882p+0, 0x1.19efe543d2468p-55}, {0x1.8cb7e11a6de8p-1, 0x1.10be6ac22b8f8p-57},
     {-0x1.4b68902b9488ap-2, -0x1.45caf821fd17ep-6, 0x1.1a4db6cd45aadp-3, -0x1.537613d9dd7c4p-4, -0x1.bab68fb107457p-7, 0x1.c70117b46ebd1p-5, -0x1.0c44a93134a8fp-5, -0x1.2c061f1fa4589p-7}},
    {{0x1.0039c73c1a40cp-1, -0x1.b32c949c9d593p-55}, {0x1.1202d1a635b12p+0, 0x1.f3f8ad7f946d1p-54}, {0x1.8a209e931fcd3p-1, 0x1.cb8f08e68c94cp-57},
     {-0x1.4bd59b35ad2d8p-2, -0x1.000c36dc339efp-6, 0x1.13a667812ee2dp-3, -0x1.55c46b5955c9cp-4, -0x1.5906b0fd2b503p-7, 0x1.b615d577de2dap-5, -0x1.10f0aa34d31ecp-5, -0x1.d02cbefe48adp-8}},
    {{0x1.034b709250488p-1, 0x1.8f9b38d85541p-56}, {0x1.1079fcfb1aad4p+0, 0x1.6cf729f660e06p-55}, {0x1.87889be7f594bp-1, -0x1.530e1c826e7a3p-56},
     {-0x1.4c28ceba4af8p-2, -0x1.77f13846dba1p-7, 0x1.0cf4fa2deff9fp-3, -0x1.57830577e7899p-4, -0x1.f6238b49ea16dp-8, 0x1.a4e938ae4a926p-5, -0x1.147282e77f633p-5, -0x1.4f0d3b81c893ep-8}},
    {{0x1.0657e94db30dp-1, -0x1.d5b495f6349e6p-56}, {0x1.0ef3c09d694bp+0, 0x1.8fcf88aed2e8p-54}, {0x1.84f00c2780614p-1, -0x1.fe7b0ff3d87fap-56},
     {-0x1.4c62cb562c625p-2, -0x1.e6495b3a4bcb7p-8, 0x1.063c2f78c0dc4p-3, -0x1.58b78459eb443p-4, -0x1.41c831386e6b4p-8, 0x1.938d6944ff706p-5, -0x1.16d9966ad4037p-5, -0x1.a9b1a01fc736ap-9}},
    {{0x1.095f30861a59p-1, -0x1.121b20a15a9f3p-56}, {0x1.0d701d0135a5p+0, 0x1.5ee92b599c684p-54}, {0x1.8257211e5c14dp-1, -0x1.df9fcacd80b09p-56},
     {-0x1.4c84325709bffp-2, -0x1.c6d748a0def34p-9, 0x1.fefd5765e156bp-4, -0x1.596799a724e28p-4, -0x1.2a185cf13e192p-9, 0x1.821396433c13fp-5, -0x1.183599342e95dp-5, -0x1.86b348f974107p-10}},
    {{0x1.0c6145b5b43dap-1, 0x1.974fa13b5404fp-58}, {0x1.0bef126968b2bp+0, 0x1.00ed691d90802p-54}, {0x1.7fbe0b560d35cp-1, -0x1.4f066ae5a0887p-55},
     {-0x1.4c8da57c2e1cbp-2, 0x1.8b34161c69f3cp-12, 0x1.f17ded351e8edp-4, -0x1.599900e77234cp-4, 0x1.006ef99f594eep-12, 0x1.708bf1a75a6ccp-5, -0x1.1896731a471d5p-5, 0x1.4cc7e59bf0521p-13}},
    {{0x1.0f5e28b67e295p-1, 0x1.311b17ec990dp-65}, {0x1.0a70a0e903bcep+0, -0x1.cb8780636fa56p-55}, {0x1.7d24fa145af59p-1, -0x1.3c6d1abdb623bp-55},
     {-0x1.4c7fc6b9bdb3p-2, 0x1.0e125c729b366p-8, 0x1.e3fef66cf0dd8p-4, -0x1.59517a3273c21p-4, 0x1.5adcf36891acbp-9, 0x1.5f05ae121c017p-5, -0x1.180c2384bad65p-5, 0x1.bd6f1d31e02a7p-10}},
    {{0x1.1255d9bfbd2a9p-1, -0x1.2bdaee1c0ee35p-58}, {0x1.08f4c864643c4p+0, -0x1.a5bfdbd9f2a2cp-55}, {0x1.7a8c1b5b1ffa1p-1, 0x1.73e4a4e005ea3p-55},
     {-0x1.4c5b37fead5b8p-2, 0x1.fcb3101e4c97p-8, 0x1.d6850f983ecf1p-4, -0x1.5896c532f49b6p-4, 0x1.432e2eaefcf7fp-8, 0x1.4d8efe1db38fp-5, -0x1.16a6a7c5c9defp-5, 0x1.9a7427b6fe5dp-9}},
    {{0x1.154859637646ap-1, -0x1.4ba7c548bf3c3p-55}, {0x1.077b889287ae3p+0, 0x1.c03645d5a55e8p-54}, {0x1.77f39be88c85ep-1, -0x1.a983f9b6750c8p-57},
     {-0x1.4c209afd6bee5p-2, 0x1.724c7fc556ca7p-7, 0x1.c9149bdaef67dp-4, -0x1.576e9c7e4996ap-4, 0x1.d14fcba6ceedbp-8, 0x1.3c35153dcdc4ap-5, -0x1.1475e3a0a53a1p-5, 0x1.2411662102619p-8}},
    {{0x1.1835a88be7c13p-1, 0x1.c621cec00c301p-55}, {0x1.0604e0fe4ef0fp+0, -0x1.c8ae842ec057ap-54}, {0x1.755ba737d49cap-1, -0x1.abaf3d4cb44c6p-55},
     {-0x1.4bd090f73c4b3p-2, 0x1.e2e4f8920477fp-7, 0x1.bbb1c53aaefap-4, -0x1.55deb13f5f619p-4, 0x1.2bf14e675741ep-7, 0x1.2b042a05e0ebfp-5, -0x1.11898bf95c5c1p-5, 0x1.73fafe421ee51p-8}},
    {{0x1.1b1dc87904285p-1, -0x1.21e8c8aef8f29p-57}, {0x1.0490d107c0bd6p+0, -0x1.82c10771b6428p-55}, {0x1.72c4678244c5ap-1, 0x1.88c36e664f3a2p-55},
     {-0x1.4b6bba8a3ca2fp-2, 0x1.28136c8a3d8bbp-6, 0x1.ae607d1165ef3p-4, -0x1.53eca734b94bdp-4, 0x1.6b7d87c458eb1p-7, 0x1.1a0779b360f57p-5, -0x1.0df113a6beabdp-5, 0x1.bd182af42dc87p-8}},
    {{0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58}, {0x1.031f57e54adbep+0, 0x1.338b4259c027p-54}, {0x1.702e05c0b817p-1, 0x1.702e05c0b817p-56},
     {-0x1.4af2b78215a76p-2, 0x1.5d0b7e9e4a9dp-6, 0x1.a1247ca629942p-4, -0x1.519e1100385b4p-4, 0x1.a759232616ed8p-7, 0x1.09494cda1223ap-5, -0x1.09bb9a5a5c251p-5, 0x1.ff915f489d8bap-8}},
    {{0x1.20de813e823b2p-1, -0x1.791d753ebb744p-55}, {0x1.01b074a501b3fp+0, 0x1.d6f11dd0a37a9p-54}, {0x1.6d98a9ad6a3fdp-1, -0x1.08110c4e69862p-55},
     {-0x1.4a6626ab4a79dp-2, 0x1.905d942e6dc28p-6, 0x1.940145e97c6f4p-4, -0x1.4ef86cc723054p-4, 0x1.df92d76852811p-7, 0x1.f1a5fa231ee3fp-6, -0x1.04f7dd8f34e77p-5, 0x1.1dcaa80706a34p-7}},
    {{0x1.23b71e2cc9e6ap-1, 0x1.c421c9f38224ep-57}, {0x1.0044262dddde3p+0, 0x1.c3bc53e5aaf7ap-55}, {0x1.6b0479c620595p-1, 0x1.867df07d7f0c2p-55},
     {-0x1.49c6a5a920887p-2, 0x1.c20cfbb7e5931p-6, 0x1.86fa2451c4a5dp-4, -0x1.4c012120917dap-4, 0x1.0a1da6b9c3fadp-6, 0x1.d159f708543e5p-6, -0x1.ff6856d929bcep-6, 0x1.38ac0d0361a66p-7}},
    {{0x1.268a940696da6p-1, 0x1.d1348a04c73ccp-58}, {0x1.fdb4d681eec8ap-1, 0x1.fa9e3521f2994p-55}, {0x1.68719b4ea3592p-1, -0x1.ecf86088ed284p-56},
     {-0x1.4914d0ce1507dp-2, 0x1.f21d69cbf7eb7p-6, 0x1.7a122dd4f307p-4, -0x1.48bd7a50188dfp-4, 0x1.22b2771756204p-6, 0x1.b1bdb0810a33ap-6, -0x1.f3fcaf1011313p-6, 0x1.508938fe0f49bp-7}},
    {{0x1.2958e59308e31p-1, -0x1.09e73b0c6c087p-56}, {0x1.fae684f57ccp-1, -0x1.46479c173e7afp-55}, {0x1.65e032538713cp-1, -0x1.0139242c09163p-57},
     {-0x1.485142f6d4575p-2, 0x1.104979386fd1dp-5, 0x1.6d4c43fc6c18p-4, -0x1.4532a7ca4cfdp-4, 0x1.3991d90eb1d3p-6, 0x1.92de946163051p-6, -0x1.e7c762de874ffp-6, 0x1.65806fc0c1cb2p-7}},
    {{0x1.2c2215e024466p-1, -0x1.4b810da3a4be1p-59}, {0x1.f81d54a8615cbp-1, -0x1.b68328c33a334p-55}, {0x1.635061ad38dap-1, -0x1.7f12a94ec14bp-57},
     {-0x1.477c9567a6652p-2, 0x1.26b901535acb9p-5, 0x1.60ab15105d8fap-4, -0x1.4165ba0083319p-4, 0x1.4ec67965eb0a7p-6, 0x1.74c86f36231e5p-6, -0x1.dae1f9c25f4a4p-6, 0x1.77b18183e42dcp-7}},
    {{0x1.2ee628406cbcap-1, 0x1.c5d5e9ff0cf8dp-55}, {0x1.f559424818e66p-1, 0x1.bbbb718dfa201p-57}, {0x1.60c24b0350d38p-1, 0x1.1ffe9f3db4fcbp-55},
     {-0x1.46975fac420bdp-2, 0x1.3c5fad098b4eep-5, 0x1.54311d57c5b53p-4, -0x1.3d5ba071017ep-4, 0x1.625b9f11b08a7p-6, 0x1.57857e25bbc6fp-6, -0x1.cd64d7384981fp-6, 0x1.873d73da3b8d5p-7}},
    {{0x1.31a52048874bep-1, 0x1.40cab87a7ac24p-55}, {0x1.f29a4a3ffe572p-1, 0x1.e7f41bd0217d3p-56}, {0x1.5e360ed021586p-1, 0x1.6a444b32ab7e4p-55},
     {-0x1.45a23779f86c4p-2, 0x1.5140026af940cp-5, 0x1.47e0a86a8eb42p-4, -0x1.391927f8b6d42p-4, 0x1.745d15deeeabcp-6, 0x1.3b1e817fa1033p-6, -0x1.bf67314cf2061p-6, 0x1.944630a340016p-7}},
    {{0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55}, {0x1.efe068bba2275p-1, 0x1.24a3b2e61a70bp-55}, {0x1.5babcc647fa91p-1, 0x1.4339b8056eaf3p-55},
     {-0x1.449db094286dp-2, 0x1.655caac4cf102p-5, 0x1.3bbbd2933dd9cp-4, -0x1.34a2f9636afc9p-4, 0x1.84d71a2400f6fp-6, 0x1.1f9acfcc53cabp-6, -0x1.b0ff09ec31ef1p-6, 0x1.9eee3b1615b05p-7}},
    {{0x1.3713d0df6c504p-1, -0x1.4f789e031606dp-58}, {0x1.ed2b99a91952dp-1, -0x1.a14c25dd11be5p-55}, {0x1.5923a1ebc184fp-1, 0x1.29fe8be5956ddp-55},
     {-0x1.438a5cb2e9cc9p-2, 0x1.78b86fb7fa678p-5, 0x1.2fc48a3dd5905p-4, -0x1.2ffd98374843cp-4, 0x1.93d6457f51471p-6, 0x1.05006933f6cc5p-6, -0x1.a2412ab7658dfp-6, 0x1.a7586ae624ab4p-7}},
    {{0x1.39c391cd4171ap-1, -0x1.2304331d8bf46p-55}, {0x1.ea7bd8bb44317p-1, -0x1.506e0cffd1159p-56}, {0x1.569dac6feb417p-1, 0x1.03ce50625e45p-55},
     {-0x1.4268cb6bde98p-2, 0x1.8b56386705749p-5, 0x1.23fc9171a8768p-4, -0x1.2b2d61b8904fdp-4, 0x1.a1677ca70ce88p-6, 0x1.d6a8162963581p-7, -0x1.9341232c353bbp-6, 0x1.ada7ad7354ecp-7}},
    {{0x1.3c6e491c78dc5p-1, -0x1.e145094fd0ba7p-55}, {0x1.e7d1216c0cc6cp-1, 0x1.609cfb25c3b53p-59}, {0x1.541a07de0a269p-1, 0x1.b9072163b639cp-55},
     {-0x1.41398a1d194fcp-2, 0x1.9d3906bbd69ebp-5, 0x1.18657f53fbee6p-4, -0x1.26368c2245ee6p-4, 0x1.ad97de4b91b16p-6, 0x1.a532874b192c7p-7, -0x1.841148e5d8b31p-6, 0x1.b1fecceadce82p-7}},
    {{0x1.3f13fb89e96f4p-1, 0x1.ecf8b492644fp-56}, {0x1.e52b6efe9c33cp-1, 0x1.3e486c1959596p-55}, {0x1.5198cf0ab6f99p-1, 0x1.1b8755e1ffabap-56},
     {-0x1.3ffd23da059f4p-2, 0x1.ae63f4c5d36dcp-5, 0x1.0d00c1b178adap-4, -0x1.211d261093929p-4, 0x1.b874b30c5dd59p-6, 0x1.75a50b0b899edp-7, -0x1.74c2b9c404912p-6, 0x1.b4803d3249a4dp-7}},
    {{0x1.41b4ae06fea41p-1, 0x1.3d60a53277652p-57}, {0x1.e28abc8186fefp-1, 0x1.e56c9d15eda79p-55}, {0x1.4f1a1bb6bcc2cp-1, 0x1.c8d697c81f558p-58},
     {-0x1.3eb4215a41364p-2, 0x1.beda3230c44b8p-5, 0x1.01cf9e8c87fc3p-4, -0x1.1be51619b963cp-4, 0x1.c20b5e7da421cp-6, 0x1.48027637b86bp-7, -0x1.65655fc436ff1p-6, 0x1.b54dee6cd859fp-7}},
    {{0x1.445065b795b56p-1, -0x1.f76d0163f79c8p-56}, {0x1.dfef04d0efedbp-1, -0x1.9f0971d6f161cp-56}, {0x1.4c9e0693e0015p-1, -0x1.b0fcb60fff59bp-56},
     {-0x1.3d5f08ea521a8p-2, 0x1.ce9f01d4b9b62p-5, 0x1.eda66b5db8847p-5, -0x1.16921a92559e3p-4, 0x1.ca69513b2a17dp-6, 0x1.1c4bb355982b3p-7, -0x1.5607f65bec936p-6, 0x1.b48924e349f67p-7}},
    {{0x1.46e727efe4716p-1, -0x1.39b9b1b844cc9p-57}, {0x1.dd584298a131bp-1, -0x1.7ccccd2f634cp-55}, {0x1.4a24a749c2a47p-1, -0x1.f9d0582d8a2e5p-55},
     {-0x1.3bfe5e5e27a03p-2, 0x1.ddb5b75f185ecp-5, 0x1.d8190479061d2p-5, -0x1.1127c979e619ep-4, 0x1.d19bfc03c472p-6, 0x1.e4ffd01b2b45fp-8, -0x1.46b811245b0bbp-6, 0x1.b252560fec8ecp-7}},
    {{0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56}, {0x1.dac670561bb4fp-1, 0x1.a2b7f222f65e2p-55}, {0x1.47ae147ae147bp-1, -0x1.eb851eb851eb8p-57},
     {-0x1.3a92a30553261p-2, 0x1.ec21b514d88d8p-5, 0x1.c2f8b88dfb80cp-5, -0x1.0ba9908c71945p-4, 0x1.d7b0c3d79f13fp-6, 0x1.95393357dfc67p-8, -0x1.378223aa97829p-6, 0x1.aec90a8b90dbp-7}},
    {{0x1.4c05e22de94e5p-1, -0x1.c0ac1f09f2edfp-55}, {0x1.d839885a9c54cp-1, -0x1.51e352703226cp-60}, {0x1.453a63c9a656p-1, 0x1.7a95f828bba02p-56},
     {-0x1.391c55a0e5b1cp-2, 0x1.f9e669adede86p-5, 0x1.ae46f4bdf89d7p-5, -0x1.061ab5765a5c1p-4, 0x1.dcb4f7127d649p-6, 0x1.493ba13002646p-8, -0x1.28718a397d1a6p-6, 0x1.aa0bc494648b5p-7}},
    {{0x1.4e8de5bb6ec04p-1, 0x1.4a33dbeb3796cp-55}, {0x1.d5b184cd16e2cp-1, 0x1.d521d4eea7d44p-56}, {0x1.42c9a9dd8fdc1p-1, 0x1.192daaf80050bp-58},
     {-0x1.379bf25adf97fp-2, 0x1.0383a724dbb01p-4, 0x1.9a04e646e65dfp-5, -0x1.007e562771c79p-4, 0x1.e0b5c37a45544p-6, 0x1.00fc754993092p-8, -0x1.1990937534c25p-6, 0x1.a437eae51732ap-7}},
    {{0x1.51110adc5ed81p-1, 0x1.23dcd6832a63ep-56}, {0x1.d32e5fac26cafp-1, 0x1.a2d65b20f64efp-55}, {0x1.405bfa6864f9p-1, -0x1.419c5662cd5dfp-56},
     {-0x1.3611f2bf1f7e4p-2, 0x1.09c3f23e21be9p-4, 0x1.86337d99c3f1dp-5, -0x1.f5aed284f8093p-5, 0x1.e3c02d396fb43p-6, 0x1.78dd308b9615p-9, -0x1.0ae88aa2dcc3ap-6, 0x1.9d69b79128ee7p-7}},
    {{0x1.538f57b89061fp-1, -0x1.1bb74abda520cp-55}, {0x1.d0b012cff5412p-1, -0x1.5f07ddbf9ebccp-56}, {0x1.3df1682b78014p-1, -0x1.074bea43ff61p-56},
     {-0x1.347ecdb5be2e4p-2, 0x1.0fb5da3a11be4p-4, 0x1.72d371677817p-5, -0x1.ea517d4cdbd49p-5, 0x1.e5e106bc61b6fp-6, 0x1.ee0afd0517524p-10, -0x1.f90384f2ec799p-7, 0x1.95bc2a9aaa5bbp-7}},
    {{0x1.5608d29c70c34p-1, 0x1.9939cf0de8088p-55}, {0x1.ce3697ec14dfcp-1, 0x1.3715eea946f0cp-56}, {0x1.3b8a04fcf28c3p-1, -0x1.69c2bcb80013cp-59},
     {-0x1.32e2f77ec4ef9p-2, 0x1.155b259c3bcdfp-4, 0x1.5fe541a1fe15dp-5, -0x1.deea001d944a8p-5, 0x1.e724e9683b244p-6, 0x1.f13d4491379efp-11, -0x1.dcc740b7cf74bp-7, 0x1.8d48fff5f0625p-7}},
    {{0x1.587d81f732fbbp-1, -0x1.5e5c9d8c5a95p-56}, {0x1.cbc1e89152a76p-1, -0x1.1c0cead74734ap-55}, {0x1.3925e1cd28c98p-1, 0x1.c84431ffec6dap-55},
     {-0x1.313ee1af2c622p-2, 0x1.1ab59c7f683c3p-4, 0x1.4d693a7039179p-5, -0x1.d37d6391400b3p-5, 0x1.e7982f2148a36p-6, 0x1.12956b6df63cap-14, -0x1.c1294fbd0f7eep-7, 0x1.8428a8b0b0a0ep-7}},
    {{0x1.5aed6c5909517p-1, 0x1.7312f714a9436p-55}, {0x1.c951fe2f7c519p-1, 0x1.83639e9bc47afp-56}, {0x1.36c50eabf19f5p-1, 0x1.0d1dc52485ccap-56},
     {-0x1.2f92fb2f12226p-2, 0x1.1fc707cc3a41bp-4, 0x1.3b5f7712e9269p-5, -0x1.c81066f398221p-5, 0x1.e746ec97073c7p-6, -0x1.914deecfc2d6ap-11, -0x1.a6350cfa74bd5p-7, 0x1.7a7246f38ad9ep-7}},
    {{0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57}, {0x1.c6e6d2171bf18p-1, 0x1.f4ba8d3373e1bp-55}, {0x1.34679ace01346p-1, 0x1.e6b3804d19e6bp-55},
     {-0x1.2ddfb03913da2p-2, 0x1.2491307b46905p-4, 0x1.29c7e4b96b773p-5, -0x1.bca781f071f44p-5, 0x1.e63cec4b7b7c4p-6, -0x1.9529a125f35bp-10, -0x1.8bf43ed369b2bp-7, 0x1.703bac97185cdp-7}},
    {{0x1.5fbf0d0d5cc4ap-1, -0x1.b4cfd000b7158p-58}, {0x1.c4805d7b28de7p-1, -0x1.94a13f9d5d9c7p-55}, {0x1.320d949243ad8p-1, -0x1.ce5e0433f7be5p-55},
     {-0x1.2c256a5abec2fp-2, 0x1.2915dee25a81cp-4, 0x1.18a245451b7d2p-5, -0x1.b146e65dfcf66p-5, 0x1.e485aa4b895b9p-6, -0x1.2a5d414770b65p-9, -0x1.726f2eb7dab0fp-7, 0x1.65995c081d40dp-7}},
    {{0x1.6220d115d7b8ep-1, -0x1.2b785350ee8c1p-57}, {0x1.c21e9972adea3p-1, -0x1.805d24c938dc2p-55}, {0x1.2fb7098736048p-1, 0x1.7a7514df7c4fap-55},
     {-0x1.2a64907603054p-2, 0x1.2d56da0cac592p-4, 0x1.07ee31fa53ce5p-5, -0x1.a5f2821eb5271p-5, 0x1.e22c508df7f4fp-6, -0x1.83dca107b528fp-9, -0x1.59acc0a22f693p-7, 0x1.5a9e8b39536bap-7}},
    {{0x1.647deb8e20b9p-1, -0x1.eca04023a51cfp-58}, {0x1.bfc17efa64ea1p-1, -0x1.8da73198ffdb8p-55}, {0x1.2d6406703b033p-1, 0x1.70ae638039b02p-55},
     {-0x1.289d86c39acf5p-2, 0x1.3155e71da955fp-4, 0x1.ef563c3c69caap-6, -0x1.9aae01174124fp-5, 0x1.df3bb3eedb30bp-6, -0x1.d74451c632765p-9, -0x1.41b28a4fa03e7p-7, 0x1.4f5d28646990dp-7}},
    {{0x1.66d663923e087p-1, -0x1.6ea6febe8bbbap-56}, {0x1.bd6906f6479aap-1, -0x1.13e7ba3e2ea15p-55}, {0x1.2b14974aea886p-1, 0x1.68ffda9d6d16ap-55},
     {-0x1.26d0aed65571ep-2, 0x1.3514c8be1339fp-4, 0x1.cfb0b300f8f9bp-6, -0x1.8f7ccf34b004fp-5, 0x1.dbbe51bd3bdep-6, -0x1.126379bf7dcebp-8, -0x1.2a84ea146e5b2p-7, 0x1.43e5e05f2718ep-7}},
    {{0x1.692a40556fb6ap-1, 0x1.d94b95a8ea2ccp-55}, {0x1.bb152a3315ec6p-1, 0x1.6de4c2e685509p-57}, {0x1.28c8c75459603p-1, 0x1.b1c3b2945fc08p-55},
     {-0x1.24fe679f37468p-2, 0x1.38953e931c53bp-4, 0x1.b0ea25e1b50b5p-6, -0x1.84621a7fc78p-5, 0x1.d7be4dd10256ep-6, -0x1.364c0c9592c5ep-8, -0x1.14271d318d707p-7, 0x1.3848264d217b8p-7}},
    {{0x1.6b798920b3d99p-1, -0x1.a80386188c50ep-55}, {0x1.b8c5e167d1c98p-1, -0x1.19bd9c274172p-58}, {0x1.2680a10e5813ep-1, -0x1.f54972242a6bcp-55},
     {-0x1.23270d725fa1cp-2, 0x1.3bd904bf2f124p-4, 0x1.9300b53ea1533p-6, -0x1.7960d53a4e537p-5, 0x1.d345711f5f086p-6, -0x1.5776019baa1dap-8, -0x1.fd36ab2a2ca7ep-8, 0x1.2c923c7a02081p-7}},
    {{0x1.6dc44551553afp-1, -0x1.bf8863573828ep-58}, {0x1.b67b253730682p-1, -0x1.934a2d328d7a1p-55}, {0x1.243c2e44a7335p-1, -0x1.6728765d1ffd7p-57},
     {-0x1.214afa0ca68d3p-2, 0x1.3ee1d36c0c9a2p-4, 0x1.75f248ce8de84p-6, -0x1.6e7bb803788f8p-5, 0x1.ce5d28c42d5f9p-6, -0x1.75fbafaadb3abp-8, -0x1.d3c59de4c28dap-8, 0x1.20d13e2bf7ef5p-7}},
    {{0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56}, {0x1.b434ee31013fdp-1, -0x1.0520d0701d877p-55}, {0x1.21fb78121fb78p-1, 0x1.21fb78121fb78p-57},
     {-0x1.1f6a8499e4889p-2, 0x1.41b15e5decb17p-4, 0x1.59bc940a374b5p-6, -0x1.63b54400d3c9ap-5, 0x1.c90e857717232p-6, -0x1.91f786bfa704ep-8, -0x1.abfbc643da6ddp-8, 0x1.15112a418ed31p-7}},
    {{0x1.724c35b4fae7bp-1, 0x1.948b32db3499bp-58}, {0x1.b1f334d38abb6p-1, -0x1.fdcc9ff8db126p-55}, {0x1.1fbe86e5ce35dp-1, 0x1.101d1561e27a3p-55},
     {-0x1.1d8601bbd70f4p-2, 0x1.4449548f48a77p-4, 0x1.3e5d1a6c1af2cp-6, -0x1.590fc5094795fp-5, 0x1.c3623b638ebc2p-6, -0x1.ab83f4fa66d0ep-8, -0x1.85d83b787e297p-8, 0x1.095cee71b4ceap-7}},
    {{0x1.748978fba8e0fp-1, 0x1.7b2a6165884a1p-59}, {0x1.afb5f18cdcc22p-1, -0x1.e2eddfb3cd03cp-55}, {0x1.1d856287ffb8ap-1, -0x1.58a1ffee27a9dp-57},
     {-0x1.1b9dc3919524p-2, 0x1.46ab5fd4fa866p-4, 0x1.23d13384eda2cp-6, -0x1.4e8d53cff324cp-5, 0x1.bd60a25b0d0adp-6, -0x1.c2bb4e063d1e6p-8, -0x1.61589dcb54dd5p-8, 0x1.fb7ce61077b85p-8}},
    {{0x1.76c24dcc6c6cp-1, 0x1.1952551adc83dp-55}, {0x1.ad7d1cbc1937p-1, 0x1.1b727147aefd1p-55}, {0x1.1b50121f3f28cp-1, -0x1.5712f5f1d67b6p-59},
     {-0x1.19b219bf87a43p-2, 0x1.48d9248a59e43p-4, 0x1.0a160ee4caccbp-6, -0x1.442fd80ce3489p-5, 0x1.b711b65959e45p-6, -0x1.d7b7b4cc2673ap-8, -0x1.3e793a86f8a8ep-8, 0x1.e47d4df91602dp-8}},
    {{0x1.78f6bbd5d315ep-1, 0x1.406a08980374p-55}, {0x1.ab48aeb2b28d2p-1, 0x1.e8b57b951019bp-56}, {0x1.191e9c35424cap-1, -0x1.fa3c1f4be863fp-55},
     {-0x1.17c35177d9a85p-2, 0x1.4ad44144fffaep-4, 0x1.e2516fb2b5523p-7, -0x1.39f90aa1cc641p-5, 0x1.b07d185304289p-6, -0x1.ea930756fd193p-8, -0x1.1d352e2a9a0dep-8, 0x1.cdcb1886fc912p-8}},
    {{0x1.7b26cad2e50fep-1, -0x1.ce80df30411fbp-55}, {0x1.a9189fb5a0933p-1, 0x1.a2d2c96650475p-62}, {0x1.16f106bbc577ap-1, -0x1.d0db6bd8abf47p-56},
     {-0x1.15d1b58355b5fp-2, 0x1.4c9e4e8fdd51dp-4, 0x1.b20c32029f143p-7, -0x1.2fea77b921c49p-5, 0x1.a9aa0f468e79ep-6, -0x1.fb66ccccbcb4fp-8, -0x1.fb0d09bd39a5fp-9, 0x1.b77488813998fp-8}},
    {{0x1.7d528289fa093p-1, 0x1.560821e2f3aa9p-55}, {0x1.a6ece7fe8b99dp-1, 0x1.bd7948ff2fac9p-56}, {0x1.14c75711551bbp-1, -0x1.0c88e71970f2cp-55},
     {-0x1.13dd8e4aa5095p-2, 0x1.4e38dead4c211p-4, 0x1.8355ff6b74576p-7, -0x1.260580de0faaap-5, 0x1.a29f8989371fp-6, -0x1.052612b085d9ap-7, -0x1.beccb2511c555p-9, 0x1.a186387b9d333p-8}},
    {{0x1.7f79eacb97898p-1, 0x1.fd5ca80ead221p-55}, {0x1.a4c57fbcee198p-1, 0x1.bb40f29ef2f68p-58}, {0x1.12a1920604825p-1, -0x1.cc7d6a18970f8p-58},
     {-0x1.11e721dfe6ba4p-2, 0x1.4fa57d5fcbb3bp-4, 0x1.56283e93a179fp-7, -0x1.1c4b5f0c06b4fp-5, 0x1.9b641e48a3b04p-6, -0x1.0badde1280a21p-7, -0x1.8599e1be3c5ddp-9, 0x1.8c0b33a72c8e6p-8}},
    {{0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56}, {0x1.a2a25f172cfe4p-1, -0x1.d700509dad6cep-56}, {0x1.107fbbe01108p-1, -0x1.107fbbe01108p-55},
     {-0x1.0feeb40894fcdp-2, 0x1.50e5afb9125f7p-4, 0x1.2a7c2843ba55ap-7, -0x1.12bd24b4ae875p-5, 0x1.93fe0f3b1b1eep-6, -0x1.1156dd4c2083bp-7, -0x1.4f63b0c35aa9cp-9, 0x1.770d0e5d0462fp-8}},
    {{0x1.83bbec5cdee22p-1, 0x1.3107104ffc6c3p-57}, {0x1.a0837e2ba6c0ep-1, 0x1.e883024e8c65dp-55}, {0x1.0e61d86071468p-1, -0x1.0ccc459be09c9p-56},
     {-0x1.0df48647af38bp-2, 0x1.51faf3ef25277p-4, 0x1.004acd443a18bp-7, -0x1.095bbfbb3a658p-5, 0x1.8c734a7859d46p-6, -0x1.162cdeefe9a81p-7, -0x1.1c17f8330eacp-9, 0x1.6293fe421c20ap-8}},
    {{0x1.85d69576cc2c5p-1, 0x1.6b66e7fc8b8c3p-57}, {0x1.9e68d511b976bp-1, 0x1.d9eb0c63689ddp-55}, {0x1.0c47eac74fadcp-1, -0x1.035f877bb1887p-55},
     {-0x1.0bf8d7e8202a9p-2, 0x1.52e6c13725c73p-4, 0x1.af1a37d9c2711p-8, -0x1.0027fb643d11fp-5, 0x1.84c96c756b7d7p-6, -0x1.1a3b66c3ca3aep-7, -0x1.d747013459246p-10, 0x1.4ea6f1e70d9a4p-8}},
    {{0x1.87ed0eadc5a2ap-1, 0x1.0af5ad957f4bcp-56}, {0x1.9c525bdac0006p-1, 0x1.af49ef97cbdbp-55}, {0x1.0a31f5d8701b3p-1, -0x1.69b25263ce937p-55},
     {-0x1.09fbe60757b83p-2, 0x1.53aa87a589afbp-4, 0x1.6077cacf1a65cp-8, -0x1.ee450472733ebp-6, 0x1.7d05c21e541d7p-6, -0x1.1d8da9d9d4dfcp-7, -0x1.7be45d3ce1b4ap-10, 0x1.3b4ba7cb60047p-8}},
    {{0x1.89ff5ff57f1f8p-1, -0x1.55b9a5e177a1bp-55}, {0x1.9a400a9306839p-1, -0x1.d6064eeff375dp-57}, {0x1.081ffbdf80108p-1, 0x1.ffbdf801082p-57},
     {-0x1.07fdeba010928p-2, 0x1.5447b0136e69fp-4, 0x1.149fc55103947p-8, -0x1.dc97bfbe9a2eep-6, 0x1.752d4b08adda9p-6, -0x1.202e8b540d106p-7, -0x1.25de5859de3e9p-10, 0x1.2886c4afd9f21p-8}},
    {{0x1.8c0d9145cf49dp-1, 0x1.bea4076dc4333p-55}, {0x1.9831d942b6593p-1, 0x1.d882fbd31d36dp-57}, {0x1.0611feb45139ap-1, 0x1.e499865aadb1fp-56},
     {-0x1.05ff21953a316p-2, 0x1.54bf9c08c1d66p-4, 0x1.9706e478cb604p-9, -0x1.cb4905c0d1d38p-6, 0x1.6d44bbbaba2f2p-6, -0x1.222899c6b7de1p-7, -0x1.aa143a49803b6p-11, 0x1.165be9270e49ep-8}},
    {{0x1.8e17aa99cc05ep-1, -0x1.ec182ab042f61p-56}, {0x1.9627bfeeb99d3p-1, -0x1.aa5e488aa6084p-56}, {0x1.0407ffbefe001p-1, 0x1.01ffefbf80041p-59},
     {-0x1.03ffbebd00209p-2, 0x1.5513a5aaf6d91p-4, 0x1.0a27fc6ac4038p-9, -0x1.ba597ccd6032ap-6, 0x1.65508002bb974p-6, -0x1.23860d2d1068bp-7, -0x1.1277e666265bcp-11, 0x1.04cdc656b66eap-8}},
    {{0x1.901db3eeef187p-1, 0x1.68665e5603c8fp-55}, {0x1.9421b699968a9p-1, 0x1.98bcd0190f6fdp-56}, {0x1.0201fffbf7f8p-1, 0x1.0201fffbf7f8p-61},
     {-0x1.01fff7ebe8004p-2, 0x1.55451fb0012dbp-4, 0x1.0509ffc7571p-10, -0x1.a9c997d3424dp-6, 0x1.5d54bd5ac0217p-6, -0x1.2450c564b3c49p-7, -0x1.091dfe6d3e986p-12, 0x1.e7bc63bef5a22p-9}},
    {{0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55}, {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55}, {0x1p-1, 0x0p+0},
     {-0x1p-2, 0x1.5555555555555p-4, -0x0p+0, -0x1.999999999999ap-6, 0x1.5555555555555p-6, -0x1.2492492492492p-7, -0x0p+0, 0x1.c71c71c71c71cp-9}},
};

// The slopes' hi parts split, for exact products.
constexpr auto AtanSlopeSplits = [] {
  std::array<Dd, std::size(AtanTable)> splits{};
  for (size_t j = 0; j < splits.size(); ++j) splits[j] = Split(AtanTable[j].slope.hi);
  return splits;
}();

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
// x = k pi/2 + r, where the quick one left the rounding undecided; then MPFR.
[[gnu::noinline]] double SinOrCosAccurately(double x, Dd r, int q, bool wantSin) {
  const NearPoint a = Nearest(r);
  const SmallAngle t = OfSmallAngle<true>(a.t);
  const Dd v = InQuadrant(q, (q & 1) == 0 ? SinNear<true>(a, t) : CosNear<true>(a, t));
  double out;
  if (RoundsSurely(v, AccurateError * std::fabs(v.hi) + ReductionError(r), out)) return out;
  return Mpfr(wantSin ? mpfr_sin : mpfr_cos, x);
}

// v, the quick value of sin x or cos x, rounded into out when its error
// bound decides the rounding.
bool QuickRounds(Dd v, double& out) {
  return RoundsSurely(v, QuickError * std::fabs(v.hi) + AbsoluteReductionError, out);
}

// sin x (wantSin) or cos x for |x| >= the tiny bounds; huge and undecided
// arguments go to MPFR.
double SinOrCos(double x, bool wantSin) {
  if (!(std::fabs(x) <= ReductionLimit)) {
    if (std::isnan(x) || std::isinf(x)) return x - x;
    return Mpfr(wantSin ? mpfr_sin : mpfr_cos, x);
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
// rounding undecided (then MPFR), from its table point b and base, atan b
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
  return Mpfr(mpfr_atan, ax);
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
    return std::copysign(HalfPi.hi, x);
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

}  // namespace kestrune
