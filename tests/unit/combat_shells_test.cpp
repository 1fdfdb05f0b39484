// SPDX-License-Identifier: MIT
// Shells in flight: one step, the ground impact, the map edges, the wind,
// the weapon-3 guidance, the blasts and air bursts, and where the enemy's
// shells differ from the player's. Flat ground of height 10 unless a test
// says otherwise; expected values are exact.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "math/world.h"

namespace kestrune::fakes {
namespace {

constexpr const char* SideName(int side) { return side == PlayerSide ? "player" : "enemy"; }

// ---- One step --------------------------------------------------------------

TEST(ShellFlight, OneStepOfWeapon1MovesShiftsDrawsThenFalls) {
  Arena a;
  Shell& shell = a.Fly(PlayerSide, 1, {50, 50, 12}, {1, 0, 0});
  a.sim.AdvanceShell(PlayerSide, 1);

  EXPECT_EQ(shell.Position, (Vector{51, 50, 12}));
  EXPECT_EQ(shell.Trail(1), (Vector{50, 50, 12}));
  EXPECT_EQ(shell.Velocity, (Vector{1, 0, -0.098f}));
  EXPECT_EQ(a.s.ShellActive(PlayerSide, 1), TrueFlag);  // 12 is above the ground

  // The body at the new position, then the three lines, oldest first; the
  // player's weapon 1 leaves blending alone.
  EXPECT_EQ(a.draw.Names(), (std::vector<std::string>{"DrawMarkerShell", "DrawTrailLine",
                                                      "DrawTrailLine", "DrawTrailLine"}));
  EXPECT_EQ(a.draw.Find<call::DrawMarkerShell>(),
            (std::vector<call::DrawMarkerShell>{{{255, 250, 60}}}));
  EXPECT_EQ(a.draw.Find<call::DrawTrailLine>(),
            (std::vector<call::DrawTrailLine>{{{250, 250, 60}, {250, 250, 60}, 0.2f},
                                              {{250, 250, 60}, {250, 250, 60}, 0.4f},
                                              {{250, 250, 60}, {255, 250, 60}, 0.6f}}));
}

// ---- Ground impact ---------------------------------------------------------

TEST(ShellImpact, ExplodesAtTheFirstProbeAtOrBelowTheGround) {
  Arena a;
  a.Fly(PlayerSide, 1, {50, 50, 10.5f}, {1, 0, -1});
  a.sim.AdvanceShell(PlayerSide, 1);

  EXPECT_EQ(a.s.SegmentStart, (Vector{50, 50, 10.5f}));
  EXPECT_EQ(a.s.SegmentEnd, (Vector{51, 50, 9.5f}));
  // t = 0.5, the eleventh probe: t = 0.45 is still at 10.05.
  EXPECT_EQ(a.s.ProbePoint, (Vector{50.5f, 50, 10}));
  EXPECT_EQ(a.s.ShellActive(PlayerSide, 1), FalseFlag);
  EXPECT_EQ(a.draw.Find<call::DrawFireball>(),
            (std::vector<call::DrawFireball>{{{252.5f, 250, 50}, 5.5}}));
  EXPECT_EQ(a.s.PlayerTank.Health, 1000);  // both tanks far away
  EXPECT_EQ(a.s.EnemyTank.Health, 1000);
}

TEST(ShellImpact, GroundMetOnlyInTheLastTwentiethOfTheStep) {
  // From 11 down by 1.02: the probe at t = 0.95 is at 10.031, above the
  // ground; only the unprobed end point (9.98) is below it.
  for (int w = 1; w <= 3; ++w) {
    SCOPED_TRACE(w);
    Arena a;
    Shell& shell = a.Fly(PlayerSide, w, {50, 50, 11}, {1, 0, -1.02f});
    a.sim.AdvanceShell(PlayerSide, w);
    const Vector below = shell.Position;
    ASSERT_LT(below.Z, 10);
    EXPECT_EQ(a.draw.Count<call::DrawFireball>(), 0u);
    EXPECT_EQ(a.s.PlayerTank.Health, 1000);
    EXPECT_EQ(a.s.EnemyTank.Health, 1000);
    if (w != 1) {
      // Lost without a blast.
      EXPECT_EQ(a.s.ShellActive(PlayerSide, w), FalseFlag);
      continue;
    }
    // Weapon 1 flies on under the surface and blows up on the next tick at
    // the point where it was, the new Trail(1).
    EXPECT_EQ(a.s.ShellActive(PlayerSide, 1), TrueFlag);
    a.draw.Clear();
    a.sim.AdvanceShell(PlayerSide, 1);
    EXPECT_EQ(shell.Trail(1), below);
    EXPECT_EQ(a.s.ProbePoint, below);
    EXPECT_EQ(a.s.ShellActive(PlayerSide, 1), FalseFlag);
    EXPECT_EQ(a.draw.Find<call::DrawFireball>(),
              (std::vector<call::DrawFireball>{{Drawn(below), 5.5}}));
  }
}

TEST(ShellImpact, MapEdges) {
  // The shell rises by 0.5 and stays over its x and y; the bounds are inside.
  // Out of the map it is removed before any ground test, even below ground.
  struct Row {
    float X, Y, Z;
    bool Inside;
  };
  const Row rows[] = {
      {0, 50, 12, true},       {98, 50, 12, true},      {50, 0, 12, true},
      {50, 98, 12, true},      {98, 98, 12, true},      {98.01f, 50, 12, false},
      {50, 98.01f, 12, false}, {-0.01f, 50, 12, false}, {98.01f, 98.01f, 5, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.X << ", " << row.Y << ", " << row.Z);
    Arena a;
    Shell& shell = a.Fly(PlayerSide, 1, {row.X, row.Y, row.Z}, {0, 0, 0.5f});
    a.sim.AdvanceShell(PlayerSide, 1);
    if (row.Inside) {
      EXPECT_EQ(a.s.ShellActive(PlayerSide, 1), TrueFlag);
      EXPECT_EQ(shell.Position, (Vector{row.X, row.Y, row.Z + 0.5f}));
    } else {
      EXPECT_EQ(a.s.ShellActive(PlayerSide, 1), FalseFlag);
      EXPECT_EQ(shell.Position, (Vector{}));
      EXPECT_EQ(shell.Velocity, (Vector{}));
      EXPECT_EQ(a.draw.Count<call::DrawFireball>(), 0u);
      EXPECT_EQ(a.s.PlayerTank.Health, 1000);
    }
  }
}

// ---- Wind ------------------------------------------------------------------

TEST(Wind, PushPerWeapon) {
  // Single-precision quotients and products, as the shells apply them.
  const float x1 = 0.04f / 31.0f;
  const float y1 = -0.02f / 31.0f;
  const float x2 = 0.04f / 10.6f * 0.15f;
  const float y2 = -0.02f / 10.6f * 0.15f;
  struct Row {
    int Weapon;
    float Dx, Dy;
  };
  const Row rows[] = {{1, x1, y1}, {2, x2, y2}, {3, 0, 0}};
  for (int side = PlayerSide; side <= EnemySide; ++side) {
    for (const Row& row : rows) {
      SCOPED_TRACE(::testing::Message() << SideName(side) << " weapon " << row.Weapon);
      Arena a;
      a.s.WindSpeedX = 0.04f;
      a.s.WindSpeedY = -0.02f;
      // High over the middle: more than 40 from either tank, so weapon 3 falls freely.
      Shell& shell = a.Fly(side, row.Weapon, {50, 50, 50}, {0.5f, 0.25f, 0});
      a.sim.AdvanceShell(side, row.Weapon);
      EXPECT_EQ(shell.Velocity.X, 0.5f + row.Dx);
      EXPECT_EQ(shell.Velocity.Y, 0.25f + row.Dy);
      EXPECT_EQ(shell.Velocity.Z, row.Weapon == 1 ? -0.098f : -0.0147f);
    }
  }
}

TEST(Wind, ChangeDrawsStrengthThenDirection) {
  const float rows[][2] = {{0, 0.3f}, {0.5f, 0.25f}, {0.75f, 0.6f}, {0.99999994f, 0.99999994f}};
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::Message() << r[0] << ", " << r[1]);
    Arena a({r[0], r[1], 0.9f});
    a.sim.TimerWind_Timer();
    EXPECT_EQ(a.random.Draws, 2u);
    const float speed = static_cast<float>(double(r[0]) * 0.04);
    const float face = static_cast<float>((double(r[1]) + r[1]) * double(Pi));
    EXPECT_EQ(a.s.WindSpeed, speed);
    EXPECT_EQ(a.s.WindFace, face);
    EXPECT_EQ(a.s.WindSpeedX, static_cast<float>(std::cos(double(face)) * speed));
    EXPECT_EQ(a.s.WindSpeedY, static_cast<float>(std::sin(double(face)) * speed));
    // Below 0.04, though the strongest wind rounds to the single 0.04f.
    EXPECT_LT(std::abs(double(a.s.WindSpeedX)), 0.04);
    EXPECT_LT(std::abs(double(a.s.WindSpeedY)), 0.04);
    if (r[0] == 0) {
      EXPECT_EQ(a.s.WindSpeedX, 0);  // calm whatever the direction
      EXPECT_EQ(a.s.WindSpeedY, 0);
    }
  }
  Arena a({0.5f, 0.25f});
  a.sim.TimerWind_Timer();
  EXPECT_EQ(a.s.WindSpeed, 0.02f);
  EXPECT_EQ(a.s.WindSpeedY, 0.02f);  // blowing towards +Y
  EXPECT_LT(std::abs(a.s.WindSpeedX), 1e-9f);
}

// ---- Weapon-3 guidance -----------------------------------------------------

TEST(Guidance, SteersFrom4OffItsOwnTankWithin40OfItsTarget) {
  // Both tanks and the shell (at rest) on the line y = 50, z = 12; the
  // thresholds are inclusive.
  struct Row {
    float Own, Shell, Target;  // x of each
    bool Steers;
  };
  const Row rows[] = {
      {50, 53.9f, 90, false},  // too close to its own tank
      {50, 54, 94, true},      // exactly 4 from its own, exactly 40 from the target
      {50, 54, 94.5f, false},  // target 40.5 away
      {50, 60, 70, true},
      // 40.00000046 from the target, though the single difference is 40.
      {98, 40.02f, 0.02f, false},
  };
  for (int side = PlayerSide; side <= EnemySide; ++side) {
    for (const Row& row : rows) {
      SCOPED_TRACE(::testing::Message()
                   << SideName(side) << " " << row.Own << " " << row.Shell << " " << row.Target);
      Arena a;
      const int other = side == PlayerSide ? EnemySide : PlayerSide;
      a.Place(a.s.TankOf(side), row.Own, 50, 12);
      a.Place(a.s.TankOf(other), row.Target, 50, 12);
      Shell& shell = a.Fly(side, 3, {row.Shell, 50, 12}, {0, 0, 0});
      a.sim.AdvanceShell(side, 3);
      const bool ahead = row.Target > row.Shell;
      EXPECT_EQ(shell.Velocity,
                row.Steers ? (Vector{ahead ? 2.185f : -2.185f, 0, 0}) : (Vector{0, 0, -0.0147f}));
      EXPECT_EQ(a.s.ShellActive(side, 3), TrueFlag);
      // The model heads for the target, not for its own tank on the other side.
      const auto arrows = a.draw.Find<call::DrawArrowShell>();
      ASSERT_EQ(arrows.size(), 1u);
      EXPECT_EQ(arrows[0].Model, ShellModel::RedArrow);
      EXPECT_EQ(arrows[0].YawDeg, ahead ? 0 : 180);
    }
  }
}

TEST(Guidance, HeadsForTheTargetsPresentPositionEveryTick) {
  Arena a;
  a.Place(a.s.PlayerTank, 40, 40, 10);
  a.Place(a.s.EnemyTank, 70, 60, 10.5f);
  Shell& shell = a.Fly(PlayerSide, 3, {50, 50, 14}, {0, 0, 0});
  const auto steered = [](const Vector& p, const Tank& t) {
    // The unit vector toward the tank (length rounded to single), times 2.185.
    const float dx = t.X - p.X, dy = t.Y - p.Y, dz = t.Z - p.Z;
    const double len =
        static_cast<float>(std::sqrt(double(dy) * dy + double(dx) * dx + double(dz) * dz));
    const auto part = [&](float d) {
      return static_cast<float>(double(2.185f) * static_cast<float>(d / len));
    };
    return Vector{part(dx), part(dy), part(dz)};
  };
  a.sim.AdvanceShell(PlayerSide, 3);
  EXPECT_EQ(shell.Velocity, steered(shell.Position, a.s.EnemyTank));
  EXPECT_NEAR(VectorLength(shell.Velocity), 2.185, 1e-6);

  a.Place(a.s.EnemyTank, 50, 80, 10);  // the target moved between ticks
  const Vector before = shell.Position;
  const Vector v = shell.Velocity;
  a.sim.AdvanceShell(PlayerSide, 3);
  EXPECT_EQ(shell.Position, (Vector{before.X + v.X, before.Y + v.Y, before.Z + v.Z}));
  EXPECT_EQ(shell.Velocity, steered(shell.Position, a.s.EnemyTank));
}

TEST(Guidance, ShellExactlyOnItsTargetKeepsItsVelocity) {
  // The direction to the target is the zero vector: the shell keeps the
  // velocity it has rather than turning into NaN. Raised, the tank is then
  // burst by proximity; on the ground the shell is lost in the ground test.
  const float tankHeights[] = {12, 10};
  for (const float z : tankHeights) {
    SCOPED_TRACE(z);
    Arena a;
    a.Place(a.s.EnemyTank, 95, 95, z);
    Shell& shell = a.Fly(PlayerSide, 3, {94.5f, 95, z + 0.5f}, {0.5f, 0, -0.5f});
    a.sim.TimerMain_Timer();
    EXPECT_EQ(shell.Position, (Vector{95, 95, z}));
    EXPECT_EQ(shell.Velocity, (Vector{0.5f, 0, -0.5f}));
    EXPECT_EQ(a.s.ShellActive(PlayerSide, 3), FalseFlag);
    if (z == 12) {
      EXPECT_EQ(a.s.EnemyTank.Health, 820);
      EXPECT_EQ(a.draw.Find<call::DrawFireball>(),
                (std::vector<call::DrawFireball>{{{475, 475, 60}, 11}}));
    } else {
      EXPECT_EQ(a.s.EnemyTank.Health, 1000);
      EXPECT_EQ(a.draw.Count<call::DrawFireball>(), 0u);
    }
  }
}

// ---- Blasts ----------------------------------------------------------------

TEST(Blasts, OwnTankWeightedBySide) {
  // Both tanks on the blast centre: full damage to everyone, except that the
  // enemy's own shells cost it only 0.2 of it.
  struct Row {
    int Side, Weapon;
    int16_t Player, Enemy;
  };
  const Row rows[] = {
      {PlayerSide, 1, 500, 500}, {EnemySide, 1, 500, 900},  {PlayerSide, 2, 800, 800},
      {EnemySide, 2, 800, 960},  {PlayerSide, 3, 820, 820}, {EnemySide, 3, 820, 964},
  };
  const float radius[] = {0, 1.1f, 2.5f, 2.2f};
  const float damage[] = {0, 500, 200, 180};
  const double fireball[] = {0, 5.5, 12.5, 11};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << SideName(row.Side) << " weapon " << row.Weapon);
    Arena a;
    a.Place(a.s.PlayerTank, 50, 50, 10);
    a.Place(a.s.EnemyTank, 50, 50, 10);
    a.s.ShellActive(row.Side, row.Weapon) = TrueFlag;
    a.sim.ExplodeAt({50, 50, 10}, radius[row.Weapon], damage[row.Weapon], row.Side, row.Weapon);
    EXPECT_EQ(a.s.PlayerTank.Health, row.Player);
    EXPECT_EQ(a.s.EnemyTank.Health, row.Enemy);
    EXPECT_EQ(a.s.ShellActive(row.Side, row.Weapon), FalseFlag);
    EXPECT_EQ(a.draw.Find<call::DrawFireball>(),
              (std::vector<call::DrawFireball>{{{250, 250, 50}, fireball[row.Weapon]}}));
  }
}

TEST(Blasts, HealthRoundsHalvesToEven) {
  // Weapon 2 at 1/32 and 3/32 off the tank: 197.5 and 192.5 damage exactly.
  struct Row {
    float Offset, Damage;
    int16_t Health;
  };
  const Row rows[] = {{0.03125f, 197.5f, 802}, {0.09375f, 192.5f, 808}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Offset);
    Arena a;
    a.Place(a.s.PlayerTank, 50, 50, 10);
    ASSERT_EQ(BlastDamage(2.5f, 200, 50 + row.Offset, 50, 10, a.s.PlayerTank), row.Damage);
    a.sim.ExplodeAt({50 + row.Offset, 50, 10}, 2.5f, 200, EnemySide, 2);
    EXPECT_EQ(a.s.PlayerTank.Health, row.Health);
  }
}

TEST(Blasts, SeveralInOneFrameInWeaponOrderEachWithItsFireball) {
  Arena a;
  a.Place(a.s.EnemyTank, 30.5f, 30, 10);
  a.Fly(PlayerSide, 1, {30, 30, 10.5f}, {1, 0, -1});  // lands on the enemy: 500
  a.Fly(PlayerSide, 2, {31, 30, 10.5f}, {1, 0, -1});  // lands 1 from it: 120
  a.Fly(PlayerSide, 3, {60, 60, 10.5f}, {1, 0, -1});  // lands far away
  a.sim.TimerMain_Timer();

  EXPECT_EQ(a.s.EnemyTank.Health, 380);
  EXPECT_EQ(a.s.PlayerTank.Health, 1000);
  EXPECT_EQ(a.draw.Find<call::DrawFireball>(),
            (std::vector<call::DrawFireball>{
                {{152.5f, 150, 50}, 5.5}, {{157.5f, 150, 50}, 12.5}, {{302.5f, 300, 50}, 11}}));
  // Each fireball right after its own shell's drawing.
  std::vector<std::string> shellsAndBlasts;
  for (const std::string& name : a.draw.Names()) {
    if (name == "DrawMarkerShell" || name == "DrawArrowShell" || name == "DrawFireball") {
      shellsAndBlasts.push_back(name);
    }
  }
  EXPECT_EQ(shellsAndBlasts,
            (std::vector<std::string>{"DrawMarkerShell", "DrawFireball", "DrawArrowShell",
                                      "DrawFireball", "DrawArrowShell", "DrawFireball"}));
  for (int w = 1; w <= 3; ++w) EXPECT_EQ(a.s.ShellActive(PlayerSide, w), FalseFlag);
}

// ---- The enemy's shells ----------------------------------------------------

TEST(EnemyShells, Weapon1BodyAndLinesAreBlended) {
  for (int side = PlayerSide; side <= EnemySide; ++side) {
    SCOPED_TRACE(SideName(side));
    Arena a;
    a.Fly(side, 1, {50, 50, 12}, {1, 0, 0});
    a.sim.AdvanceShell(side, 1);
    std::vector<std::string> expected{"DrawMarkerShell", "DrawTrailLine", "DrawTrailLine",
                                      "DrawTrailLine"};
    if (side == EnemySide) expected.insert(expected.begin(), "EnableBlend");
    EXPECT_EQ(a.draw.Names(), expected);
  }
}

TEST(EnemyShells, Weapon1StartsTheImpactSearch0Point3AboveTheGround) {
  // The step runs along +x from StartZ to EndZ over ground 10. The enemy's
  // weapon 1 searches when it ends at or below single(10 + 0.3), but still
  // needs a probe at or below the real ground to explode.
  const float trigger = static_cast<float>(10 + 0.3);
  struct Row {
    int Side;
    float StartZ, EndZ;
    bool Searches, Explodes;
  };
  const Row rows[] = {
      {EnemySide, 10.5f, 10.2f, true, false},
      {PlayerSide, 10.5f, 10.2f, false, false},
      {EnemySide, 10, 10.2f, true, true},  // the first probe is on the ground
      {PlayerSide, 10, 10.2f, false, false},
      {EnemySide, 10.5f, trigger, true, false},
      {EnemySide, 10.5f, std::nextafter(trigger, 11.0f), false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message()
                 << SideName(row.Side) << " " << row.StartZ << " -> " << row.EndZ);
    Arena a;
    const Vector unset{-1, -1, -1};
    a.s.SegmentEnd = unset;
    Shell& shell = a.Fly(row.Side, 1, {50, 50, row.StartZ}, {1, 0, row.EndZ - row.StartZ});
    a.sim.AdvanceShell(row.Side, 1);
    ASSERT_EQ(shell.Position.Z, row.EndZ);
    EXPECT_EQ(a.s.SegmentEnd != unset, row.Searches);
    EXPECT_EQ(a.s.ShellActive(row.Side, 1), row.Explodes ? FalseFlag : TrueFlag);
    // Exploding, it does so on the first probe, on the ground.
    const std::vector<call::DrawFireball> blast{{{250, 250, 50}, 5.5}};
    EXPECT_EQ(a.draw.Find<call::DrawFireball>(),
              row.Explodes ? blast : std::vector<call::DrawFireball>{});
  }
}

TEST(EnemyShells, SmokeTubesPerSideAndWeapon) {
  constexpr Rgba grey3{0.8f, 0.8f, 0.8f, 0.3f}, grey4{0.8f, 0.8f, 0.8f, 0.4f};
  constexpr Rgba pale4{0.9f, 0.8f, 0.8f, 0.4f};
  struct Tube {
    Rgba Start, End;
  };
  struct Smoke {
    bool Gradient;
    Tube Tubes[3];  // oldest segment first
  };
  const Smoke playerArrow{false, {{grey3, {}}, {pale4, {}}, {{0.9f, 0.8f, 0.7f, 0.6f}, {}}}};
  const Smoke enemyArrow{true,
                         {{grey3, grey4},
                          {pale4, {0.9f, 0.8f, 0.75f, 0.5f}},
                          {{0.9f, 0.8f, 0.6f, 0.5f}, {0.9f, 0.8f, 0.7f, 0.6f}}}};
  const Smoke homing{true,
                     {{grey3, grey4},
                      {pale4, {0.9f, 0.6f, 0.6f, 0.5f}},
                      {{0.9f, 0.6f, 0.6f, 0.5f}, {1, 0.4f, 0.4f, 0.7f}}}};
  struct Row {
    int Side, Weapon;
    const Smoke& Expected;
  };
  const Row rows[] = {{PlayerSide, 2, playerArrow},
                      {EnemySide, 2, enemyArrow},
                      {PlayerSide, 3, homing},
                      {EnemySide, 3, homing}};
  const float radii[4] = {0.24f, 0.32f, 0.32f, 0.2f};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << SideName(row.Side) << " weapon " << row.Weapon);
    Arena a;
    a.Fly(row.Side, row.Weapon, {50, 50, 40}, {3, 4, -1});
    a.sim.AdvanceShell(row.Side, row.Weapon);
    const auto tubes = a.draw.Find<call::DrawTrailTube>();
    ASSERT_EQ(tubes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const TrailTube& t = tubes[i].Tube;
      EXPECT_EQ(t.Gradient, row.Expected.Gradient);
      EXPECT_EQ(t.StartColour, row.Expected.Tubes[i].Start);
      if (row.Expected.Gradient) {
        EXPECT_EQ(t.EndColour, row.Expected.Tubes[i].End);
      }
      EXPECT_EQ(t.R0, radii[i]);
      EXPECT_EQ(t.R1, radii[i + 1]);
    }
    // The newest segment, (50, 50, 40) to (53, 54, 39): 25 drawing units
    // across, 5 down, heading atan(4/3).
    const TrailTube& last = tubes[2].Tube;
    EXPECT_EQ(last.Start, (Point3{250, 250, 200}));
    EXPECT_EQ(last.D, 25);
    EXPECT_EQ(last.H, -5);
    EXPECT_EQ(last.HPlusR1, static_cast<float>(-5 + double(0.2f)));
    EXPECT_EQ(last.HMinusR1, static_cast<float>(-5 - double(0.2f)));
    EXPECT_EQ(last.AngleDeg, static_cast<float>(std::atan(4.0 / 3.0) * 180 / double(Pi)));
    // Blending goes on after the arrow, before its smoke.
    const std::vector<std::string> names = a.draw.Names();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "DrawArrowShell");
    EXPECT_EQ(names[1], "EnableBlend");
  }
}

TEST(ShellDrawing, HeadingsAndTubeSizesTakeTheirDifferencesInDouble) {
  // A weapon-3 shell's step from (0.24, 0.26, 10.01) by (3, 4, 32). Its ends
  // lie more than a factor of two apart, so single differences would round
  // to exactly 3, 4 and 32 and draw the tube at 53.1301003 degrees, 25 long
  // and 160 up, and the arrow at 44.6797714 degrees toward the enemy.
  Arena a;
  a.Fly(PlayerSide, 3, {0.24f, 0.26f, 10.01f}, {3, 4, 32});
  a.sim.AdvanceShell(PlayerSide, 3);
  EXPECT_EQ(a.s.PlayerShells(3).Position, (Vector{3.24f, 4.26000023f, 42.0100021f}));
  const auto arrows = a.draw.Find<call::DrawArrowShell>();
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_EQ(arrows[0].YawDeg, 44.6797752f);
  const auto tubes = a.draw.Find<call::DrawTrailTube>();
  ASSERT_EQ(tubes.size(), 3u);
  const TrailTube& last = tubes[2].Tube;
  EXPECT_EQ(last.AngleDeg, 53.1301041f);
  EXPECT_EQ(last.D, 25.0000019f);
  EXPECT_EQ(last.H, 160.000015f);
}

// ---- Air bursts ------------------------------------------------------------

TEST(AirBurst, FuseBurstsInThe175thFrameOfFlight) {
  // Launched steeply from its own tank toward the other one: high in the
  // air, never within 40 of the target, so it neither steers nor lands.
  for (int side = PlayerSide; side <= EnemySide; ++side) {
    SCOPED_TRACE(SideName(side));
    Arena a;
    Tank& own = a.s.TankOf(side);
    const float toward = side == PlayerSide ? 0.26f : -0.26f;
    const Shell& shell = a.Fly(side, 3, {own.X, own.Y, own.Z + 0.009f}, {toward, toward, 2.15f});
    own.Reload(3) = 180;
    // (The enemy's first weapon-2 shell lands by the player meanwhile.)
    for (int frame = 1; frame <= 174; ++frame) a.sim.TimerMain_Timer();
    ASSERT_EQ(a.s.ShellActive(side, 3), TrueFlag);

    a.draw.Clear();
    a.sim.TimerMain_Timer();
    EXPECT_EQ(own.Reload(3), 5);
    EXPECT_EQ(a.s.ShellActive(side, 3), FalseFlag);
    EXPECT_GT(shell.Position.Z, 100);  // in the air
    EXPECT_EQ(a.draw.Find<call::DrawFireball>(),
              (std::vector<call::DrawFireball>{{Drawn(shell.Position), 11}}));
    const std::vector<std::string> names = a.draw.Names();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[names.size() - 2], "DrawFireball");  // just before the swap
    EXPECT_EQ(names.back(), "Present");
    EXPECT_EQ(a.s.EnemyTank.Health, 1000);
  }
}

TEST(AirBurst, ProximityToTheOpposingTankOnly) {
  // A shell at rest 0.5 above a tank's centre: 180 * (1 - 0.5 / 2.2) =
  // 139.09 to that tank. Reload 6 reaches the fuse in the same frame; the
  // shell still bursts once.
  struct Row {
    int Side;
    bool OverEnemy;
    int16_t Reload;
    Vector Tank, Shell;  // where the tank under the shell stands, and the shell
    int16_t Player, Enemy;
    bool Bursts;
  };
  const Vector enemyAt{95, 95, 10}, overEnemy{95, 95, 10.5f};
  const Vector playerAt{5, 5, 10}, overPlayer{5, 5, 10.5f};
  const Row rows[] = {
      {PlayerSide, true, 100, enemyAt, overEnemy, 1000, 861, true},
      {PlayerSide, true, 6, enemyAt, overEnemy, 1000, 861, true},
      {EnemySide, false, 100, playerAt, overPlayer, 861, 1000, true},
      {EnemySide, false, 6, playerAt, overPlayer, 861, 1000, true},
      {EnemySide, true, 100, enemyAt, overEnemy, 1000, 1000, false},  // over its own tank
      {PlayerSide, false, 100, playerAt, overPlayer, 1000, 1000, false},
      // (0.48, 0.64) off: 0.79999995 as a single, though single differences give 0.8.
      {EnemySide, false, 100, {0.44f, 0.372f, 10.5f}, {0.92f, 1.012f, 10.5f}, 885, 1000, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message()
                 << SideName(row.Side) << (row.OverEnemy ? " over enemy" : " over player")
                 << " reload " << row.Reload << " at " << row.Tank.X);
    Arena a;
    Tank& over = row.OverEnemy ? a.s.EnemyTank : a.s.PlayerTank;
    a.Place(over, row.Tank.X, row.Tank.Y, row.Tank.Z);
    a.s.TankOf(row.Side).Reload(3) = row.Reload;
    const Shell& shell = a.Fly(row.Side, 3, row.Shell, {0, 0, 0});
    a.sim.TimerMain_Timer();
    EXPECT_EQ(a.s.PlayerTank.Health, row.Player);
    EXPECT_EQ(a.s.EnemyTank.Health, row.Enemy);
    EXPECT_EQ(a.s.ShellActive(row.Side, 3), row.Bursts ? FalseFlag : TrueFlag);
    if (row.Bursts) {
      EXPECT_EQ(a.draw.Find<call::DrawFireball>(),
                (std::vector<call::DrawFireball>{{Drawn(shell.Position), 11}}));
    } else {
      EXPECT_EQ(a.draw.Count<call::DrawFireball>(), 0u);
    }
  }
}

}  // namespace
}  // namespace kestrune::fakes
