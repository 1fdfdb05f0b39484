// SPDX-License-Identifier: MIT
// The game state's first values, the generated terrain and start-up's
// state steps.

#include "game/state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fakes.h"
#include "game/random.h"
#include "game/state_hash.h"

namespace kestrune {
namespace {

// A new game on a seeded terrain.
class StateStartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    SeededUniform random(20240611);
    s.UpHeld = s.RightHeld = s.PageDownHeld = TrueFlag;  // leftovers that the start clears
    s.CameraMode = 3;
    s.ChaseView = FalseFlag;
    StartGame(s, random);
  }
  Form1State s;
};

TEST_F(StateStartUp, ControlsAreReset) {
  for (Flag held : {s.UpHeld, s.DownHeld, s.LeftHeld, s.RightHeld, s.PageUpHeld, s.PageDownHeld}) {
    EXPECT_EQ(held, 0);
  }
  EXPECT_EQ(s.CameraMode, 0);
  EXPECT_EQ(s.ChaseView, -1);
  EXPECT_EQ(s.GridShown, 0);
  EXPECT_EQ(s.WindSpeed, 0);
  EXPECT_EQ(s.WindSpeedX, 0);
  EXPECT_EQ(s.WindSpeedY, 0);
  EXPECT_EQ(s.WindFace, 0);
}

TEST_F(StateStartUp, TanksFaceEachOtherAcrossTheMap) {
  const Tank player{.Health = 1000,
                    .X = 5,
                    .Y = 5,
                    .Z = s.HeightMap(5, 5),
                    .Heading = 0.7853982f,
                    .TurretHeading = 0.7853982f,
                    .TurretPitch = 0.31415927f,
                    .Reload = {{0, 0, 0}}};
  const Tank enemy{.Health = 1000,
                   .X = 95,
                   .Y = 95,
                   .Z = s.HeightMap(95, 95),
                   .Heading = 3.926991f,
                   .TurretHeading = 3.926991f,
                   .TurretPitch = 0,
                   .Reload = {{80, 100, 180}}};
  EXPECT_EQ(s.PlayerTank, player);
  EXPECT_EQ(s.EnemyTank, enemy);
  EXPECT_NE(s.PlayerTank.Z, s.EnemyTank.Z);  // read from two different grid points
}

TEST_F(StateStartUp, ShellSlotsAreEmpty) {
  const float masses[] = {31.0f, 10.6f, 1.0e9f};
  for (int side = 1; side <= 2; ++side) {
    for (int w = 1; w <= 3; ++w) {
      SCOPED_TRACE(::testing::Message() << "side " << side << ", weapon " << w);
      EXPECT_EQ(s.ShellActive(side, w), 0);
      Shell expected;
      expected.Weapon = int16_t(w);
      expected.Mass = masses[w - 1];
      EXPECT_EQ(s.ShellOf(side, w), expected);  // velocity, position and trail all 0
    }
  }
}

TEST_F(StateStartUp, HeightsLieNearTen) {
  for (int j = 0; j < HeightGrid::Size; ++j) {
    for (int i = 0; i < HeightGrid::Size; ++i) {
      ASSERT_GE(s.HeightMap(i, j), 9.9f) << i << ", " << j;
      ASSERT_LE(s.HeightMap(i, j), 10.1f) << i << ", " << j;
    }
  }
}

TEST(StateCreateGeometry, HeightFromEachDraw) {
  // r * 0.1 * 2 + 10 - 0.1 with the single 0.1, rounded to single once. The
  // largest draw just below 1 rounds up to the single 10.1 on storing.
  struct Case {
    float r, expected;
  };
  const Case cases[] = {
      {0, 9.9f},
      {0.5f, 10},
      {0.25f, 9.95f},
      {0x1.fffffep-1f, 10.1f},
      {0x1.2p-21f, std::nextafter(9.9f, 10.0f)},  // 9.9f if rounded at each step
  };
  for (const Case& c : cases) {
    fakes::ScriptedUniform random({}, c.r);
    HeightGrid grid;
    CreateGeometry(grid, random);
    EXPECT_EQ(grid(0, 0), c.expected) << c.r;
    EXPECT_EQ(grid(99, 99), c.expected) << c.r;
  }
}

TEST(StateCreateGeometry, DrawsTenThousandNumbersIOuterJInner) {
  // Draw n is n / 16384: the heights grow with the draw number.
  std::vector<float> draws;
  for (int n = 0; n < 10000; ++n) draws.push_back(float(n) / 16384);
  fakes::ScriptedUniform random(draws, 0.999f);
  HeightGrid grid;
  CreateGeometry(grid, random);
  EXPECT_EQ(random.Draws, 10000u);
  EXPECT_EQ(grid(0, 0), 9.9f);
  float previous = 0;
  for (int i = 0; i < HeightGrid::Size; ++i) {
    for (int j = 0; j < HeightGrid::Size; ++j) {
      ASSERT_GT(grid(i, j), previous) << "draw " << 100 * i + j << " at (" << i << ", " << j << ")";
      previous = grid(i, j);
    }
  }
  EXPECT_LT(grid(0, 99), grid(1, 0));  // j inner: the second draw went to (0, 1)
}

TEST(StateCreateGeometry, SameSeedSameTerrain) {
  HeightGrid a, b, c;
  SeededUniform first(7), second(7), other(8);
  CreateGeometry(a, first);
  CreateGeometry(b, second);
  CreateGeometry(c, other);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

// The recordings' checkpoints tell two games apart by the state's hash, so
// a change to any one field, down to a single height or a trail's last
// point, must change it.
TEST(StateHash, EveryFieldChangesTheHash) {
  const struct {
    const char* Field;
    void (*Change)(Form1State&);
  } cases[] = {
      {"WindSpeed", [](Form1State& s) { s.WindSpeed = 1; }},
      {"WindSpeedX", [](Form1State& s) { s.WindSpeedX = 1; }},
      {"WindSpeedY", [](Form1State& s) { s.WindSpeedY = 1; }},
      {"WindFace", [](Form1State& s) { s.WindFace = 1; }},
      {"GridShown", [](Form1State& s) { s.GridShown = TrueFlag; }},
      {"ChaseView", [](Form1State& s) { s.ChaseView = FalseFlag; }},
      {"CameraMode", [](Form1State& s) { s.CameraMode = 2; }},
      {"ShellActive(2, 3)", [](Form1State& s) { s.ShellActive(2, 3) = TrueFlag; }},
      {"the first height", [](Form1State& s) { s.HeightMap(0, 0) = 10; }},
      {"the last height", [](Form1State& s) { s.HeightMap(99, 99) = 10; }},
      {"PlayerTank.Health", [](Form1State& s) { s.PlayerTank.Health = 999; }},
      {"PlayerTank.TurretPitch", [](Form1State& s) { s.PlayerTank.TurretPitch = 0.5f; }},
      {"EnemyTank.X", [](Form1State& s) { s.EnemyTank.X = 1; }},
      {"EnemyTank.Reload(3)", [](Form1State& s) { s.EnemyTank.Reload(3) = 1; }},
      {"PlayerShells(1).Weapon", [](Form1State& s) { s.PlayerShells(1).Weapon = 1; }},
      {"PlayerShells(2).Velocity", [](Form1State& s) { s.PlayerShells(2).Velocity.Y = 1; }},
      {"EnemyShells(3).Mass", [](Form1State& s) { s.EnemyShells(3).Mass = 1; }},
      {"EnemyShells(3).Position", [](Form1State& s) { s.EnemyShells(3).Position.X = 1; }},
      {"EnemyShells(3).Trail(3)", [](Form1State& s) { s.EnemyShells(3).Trail(3).Z = 1; }},
      {"SegmentEnd", [](Form1State& s) { s.SegmentEnd.X = 1; }},
      {"SegmentStart", [](Form1State& s) { s.SegmentStart.Y = 1; }},
      {"SegmentStep", [](Form1State& s) { s.SegmentStep.Z = 1; }},
      {"ProbePoint", [](Form1State& s) { s.ProbePoint.X = 1; }},
      {"UpHeld", [](Form1State& s) { s.UpHeld = TrueFlag; }},
      {"DownHeld", [](Form1State& s) { s.DownHeld = TrueFlag; }},
      {"LeftHeld", [](Form1State& s) { s.LeftHeld = TrueFlag; }},
      {"RightHeld", [](Form1State& s) { s.RightHeld = TrueFlag; }},
      {"PageUpHeld", [](Form1State& s) { s.PageUpHeld = TrueFlag; }},
      {"PageDownHeld", [](Form1State& s) { s.PageDownHeld = TrueFlag; }},
  };
  const uint64_t unchanged = HashOf(Form1State{});
  for (const auto& c : cases) {
    Form1State changed;
    c.Change(changed);
    EXPECT_NE(HashOf(changed), unchanged) << c.Field;
  }
}

}  // namespace
}  // namespace kestrune
