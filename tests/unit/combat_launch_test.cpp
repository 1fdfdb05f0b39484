// SPDX-License-Identifier: MIT
// Launches: the player's shells from the gun, the enemy's aimed shots and
// when the enemy first fires. Expected values follow the launch formulas in
// double precision, each stored once as a single.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "combat_fixture.h"
#include "weapons/weapons.h"

namespace kestrune::fakes {
namespace {

// Per weapon 1..3: the figures the launches must use.
constexpr float Speed[] = {0, 2.405f, 3.625f, 2.185f};
// Weapon 1 starts its shell 0.02 ahead of the tank along the turret's yaw; weapons 2 and 3 start
// straight above the tank's centre.
constexpr float MuzzleOffset[] = {0, 0.02f, 0, 0};
// Added to the tank's Z in double before the start point is rounded to a single.
constexpr float HeightOffset[] = {0, 0.008f, 0.01f, 0.009f};
// The value Reload(w) must hold right after a launch. It is 80 for weapon 1, which is why the
// out-of-reach test expects 80 once the enemy fires.
constexpr int16_t ReloadTicks[] = {0, 80, 100, 180};

// Speed along (yaw, pitch) plus a horizontal drive along heading.
Vector LaunchVelocity(int w, float yaw, float pitch, double drive, float heading) {
  // Every component is summed in double and rounded once to a single. For example, weapon 2 with
  // yaw, pitch and drive all zero gives exactly (3.625, 0, 0).
  const double s = Speed[w];
  return {static_cast<float>(s * std::cos(double(yaw)) * std::cos(double(pitch)) +
                             drive * std::cos(double(heading))),
          static_cast<float>(s * std::sin(double(yaw)) * std::cos(double(pitch)) +
                             drive * std::sin(double(heading))),
          static_cast<float>(s * std::sin(double(pitch)))};
}

// For weapon 1 at yaw a quarter turn from (50, 50, 10.05), this gives Y 50.02. X stays only near
// 50, because the cosine of the single-precision quarter turn is tiny but not zero.
Vector Muzzle(int w, const Tank& tank, float yaw) {
  return {static_cast<float>(tank.X + double(MuzzleOffset[w]) * std::cos(double(yaw))),
          static_cast<float>(tank.Y + double(MuzzleOffset[w]) * std::sin(double(yaw))),
          static_cast<float>(double(tank.Z) + double(HeightOffset[w]))};
}

// A launch must set the active flag and the reload counter, put all three trail points on the
// start, and replace the velocity.
void ExpectLaunched(const Arena& a, int side, int w, const Vector& at, const Vector& velocity) {
  const Shell& shell = a.s.ShellOf(side, w);
  EXPECT_EQ(a.s.ShellActive(side, w), TrueFlag);
  EXPECT_EQ(a.s.TankOf(side).Reload(w), ReloadTicks[w]);
  EXPECT_EQ(shell.Position, at);
  // Each trail slot is checked, so a leftover point such as the {4, 5, 6} planted in the table
  // test would fail here.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(shell.Trail(i), at);
  EXPECT_EQ(shell.Velocity, velocity);
  EXPECT_EQ(shell.Weapon, w);  // set at start-up, left alone
}

// ---- The player's launch -----------------------------------------------------

TEST(PlayerFire, FromTheGunWithTheTanksMotion) {
  const float quarter = static_cast<float>(HalfPi);
  struct Row {
    const char* Name;
    int Weapon;
    float Yaw, Heading, Pitch;
    Flag Up, Down;
    // Tolerance 0 demands LaunchVelocity hit the headline figures exactly. These figures
    // cross-check the helper against hand-worked numbers.
    double VX, VY, Tolerance;  // the headline figures
  };
  // Up drives 0.9*0.8 = 0.72 along the heading, so weapon 1 gives 2.405 + 0.72 = 3.125. Down
  // drives -0.288, giving 2.117. With both held, Up wins.
  const Row rows[] = {
      {"at rest", 2, 0, 0, 0, FalseFlag, FalseFlag, 3.625, 0, 0},
      {"at rest, turned a quarter", 1, quarter, quarter, 0.3f, FalseFlag, FalseFlag, 0,
       2.405 * std::cos(0.3), 1e-6},
      {"Up", 1, 0, 0, 0, TrueFlag, FalseFlag, 3.125, 0, 0},
      {"Down", 1, 0, 0, 0, FalseFlag, TrueFlag, 2.117, 0, 1e-6},
      {"Up and Down", 1, 0, 0, 0, TrueFlag, TrueFlag, 3.125, 0, 0},
      {"drive along the hull, aim across", 1, quarter, 0, 0, TrueFlag, FalseFlag, 0.72, 2.405,
       1e-6},
      {"weapon 3 climbing", 3, 1.0f, 1.0f, 0.7f, FalseFlag, FalseFlag,
       2.185 * std::cos(1.0) * std::cos(0.7), 2.185 * std::sin(1.0) * std::cos(0.7), 1e-6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // A fresh arena per row, so no reload counter or shell carries over between rows.
    Arena a;
    a.Place(a.s.PlayerTank, 50, 50, 10.05f);
    a.s.PlayerTank.TurretHeading = row.Yaw;
    a.s.PlayerTank.Heading = row.Heading;
    a.s.PlayerTank.TurretPitch = row.Pitch;
    a.s.UpHeld = row.Up;
    a.s.DownHeld = row.Down;
    // A shell of that weapon still in flight is simply restarted.
    a.Fly(PlayerSide, row.Weapon, {7, 8, 9}, {1, 2, 3});
    a.s.PlayerShells(row.Weapon).Trail(3) = {4, 5, 6};

    a.PlayerFire(row.Weapon);

    // The products are formed from the single 0.8f, matching the launch's single-precision
    // constants before the widening to double.
    const double drive = row.Up != FalseFlag     ? 0.9 * double(0.8f)
                         : row.Down != FalseFlag ? 0.9 * double(-(0.8f * 0.4f))
                                                 : 0;
    const Vector v = LaunchVelocity(row.Weapon, row.Yaw, row.Pitch, drive, row.Heading);
    ExpectLaunched(a, PlayerSide, row.Weapon, Muzzle(row.Weapon, a.s.PlayerTank, row.Yaw), v);
    EXPECT_NEAR(v.X, row.VX, row.Tolerance);
    EXPECT_NEAR(v.Y, row.VY, row.Tolerance);
  }
}

// All three weapons are fired one after another from one tank, so each must keep its own counter
// and start point.
TEST(PlayerFire, StartPointsAndCounters) {
  Arena a;
  a.Place(a.s.PlayerTank, 50, 50, 10.05f);
  a.s.PlayerTank.TurretHeading = a.s.PlayerTank.Heading = static_cast<float>(HalfPi);
  a.s.PlayerTank.TurretPitch = 0;
  for (int w = 1; w <= 3; ++w) a.PlayerFire(w);
  // Weapon 2 has no muzzle offset, so X and Y stay 50 and only Z rises by 0.01.
  EXPECT_EQ(a.s.PlayerShells(2).Position, (Vector{50, 50, static_cast<float>(10.05f + 0.01)}));
  const Vector w1 = a.s.PlayerShells(1).Position;
  EXPECT_NEAR(w1.X, 50, 1e-6);
  // The sine of the single-precision quarter turn is close enough to 1 that 50 + 0.02 rounds to
  // the single 50.02f.
  EXPECT_EQ(w1.Y, 50.02f);  // 0.02 further along +Y
  EXPECT_EQ(w1.Z, static_cast<float>(10.05f + 0.008));
  EXPECT_EQ(a.s.PlayerTank.Reload, (OneBased<int16_t, 3>{{80, 100, 180}}));
}

// ---- The enemy's aimed launch ------------------------------------------------

TEST(EnemyFire, AimsByTheFlatGroundRangeFormula) {
  // Forty apart along -x: weapon 1 solves for 38, sin(2 theta) = 0.64384.
  {
    Arena a;
    a.Place(a.s.PlayerTank, 55, 95, 10);
    a.EnemyFire(1);
    // s = 38*0.098/2.405² = 0.64384; half its arcsine is 0.34975.
    EXPECT_NEAR(a.s.EnemyTank.TurretPitch, 0.34975, 1e-5);
  }

  // The distance each weapon solves for: 40 becomes 38, 35 and 50.
  const double rangeOffset[] = {0, -2, -5, +10};
  const double aimError[] = {0, 0.05f, 0.05f, 0.1f};
  for (int w = 1; w <= 3; ++w) {
    // Both draws of the pair take the same value, once centred and once at the low end.
    for (const float draw : {0.5f, 0.0f}) {
      SCOPED_TRACE(::testing::Message() << "weapon " << w << " draws " << draw);
      Arena a({draw, draw});
      a.Place(a.s.PlayerTank, 55, 95, 10);
      a.EnemyFire(w);

      // For weapon 3 this is 50*0.098*0.15/2.185² ≈ 0.154. The extra 0.15 lets weapons 2 and 3
      // reach much farther.
      double s = (40 + rangeOffset[w]) * double(0.098f);
      if (w != 1) s *= double(0.15f);
      s = s / double(Speed[w]) / double(Speed[w]);
      // atan(s/√(1−s²)) is arcsin(s). Halving it picks the lower of the two angles that land at
      // that range.
      const float theta = static_cast<float>(std::atan(s / std::sqrt(1 - s * s)) / 2);
      // A draw of 0.5 is no error at all, a draw of 0 the whole half-width below.
      const float pitch = draw == 0.5f ? theta : static_cast<float>(theta - aimError[w]);
      // The player lies along −x from the enemy, so an unspoiled yaw is exactly Pi.
      const float yaw = draw == 0.5f ? Pi : static_cast<float>(double(Pi) - aimError[w]);
      const Tank& enemy = a.s.EnemyTank;
      EXPECT_EQ(enemy.TurretPitch, pitch);
      EXPECT_EQ(enemy.TurretHeading, yaw);
      // An aimed shot takes exactly two draws from the generator.
      EXPECT_EQ(a.random.Draws, 2u);
      ExpectLaunched(a, EnemySide, w, Muzzle(w, enemy, yaw), LaunchVelocity(w, yaw, pitch, 0, 0));
      EXPECT_EQ(enemy.X, 95);  // the enemy never moves
      EXPECT_EQ(enemy.Heading, static_cast<float>(5 * double(Pi) / 4));
    }
  }
}

// At 70 apart, s = 68*0.098/2.405² ≈ 1.15, beyond any arcsine, so no shot is possible.
TEST(EnemyFire, OutOfReachChangesNothingAndRetriesEveryFrame) {
  Arena a;
  a.Place(a.s.PlayerTank, 25, 95, 10);  // 70 apart: beyond weapon 1
  const Form1State before = a.s;
  a.EnemyFire(1);
  EXPECT_TRUE(a.s == before);
  EXPECT_EQ(a.random.Draws, 0u);

  // With the counter at zero the frame attempts weapon 1 every tick. The counter staying zero
  // shows a failed attempt neither reloads nor draws.
  a.s.EnemyTank.Reload(1) = 0;
  for (int frame = 1; frame <= 3; ++frame) a.sim.TimerMain_Timer();
  EXPECT_EQ(a.s.EnemyTank.Reload(1), 0);
  EXPECT_EQ(a.s.ShellActive(EnemySide, 1), FalseFlag);
  EXPECT_EQ(a.random.Draws, 0u);

  // At 35 apart, s ≈ 0.56, so the very next frame launches.
  a.Place(a.s.PlayerTank, 60, 95, 10);  // within reach: fires in this very frame
  a.sim.TimerMain_Timer();
  EXPECT_EQ(a.s.ShellActive(EnemySide, 1), TrueFlag);
  EXPECT_EQ(a.s.EnemyTank.Reload(1), 80);
  EXPECT_EQ(a.random.Draws, 2u);
}

// The range offset of −2 makes s negative: −1*0.098/2.405² ≈ −0.017, half its arcsine ≈ −0.0085,
// inside (−0.01, 0).
TEST(EnemyFire, OneApartFiresSlightlyDownwards) {
  Arena a;
  a.Place(a.s.PlayerTank, 94, 95, 10);
  a.EnemyFire(1);
  EXPECT_EQ(a.s.ShellActive(EnemySide, 1), TrueFlag);
  EXPECT_LT(a.s.EnemyTank.TurretPitch, 0);
  EXPECT_GT(a.s.EnemyTank.TurretPitch, -0.01f);
  EXPECT_LT(a.s.EnemyShells(1).Velocity.Z, 0);
}

// Even the longest diagonal, about 139, gives s ≈ 0.15 for weapon 2 and 0.46 for weapon 3, both
// below 1, so both always fire with a pitch under 0.8.
TEST(EnemyFire, Weapons2And3ReachAcrossTheWholeMap) {
  // The heading with draws of 0.5, no aim error: PolarAngle of the way to the player.
  const float thirdQuadrant = static_cast<float>(5 * double(Pi) / 4);
  struct Row {
    float EnemyX, EnemyY, PlayerX, PlayerY;
    float Heading;
  };
  // The fourth row aims along (+98, −98), which gives the angle 2π − π/4.
  const Row rows[] = {
      {95, 95, 5, 5, thirdQuadrant},
      {95, 95, 0, 0, thirdQuadrant},
      {98, 98, 0, 0, thirdQuadrant},
      {0, 98, 98, 0, static_cast<float>(TwoPi - std::atan(1.0))},
      // Single differences would give 3.9132766723632812.
      {95, 95, 10, 12.3f, static_cast<float>(3.9132769107818604)},
  };
  for (const Row& row : rows) {
    for (int w = 2; w <= 3; ++w) {
      SCOPED_TRACE(::testing::Message()
                   << "weapon " << w << " from " << row.EnemyX << "," << row.EnemyY << " at "
                   << row.PlayerX << "," << row.PlayerY);
      Arena a;
      a.Place(a.s.EnemyTank, row.EnemyX, row.EnemyY, 10);
      a.Place(a.s.PlayerTank, row.PlayerX, row.PlayerY, 10);
      a.EnemyFire(w);
      EXPECT_EQ(a.s.ShellActive(EnemySide, w), TrueFlag);
      EXPECT_GT(a.s.EnemyTank.TurretPitch, 0);
      EXPECT_LT(a.s.EnemyTank.TurretPitch, 0.8f);
      EXPECT_EQ(a.s.EnemyTank.TurretHeading, row.Heading);
    }
  }
}

TEST(EnemyFire, FirstShotsInFrames81_101_181) {
  Arena a;
  a.Place(a.s.PlayerTank, 60, 60, 10);  // every weapon in reach
  int firstShot[4] = {0, 0, 0, 0};
  int firstDraw = 0;
  for (int frame = 1; frame <= 181; ++frame) {
    a.sim.TimerMain_Timer();
    // The host log must stay empty for the whole run, so the game neither ends nor calls out in
    // these frames.
    ASSERT_TRUE(a.host.Log.empty());
    // The first draw coinciding with weapon 1's first shot shows nothing consumes random numbers
    // before the enemy fires.
    if (firstDraw == 0 && a.random.Draws > 0) firstDraw = frame;
    for (int w = 1; w <= 3; ++w) {
      if (firstShot[w] == 0 && a.s.ShellActive(EnemySide, w) == TrueFlag) firstShot[w] = frame;
    }
  }
  EXPECT_EQ(firstDraw, 81);
  EXPECT_EQ(firstShot[1], 81);
  EXPECT_EQ(firstShot[2], 101);
  EXPECT_EQ(firstShot[3], 181);
}

}  // namespace
}  // namespace kestrune::fakes
