#include "math/exact_math.h"

#include <mpfr.h>

#include <cmath>
#include <initializer_list>

#include "math/double_double.h"

namespace kestrune {
namespace {

// Bounds on the relative error of the two evaluations: the quick one's
// error is below 2^-66 of the result, the accurate one's below 2^-80; the
// margins keep the bounds safe.
constexpr double QuickError = 0x1p-62;
constexpr double AccurateError = 0x1p-76;

// hi + lo rounded to double into out, when every value within err of it
// rounds the same; false otherwise. Rounding is monotonic, so testing both ends of
// the interval decides it (err is far above lo's own rounding).
bool RoundsSurely(Dd v, double err, double& out) {
  const double down = v.hi + (v.lo - err);
  const double up = v.hi + (v.lo + err);
  if (down != up) return false;
  out = up;
  return true;
}

// The correctly rounded f(x) from MPFR: the rare arguments the quick
// evaluation leaves undecided.
double Mpfr(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double x) {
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
constexpr double TableStep = 64;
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

// Table points b = j/64, j = 0..64, and at each atan b and pi/2 - atan b,
// double-double, from MPFR.
struct AtanPoint {
  Dd atan, complement;
};
constexpr AtanPoint AtanTable[] = {
    {0x0p+0, 0x0p+0, 0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54},
    {0x1.fff555bbb729bp-7, -0x1.220c39d4dff5p-61, 0x1.8e1fca98cb633p+0, 0x1.1299ee93be016p-56},
    {0x1.ffd55bba97625p-6, -0x1.5ec431444912cp-60, 0x1.8a205fd55874p+0, -0x1.30228c09a91b4p-54},
    {0x1.7fb818430da2ap-5, -0x1.86ef8f794f105p-63, 0x1.8621f4822a647p+0, -0x1.26d12837ecc05p-57},
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60, 0x1.82250768ac529p+0, -0x1.e78c96d05afcbp-58},
    {0x1.3f59f0e7c559dp-4, 0x1.ac4ce285df847p-58, 0x1.7e2a1635c67bep+0, 0x1.bf9d9508e7c82p-54},
    {0x1.7ee182602f10fp-4, -0x1.cfb654c0c3d98p-58, 0x1.7a319d1e3fe07p+0, 0x1.775dc87d51fep-54},
    {0x1.be39ebe6f07c3p-4, 0x1.f7b8f29a05987p-58, 0x1.763c1685d3c9cp+0, 0x1.d736a03d2b373p-57},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59, 0x1.7249faa996a21p+0, 0x1.a8cc1e7480c68p-54},
    {0x1.1e1fafb043727p-3, -0x1.b485914dacf8cp-59, 0x1.6e5bbf4e3a633p+0, 0x1.a8068fbbb3283p-54},
    {0x1.3d6eee8c6626cp-3, 0x1.61a3b0ce9281bp-57, 0x1.6a71d772b60cbp+0, -0x1.11d212e88c8fdp-54},
    {0x1.5c9811e3ec26ap-3, -0x1.054ab2c010f3dp-58, 0x1.668cb307c54cbp+0, 0x1.55b872ea367d6p-57},
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58, 0x1.62acbeaca61b8p+0, 0x1.c6ac9f134fa91p-60},
    {0x1.9a6a8e96c8626p-3, 0x1.cf601e7b4348ep-59, 0x1.5ed2637169c54p+0, -0x1.f4189dc29459ep-54},
    {0x1.b90d7529260a2p-3, 0x1.17b10d2e0e5abp-61, 0x1.5afe069f1e104p+0, 0x1.8330116e9a3b9p-58},
    {0x1.d77d5df205736p-3, 0x1.c648d1534597ep-57, 0x1.5730098602231p+0, 0x1.e1994906dd0d7p-54},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57, 0x1.5368c951e9cfdp+0, -0x1.96f47948a99f1p-54},
    {0x1.09dc597d86362p-2, 0x1.62e47390cb865p-56, 0x1.4fa89ee4e144p+0, -0x1.3e56b9b2ed212p-54},
    {0x1.18bf5a30bf178p-2, 0x1.30ca4748b1bf9p-57, 0x1.4befdeb8130bap+0, 0x1.e89234905f11p-55},
    {0x1.278372057ef46p-2, -0x1.077cdd36dfc81p-56, 0x1.483ed8c2e3147p+0, -0x1.477ccb02049b2p-55},
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57, 0x1.4495d86823225p+0, 0x1.4d29adbab2a62p-54},
    {0x1.44aa436c2af0ap-2, -0x1.5d5e43c55b3bap-56, 0x1.40f5246938156p+0, -0x1.1c8c17bac6e15p-55},
    {0x1.530ad9951cd4ap-2, -0x1.2566480884082p-57, 0x1.3d5cfedefb9c6p+0, -0x1.81e1a79b537d2p-55},
    {0x1.614840309cfe2p-2, -0x1.a725715711fp-56, 0x1.39cda5381b92p+0, -0x1.ef5101e3d70e5p-56},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56, 0x1.3647503caf55cp+0, 0x1.17e21d9a42c9ap-55},
    {0x1.7d5604b63b3f7p-2, 0x1.69c885c2b249ap-56, 0x1.32ca3416b401ap+0, 0x1.bff041c0992ep-54},
    {0x1.8b24d394a1b25p-2, 0x1.b6d0ba3748fa8p-56, 0x1.2f56805f1a64fp+0, -0x1.4d472d7231f8dp-56},
    {0x1.98cd5454d6b18p-2, 0x1.9e6c988fd0a77p-56, 0x1.2bec602f0d252p+0, 0x1.658e7a1aa32d2p-55},
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56, 0x1.288bfa3512419p+0, 0x1.8e684e7a2281bp-56},
    {0x1.b3a911da65c6cp-2, 0x1.ae187b1ca504p-56, 0x1.253570cda95fdp+0, 0x1.5db888d438feep-55},
    {0x1.c0db4c94ec9fp-2, -0x1.cc1ce70934c34p-56, 0x1.21e8e21f07a9cp+0, 0x1.8d699cf392f14p-54},
    {0x1.cde53432c1351p-2, -0x1.a2cfa4418f1adp-56, 0x1.1ea6683792844p+0, 0x1.062c9883530e4p-55},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56, 0x1.1b6e192ebbe44p+0, 0x1.b1b466a88828ep-54},
    {0x1.e77eb7f175a34p-2, 0x1.0e53dc1bf3435p-56, 0x1.18400747e568bp+0, 0x1.ad9ad85491df3p-55},
    {0x1.f40dd0b541418p-2, -0x1.a3992dc382a23p-57, 0x1.151c4116f2812p+0, 0x1.4ed588e9b614bp-54},
    {0x1.0039c73c1a40cp-1, -0x1.b32c949c9d593p-55, 0x1.1202d1a635b12p+0, 0x1.f3f8ad7f946d1p-54},
    {0x1.0657e94db30dp-1, -0x1.d5b495f6349e6p-56, 0x1.0ef3c09d694bp+0, 0x1.8fcf88aed2e8p-54},
    {0x1.0c6145b5b43dap-1, 0x1.974fa13b5404fp-58, 0x1.0bef126968b2bp+0, 0x1.00ed691d90802p-54},
    {0x1.1255d9bfbd2a9p-1, -0x1.2bdaee1c0ee35p-58, 0x1.08f4c864643c4p+0, -0x1.a5bfdbd9f2a2cp-55},
    {0x1.1835a88be7c13p-1, 0x1.c621cec00c301p-55, 0x1.0604e0fe4ef0fp+0, -0x1.c8ae842ec057ap-54},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58, 0x1.031f57e54adbep+0, 0x1.338b4259c027p-54},
    {0x1.23b71e2cc9e6ap-1, 0x1.c421c9f38224ep-57, 0x1.0044262dddde3p+0, 0x1.c3bc53e5aaf7ap-55},
    {0x1.2958e59308e31p-1, -0x1.09e73b0c6c087p-56, 0x1.fae684f57ccp-1, -0x1.46479c173e7afp-55},
    {0x1.2ee628406cbcap-1, 0x1.c5d5e9ff0cf8dp-55, 0x1.f559424818e66p-1, 0x1.bbbb718dfa201p-57},
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55, 0x1.efe068bba2275p-1, 0x1.24a3b2e61a70bp-55},
    {0x1.39c391cd4171ap-1, -0x1.2304331d8bf46p-55, 0x1.ea7bd8bb44317p-1, -0x1.506e0cffd1159p-56},
    {0x1.3f13fb89e96f4p-1, 0x1.ecf8b492644fp-56, 0x1.e52b6efe9c33cp-1, 0x1.3e486c1959596p-55},
    {0x1.445065b795b56p-1, -0x1.f76d0163f79c8p-56, 0x1.dfef04d0efedbp-1, -0x1.9f0971d6f161cp-56},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56, 0x1.dac670561bb4fp-1, 0x1.a2b7f222f65e2p-55},
    {0x1.4e8de5bb6ec04p-1, 0x1.4a33dbeb3796cp-55, 0x1.d5b184cd16e2cp-1, 0x1.d521d4eea7d44p-56},
    {0x1.538f57b89061fp-1, -0x1.1bb74abda520cp-55, 0x1.d0b012cff5412p-1, -0x1.5f07ddbf9ebccp-56},
    {0x1.587d81f732fbbp-1, -0x1.5e5c9d8c5a95p-56, 0x1.cbc1e89152a76p-1, -0x1.1c0cead74734ap-55},
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57, 0x1.c6e6d2171bf18p-1, 0x1.f4ba8d3373e1bp-55},
    {0x1.6220d115d7b8ep-1, -0x1.2b785350ee8c1p-57, 0x1.c21e9972adea3p-1, -0x1.805d24c938dc2p-55},
    {0x1.66d663923e087p-1, -0x1.6ea6febe8bbbap-56, 0x1.bd6906f6479aap-1, -0x1.13e7ba3e2ea15p-55},
    {0x1.6b798920b3d99p-1, -0x1.a80386188c50ep-55, 0x1.b8c5e167d1c98p-1, -0x1.19bd9c274172p-58},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56, 0x1.b434ee31013fdp-1, -0x1.0520d0701d877p-55},
    {0x1.748978fba8e0fp-1, 0x1.7b2a6165884a1p-59, 0x1.afb5f18cdcc22p-1, -0x1.e2eddfb3cd03cp-55},
    {0x1.78f6bbd5d315ep-1, 0x1.406a08980374p-55, 0x1.ab48aeb2b28d2p-1, 0x1.e8b57b951019bp-56},
    {0x1.7d528289fa093p-1, 0x1.560821e2f3aa9p-55, 0x1.a6ece7fe8b99dp-1, 0x1.bd7948ff2fac9p-56},
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56, 0x1.a2a25f172cfe4p-1, -0x1.d700509dad6cep-56},
    {0x1.85d69576cc2c5p-1, 0x1.6b66e7fc8b8c3p-57, 0x1.9e68d511b976bp-1, 0x1.d9eb0c63689ddp-55},
    {0x1.89ff5ff57f1f8p-1, -0x1.55b9a5e177a1bp-55, 0x1.9a400a9306839p-1, -0x1.d6064eeff375dp-57},
    {0x1.8e17aa99cc05ep-1, -0x1.ec182ab042f61p-56, 0x1.9627bfeeb99d3p-1, -0x1.aa5e488aa6084p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55, 0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

// x reduced by the nearest multiple k of pi/2: x = k pi/2 + r, |r| <= pi/4
// (|x| <= ReductionLimit). quadrant = k mod 4; err bounds |r - (hi + lo)|.
struct Reduced {
  Dd r;
  int quadrant;
  double err;
};

Reduced Reduce(double x) {
  const double k = RoundToWhole(x * TwoOverPi);
  const double s = x - k * C1;  // both exact
  const Dd m = TwoProd(k, C2);
  const Dd a = TwoSum(s, -m.hi);
  const Dd r = TwoSum(a.hi, (a.lo - m.lo) - k * C3);
  const long long ki = static_cast<long long>(k);
  return {r, static_cast<int>(ki & 3), 0x1p-100 * std::fabs(r.hi) + 0x1p-115};
}

// sin r (wantSin) or cos r, |r| <= pi/4 (plus rounding), from the table
// point a nearest |r| and t = |r| - a: sin(a + t) = sin a + sin a (cos t -
// 1) + cos a sin t, cos(a + t) = cos a + cos a (cos t - 1) - sin a sin t.
// Quick: t^3/6 and t^2/2 in double; accurate: in double-double.
Dd SinCosReduced(Dd r, bool wantSin, bool accurate) {
  const bool negative = r.hi < 0;
  if (negative) r = {-r.hi, -r.lo};
  const int j = static_cast<int>(RoundToWhole(r.hi * TableStep));
  const SinCosPoint& p = SinCosTable[j];
  const Dd t = TwoSum(r.hi - j / TableStep, r.lo);  // the difference is exact

  // |t| <= 1/128: sin t = t - t^3/6 + t^5 (1/120 - t^2/5040 + t^4/362880),
  // cos t - 1 = -t^2/2 + t^4 (1/24 - t^2/720 + t^4/40320).
  const double u = t.hi * t.hi;
  const double sinTail = t.hi * u * u * (1.0 / 120 - u * (1.0 / 5040 - u * (1.0 / 362880)));
  const double cosTail = u * u * (1.0 / 24 - u * (1.0 / 720 - u * (1.0 / 40320)));
  Dd sinT = {t.hi, t.lo + sinTail};
  Dd cosT1 = {-0.5 * u, cosTail};
  if (accurate) {
    Dd t2 = TwoSquare(t.hi);
    t2.lo += 2 * t.hi * t.lo;
    Dd t3 = TwoProd(t.hi, t2.hi);
    t3.lo += t.hi * t2.lo + t.lo * t2.hi;
    const Dd cube6 = DivSmall<6>(t3);
    sinT = FastTwoSum(t.hi, -cube6.hi);
    sinT.lo += t.lo - cube6.lo + sinTail;
    cosT1 = {-0.5 * t2.hi, -0.5 * t2.lo + cosTail};
  } else {
    sinT.lo -= t.hi * u * (1.0 / 6);
  }

  const Dd& base = wantSin ? p.sin : p.cos;
  const Dd other = wantSin ? p.cos : Dd{-p.sin.hi, -p.sin.lo};
  const Dd x = accurate ? Mul(base, cosT1) : Dd{base.hi * (cosT1.hi + cosT1.lo), 0};
  const Dd y = Mul(other, sinT);
  const Dd z = TwoSum(x.hi, y.hi);
  const Dd w = TwoSum(base.hi, z.hi);
  Dd v = FastTwoSum(w.hi, w.lo + z.lo + base.lo + x.lo + y.lo);
  if (negative && wantSin) v = {-v.hi, -v.lo};
  return v;
}

// sin x (wantSin) or cos x for |x| >= the tiny bounds; huge and undecided
// arguments go to MPFR.
double SinOrCos(double x, bool wantSin) {
  if (!(std::fabs(x) <= ReductionLimit)) {
    if (std::isnan(x) || std::isinf(x)) return x - x;
    return Mpfr(wantSin ? mpfr_sin : mpfr_cos, x);
  }
  const Reduced red = Reduce(x);
  // sin(k pi/2 + r) by quadrant: sin r, cos r, -sin r, -cos r; cos(k pi/2 +
  // r) is sin of the next quadrant.
  const int q = (red.quadrant + (wantSin ? 0 : 1)) & 3;
  for (const double bound : {QuickError, AccurateError}) {
    Dd v = SinCosReduced(red.r, (q & 1) == 0, bound == AccurateError);
    if (q >= 2) v = {-v.hi, -v.lo};
    double out;
    if (RoundsSurely(v, bound * std::fabs(v.hi) + red.err, out)) return out;
  }
  return Mpfr(wantSin ? mpfr_sin : mpfr_cos, x);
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

// For |x| <= 1, with b = j/64 nearest: atan x = atan b + atan u, u = (x -
// b) / (1 + x b). For |x| > 1, with b = j/64 nearest 1/x: atan x = pi/2 -
// atan b + atan u, u = (b x - 1) / (x + b). Either way |u| <= 1/128 and
// atan u = u - u^3/3 + u^5 (1/5 - u^2/7 + u^4/9 - u^6/11).
double Atan(double x) {
  const double ax = std::fabs(x);
  if (ax < AtanIsX) return x;
  if (!(ax <= AtanIsHalfPi)) {
    if (std::isnan(x)) return x + x;
    return std::copysign(HalfPi.hi, x);
  }
  Dd u;
  Dd base;
  if (ax <= 1) {
    const int j = static_cast<int>(RoundToWhole(ax * TableStep));
    const double b = j / TableStep;
    const Dd xb = TwoProdShort(ax, b);
    const Dd den = FastTwoSum(1, xb.hi);
    u = Div({ax - b, 0}, {den.hi, den.lo + xb.lo});  // x - b is exact
    base = AtanTable[j].atan;
  } else {
    const int j = static_cast<int>(RoundToWhole(TableStep / ax));
    const double b = j / TableStep;
    const Dd bx = TwoProdShort(ax, b);
    const Dd den = TwoSum(ax, b);
    u = Div({bx.hi - 1, bx.lo}, den);  // b x - 1 is exact
    base = AtanTable[j].complement;
  }
  const double s = u.hi * u.hi;
  const double tail = u.hi * s * s * (1.0 / 5 - s * (1.0 / 7 - s * (1.0 / 9 - s * (1.0 / 11))));
  // Quick: u^3/3 in double.
  const Dd w = TwoSum(base.hi, u.hi);
  double out;
  Dd v = FastTwoSum(w.hi, w.lo + base.lo + u.lo - u.hi * s * (1.0 / 3) + tail);
  if (RoundsSurely(v, QuickError * std::fabs(v.hi), out)) return std::copysign(out, x);
  // Accurate: u^3/3 in double-double.
  Dd u2 = TwoSquare(u.hi);
  u2.lo += 2 * u.hi * u.lo;
  Dd u3 = TwoProd(u.hi, u2.hi);
  u3.lo += u.hi * u2.lo + u.lo * u2.hi;
  const Dd cube3 = DivSmall<3>(u3);
  const Dd a = FastTwoSum(u.hi, -cube3.hi);
  const Dd w2 = TwoSum(base.hi, a.hi);
  v = FastTwoSum(w2.hi, w2.lo + a.lo + base.lo + u.lo - cube3.lo + tail);
  if (!RoundsSurely(v, AccurateError * std::fabs(v.hi), out)) out = Mpfr(mpfr_atan, ax);
  return std::copysign(out, x);
}

}  // namespace kestrune
