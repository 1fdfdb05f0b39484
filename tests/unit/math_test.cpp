// SPDX-License-Identifier: MIT
// The math module: vectors, angles, terrain height, map clamps, blast damage
// and the rounding helpers. Expected values are exact unless a comment says
// otherwise.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "math/angle.h"
#include "math/numeric.h"
#include "math/vector.h"
#include "math/world.h"

namespace kestrune {
namespace {

constexpr double pi = std::numbers::pi;  // the double pi, unlike the game's Pi

// ---- Vectors ---------------------------------------------------------------

TEST(Vector, BetweenAndLength) {
  const Vector v = VectorBetween(1, 2, 3, 4, 6, 3);
  EXPECT_EQ(v, (Vector{3, 4, 0}));
  EXPECT_EQ(VectorLength(v), 5.0f);
  // The squares are summed in double: 3 * 2^70 squared overflows a single.
  EXPECT_EQ(VectorLength({std::ldexp(3.0f, 70), std::ldexp(4.0f, 70), 0}), std::ldexp(5.0f, 70));
}

TEST(Vector, Normalize) {
  EXPECT_EQ(VectorNormalize({3, 4, 0}), (Vector{0.6f, 0.8f, 0}));
  EXPECT_EQ(VectorNormalize({0, 0, -2}), (Vector{0, 0, -1}));
}

TEST(Vector, NormalizeOfZeroIsZero) {
  // A homing shell sitting exactly on its target has no direction to steer
  // in; the zero vector comes back, with no NaN to poison the shell.
  const Vector n = VectorNormalize({0, 0, 0});
  EXPECT_EQ(n, (Vector{0, 0, 0}));
  EXPECT_FALSE(std::isnan(n.X) || std::isnan(n.Y) || std::isnan(n.Z));
}

TEST(Vector, SubtractScaleAdd) {
  EXPECT_EQ(VectorSubtract({5, 5, 5}, {1, 2, 3}), (Vector{4, 3, 2}));  // first minus second
  EXPECT_EQ(VectorScale({1.5f, -2, 7e30f}, 0), (Vector{0, 0, 0}));
  EXPECT_EQ(VectorScale({1.5f, -2, 0.1f}, -1), (Vector{-1.5f, 2, -0.1f}));
  EXPECT_EQ(VectorAdd({1, 2, 3}, {0.5f, -2, 10}), (Vector{1.5f, 0, 13}));
}

TEST(Vector, ResultStoredIntoItsOwnArgument) {
  Vector v{1, -2, 3};
  v = VectorScale(v, 2);
  EXPECT_EQ(v, (Vector{2, -4, 6}));
  v = VectorAdd(v, v);
  EXPECT_EQ(v, (Vector{4, -8, 12}));
  Vector a{5, 5, 5};
  a = VectorSubtract(a, a);
  EXPECT_EQ(a, (Vector{0, 0, 0}));
  Vector n{0, 3, 4};
  n = VectorNormalize(n);
  EXPECT_EQ(n, (Vector{0, 0.6f, 0.8f}));
}

// ---- Angles ----------------------------------------------------------------

TEST(Angle, Constants) {
  EXPECT_EQ(double(Pi), 3.1415927410125732);
  EXPECT_EQ(HalfPi, 1.5707963705062866);
  EXPECT_EQ(ThreeHalvesPi, 4.71238911151886);
  EXPECT_EQ(TwoPi, 6.2831854820251465);
}

TEST(PolarAngle, AxesAndQuadrants) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  struct Case {
    double x, y, expected;
  };
  const Case cases[] = {
      {0, 0, 0},
      {1, 0, 0},
      {0, 1, 1.5707963705062866},
      {-1, 0, 3.1415927410125732},
      {0, -1, 4.71238911151886},
      {1, 1, pi / 4},  // the arctangent alone
      // The other quadrants add the single Pi, so they sit (Pi - pi) away
      // from the true angle.
      {-1, 1, std::atan(-1.0) + double(Pi)},  // 3/4 pi + (Pi - pi)
      {-1, -1, std::atan(1.0) + double(Pi)},  // 5/4 pi + (Pi - pi)
      {1, -1, std::atan(-1.0) + TwoPi},       // 2 Pi - pi/4 = 5.497787...
      {2, 2e-20, 1e-20},                      // a tiny positive angle stays tiny
      {1, -1e-20, TwoPi},                     // a tiny negative angle is absorbed: 2 Pi
      {-4, tiny, 0},                          // y / x underflows to 0: no quadrant
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
    EXPECT_EQ(PolarAngle(c.x, c.y), c.expected);
  }
  EXPECT_NEAR(PolarAngle(-1, 1) - 0.75 * pi, double(Pi) - pi, 1e-15);
  EXPECT_NE(PolarAngle(-1, 1), 0.75 * pi);
  EXPECT_NEAR(PolarAngle(1, -1), 5.497787, 1e-6);
}

TEST(WrapAngle, ReducesIntoOneTurn) {
  struct Case {
    double a, expected;
  };
  const Case cases[] = {
      {0, 0},
      {3, 3},
      {std::nextafter(TwoPi, 0.0), std::nextafter(TwoPi, 0.0)},
      {-0.015, TwoPi - 0.015},
      {TwoPi, 0},
      {7, 7 - TwoPi},
      {-7, -7 + 2 * TwoPi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    EXPECT_EQ(WrapAngle(c.a), c.expected);
  }
  EXPECT_NEAR(WrapAngle(7), 0.7168, 1e-4);
  EXPECT_NEAR(WrapAngle(-7), 5.5663, 1e-4);
}

// The elevation bounds of the player's gun: -Pi/20 and 0.499 Pi.
constexpr double GunLow = -0.15707963705062866;
constexpr double GunHigh = 1.567654777765274;

TEST(LimitAngle, ClampsIntoValidBounds) {
  struct Case {
    double value, low, high, expected;
  };
  const Case cases[] = {
      {2, GunLow, GunHigh, GunHigh},
      {-1, GunLow, GunHigh, GunLow},
      {0.3, GunLow, GunHigh, 0.3},
      {GunLow, GunLow, GunHigh, GunLow},
      {GunHigh, GunLow, GunHigh, GunHigh},
      {0.7, 0.25, 0.25, 0.25},  // low = high is an ordered pair
      {2, 0, pi / 2, pi / 2},   // the double pi/2 lies below the single Pi/2
      {-2, -pi / 2, 0, -pi / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " in [" << c.low << ", " << c.high << "]");
    EXPECT_EQ(LimitAngle(c.value, c.low, c.high), c.expected);
  }
}

TEST(LimitAngle, InvalidBoundsGiveNone) {
  struct Case {
    double value, low, high;
  };
  const Case cases[] = {
      {0.3, 0.5, 0.4},                // high < low
      {0.3, -1.5707963705062866, 1},  // low on -Pi/2
      {0.3, 0, 1.5707963705062866},   // high on Pi/2
      {-5, -3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " in [" << c.low << ", " << c.high << "]");
    EXPECT_EQ(LimitAngle(c.value, c.low, c.high), std::nullopt);
  }
  // What the caller then shows.
  EXPECT_EQ(LimitAngleMessage, "process:LimitAngle has an incorrect input. Please check.");
}

// ---- Terrain height --------------------------------------------------------

class GroundHeightTest : public ::testing::Test {
 protected:
  // Irregular heights near 10, so a wrong index or weight shows.
  void SetUp() override {
    for (int j = 0; j < HeightGrid::Size; ++j) {
      for (int i = 0; i < HeightGrid::Size; ++i) {
        grid(i, j) = 9.9f + float((i * 37 + j * 91) % 101) * 0.002f;
      }
    }
  }
  float Mean(float a, float b) { return static_cast<float>((double(a) + b) / 2); }
  HeightGrid grid;
};

TEST_F(GroundHeightTest, GridPointsEdgesAndCentres) {
  EXPECT_EQ(GroundHeight(grid, 5, 7), grid(5, 7));
  EXPECT_EQ(GroundHeight(grid, 0, 0), grid(0, 0));
  EXPECT_EQ(GroundHeight(grid, 5.5f, 7), Mean(grid(5, 7), grid(6, 7)));
  EXPECT_EQ(GroundHeight(grid, 5, 7.5f), Mean(grid(5, 7), grid(5, 8)));
  EXPECT_EQ(GroundHeight(grid, 5.5f, 7.5f),
            static_cast<float>((double(grid(5, 7)) + grid(6, 7) + grid(5, 8) + grid(6, 8)) / 4));
  // i runs along X: swapping the axes gives another cell.
  EXPECT_EQ(GroundHeight(grid, 7, 5), grid(7, 5));
  EXPECT_NE(grid(7, 5), grid(5, 7));
}

TEST_F(GroundHeightTest, UpperLimitReadsRowAndColumn99WithWeightZero) {
  for (int k = 0; k < HeightGrid::Size; ++k) grid(99, k) = grid(k, 99) = 1e30f;
  EXPECT_EQ(GroundHeight(grid, 98, 98), grid(98, 98));
  EXPECT_EQ(GroundHeight(grid, 98, 0), grid(98, 0));
}

TEST_F(GroundHeightTest, FlatGridIsFlatEverywhere) {
  grid.Heights.fill(10);
  for (float x = 0; x <= 98; x += 0.73f) {
    for (float y = 0; y <= 98; y += 0.61f) {
      ASSERT_EQ(GroundHeight(grid, x, y), 10.0f) << x << ", " << y;
    }
  }
  EXPECT_EQ(GroundHeight(grid, 98, 98), 10.0f);
}

TEST_F(GroundHeightTest, PlaneIsReproducedToSinglePrecision) {
  const double a = 9.95, b = 0.001, c = -0.0007;
  for (int j = 0; j < HeightGrid::Size; ++j) {
    for (int i = 0; i < HeightGrid::Size; ++i) grid(i, j) = static_cast<float>(a + b * i + c * j);
  }
  const float points[][2] = {{12.25f, 40.75f}, {0.1f, 97.9f},  {97.9f, 0.1f},
                             {50.5f, 50.5f},   {33.3f, 66.6f}, {98, 98}};
  for (const auto& p : points) {
    EXPECT_FLOAT_EQ(GroundHeight(grid, p[0], p[1]), float(a + b * p[0] + c * p[1]))
        << p[0] << ", " << p[1];
  }
}

// ---- Map clamps ------------------------------------------------------------

Tank TankAt(float x, float y, float z) {
  Tank t;
  t.X = x;
  t.Y = y;
  t.Z = z;
  return t;
}

TEST(ClampToMap, TanksAndShells) {
  struct Case {
    float x, y;
    int16_t maxX, maxY;
    float expectedX, expectedY;
    Flag inside;
  };
  const Case cases[] = {
      {50, 50, 98, 98, 50, 50, TrueFlag},
      {-0.5f, 50, 98, 98, 0, 50, FalseFlag},
      {98.3f, 99, 98, 98, 98, 98, FalseFlag},
      {0, 98, 98, 98, 0, 98, TrueFlag},  // on the bounds is inside
      {98, 0, 98, 98, 98, 0, TrueFlag},
      {120, -3, 98, 98, 98, 0, FalseFlag},
      {50, -1, 98, 98, 50, 0, FalseFlag},  // Y alone
      {50, 98.00001f, 98, 98, 50, 98, FalseFlag},
      {-1, 120, 98, 98, 0, 98, FalseFlag},  // both axes
      {60, 60, 98, 50, 60, 50, FalseFlag},  // each axis has its own bound
      {60, 40, 50, 98, 50, 40, FalseFlag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "(" << c.x << ", " << c.y << ") in " << c.maxX << " x " << c.maxY);
    Tank tank = TankAt(c.x, c.y, 7);
    tank.Health = 700;
    tank.Heading = 1;
    tank.Reload = {{1, 2, 3}};
    Tank expectedTank = tank;
    expectedTank.X = c.expectedX;
    expectedTank.Y = c.expectedY;
    EXPECT_EQ(ClampTankToMap(tank, c.maxX, c.maxY), c.inside);
    EXPECT_EQ(tank, expectedTank);  // Z and the rest untouched

    Shell shell;
    shell.Weapon = 2;
    shell.Velocity = {1, 2, 3};
    shell.Mass = 10.6f;
    shell.Position = {c.x, c.y, 7};
    Shell expectedShell = shell;
    expectedShell.Position = {c.expectedX, c.expectedY, 7};
    EXPECT_EQ(ClampShellToMap(shell, c.maxX, c.maxY), c.inside);
    EXPECT_EQ(shell, expectedShell);
  }
}

// ---- Blast damage ----------------------------------------------------------

TEST(BlastDamage, FallsLinearlyToZeroAtTheRadius) {
  const float r1 = 1.1f, r3 = 2.2f;  // weapons 1 and 3
  struct Case {
    const char* what;
    float radius, maxDamage, x, y, z;
    Tank tank;
    float expected;
  };
  const Tank at = TankAt(10, 20, 10.05f);
  const Tank origin = {};
  const Case cases[] = {
      {"at the tank", 2.5f, 200, 10, 20, 10.05f, at, 200},
      {"1.25 away", 2.5f, 200, 11.25f, 20, 10.05f, at, 100},
      {"1.25 away in y", 2.5f, 200, 10, 18.75f, 10.05f, at, 100},
      {"on the radius", 2.5f, 200, 12.5f, 20, 10.05f, at, 0},
      {"beyond the radius", 2.5f, 200, 30, 20, 10.05f, at, 0},
      {"single 1.1 in x", r1, 500, 1.1f, 0, 0, origin, 0},
      {"single 1.1 in y", r1, 500, 0, -1.1f, 0, origin, 0},
      {"single 1.1 in z", r1, 500, 0, 0, 1.1f, origin, 0},
      {"weapon 3, 2 above", r3, 180, 10, 20, 12, TankAt(10, 20, 10),
       static_cast<float>(180 * (1 - 2.0 / double(r3)))},
      // The differences are singles: 1 - 1e-9 rounds to 1, on the radius.
      {"single differences", 1, 100, 1, 0, 0, TankAt(1e-9f, 0, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BlastDamage(c.radius, c.maxDamage, c.x, c.y, c.z, c.tank), c.expected);
  }
  EXPECT_GT(BlastDamage(r1, 500, std::nextafter(1.1f, 0.0f), 0, 0, origin), 0);  // just inside
  EXPECT_NEAR(BlastDamage(r3, 180, 10, 20, 12, TankAt(10, 20, 10)), 16.3636, 1e-4);
}

// ---- Rounding --------------------------------------------------------------

TEST(MathRounding, Nearest16HalvesToEven) {
  struct Case {
    double value;
    int16_t expected;
  };
  const Case cases[] = {{0.5, 0},       {1.5, 2},        {2.5, 2},       {-0.5, 0},
                        {-1.5, -2},     {-2.5, -2},      {1000.4, 1000}, {999.6, 1000},
                        {32767, 32767}, {-32768, -32768}};
  for (const Case& c : cases) EXPECT_EQ(Nearest16(c.value), c.expected) << c.value;
}

TEST(MathRounding, RoundDecimalsHalvesToEven) {
  struct Case {
    double value;
    int decimals;
    double expected;
  };
  const Case cases[] = {{2.5, 0, 2},           {3.5, 0, 4},        {0.125, 2, 0.12},
                        {0.375, 2, 0.38},      {-0.125, 2, -0.12}, {1.234567, 3, 1.235},
                        {16.363636, 2, 16.36}, {7, 3, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(RoundDecimals(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
  }
}

}  // namespace
}  // namespace kestrune
