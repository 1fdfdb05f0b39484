// SPDX-License-Identifier: MIT
#include "game/state.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "math/exact_math.h"
#include "math/world.h"
#include "weapons/weapons.h"

namespace kestrune {

namespace {

// value / 2^bits rounded to the nearest whole number, ties to even;
// 0 < bits < 64.
uint64_t ShiftRoundingToEven(uint64_t value, int bits) {
  const uint64_t whole = value >> bits;
  const uint64_t rest = value & ((uint64_t{1} << bits) - 1);
  const uint64_t half = uint64_t{1} << (bits - 1);
  return whole + (rest > half || (rest == half && (whole & 1)) ? 1 : 0);
}

// r * 0.1f * 2 + 10 - 0.1f for r in [0, 1), evaluated left to right with a
// 64-bit significand (the x87's extended precision) and stored as single,
// in integer arithmetic. The product is exact (24 x 24 bits); the sum lies
// in [8, 16), where 64-bit significands are multiples of 2^-60, so it is
// 10 + p rounded to that grid (ties to even); taking 0.1f away is exact.
float FirstHeight(float r) {
  constexpr float Tenth = 0.1f;
  constexpr int Digits = std::numeric_limits<float>::digits;  // 24
  constexpr int GridBits = 60;    // 64-bit significands in [8, 16) step 2^-60
  constexpr int SingleBits = 20;  // 24-bit significands in [8, 16) step 2^-20
  // r = mr 2^(er - 24) and Tenth = mt 2^(et - 24), mr and mt of 24 bits.
  int er, et;
  const uint64_t mr = static_cast<uint64_t>(std::ldexp(std::frexp(r, &er), Digits));
  const uint64_t mt = static_cast<uint64_t>(std::ldexp(std::frexp(Tenth, &et), Digits));
  // p = r * Tenth * 2 = mr * mt * 2^shift in units of 2^-GridBits.
  const int shift = (er - Digits) + (et - Digits) + 1 + GridBits;
  const uint64_t product = mr * mt;
  uint64_t p = 0;
  if (shift >= 0) {
    p = product << shift;
  } else if (shift > -64) {
    p = ShiftRoundingToEven(product, -shift);
  }
  const uint64_t sum = (uint64_t{10} << GridBits) + p - (mt << (et - Digits + GridBits));
  return std::ldexp(static_cast<float>(ShiftRoundingToEven(sum, GridBits - SingleBits)),
                    -SingleBits);
}

}  // namespace

void CreateGeometry(HeightGrid& destTable, UniformSource& random) {
  for (int i = 0; i < HeightGrid::Size; ++i) {
    for (int j = 0; j < HeightGrid::Size; ++j) {
      destTable(i, j) = FirstHeight(random.Next());
    }
  }
}

void ReleaseKeys(Form1State& state) {
  for (Flag* held : {&state.UpHeld, &state.DownHeld, &state.LeftHeld, &state.RightHeld,
                     &state.PageUpHeld, &state.PageDownHeld}) {
    *held = FalseFlag;
  }
  state.CameraMode = 0;
}

void ResetControls(Form1State& state) {
  ReleaseKeys(state);
  state.ChaseView = TrueFlag;
}

namespace {

void InitialiseTanks(Form1State& state) {
  Tank& player = state.PlayerTank;
  player.Health = FullHealth;
  player.X = 5;
  player.Y = 5;
  player.Z = state.HeightMap(5, 5);
  player.Heading = player.TurretHeading = static_cast<float>(double(Pi) / 4);
  player.TurretPitch = static_cast<float>(double(Pi) / 10);
  player.Reload = {};

  Tank& enemy = state.EnemyTank;
  enemy.Health = FullHealth;
  enemy.X = 95;
  enemy.Y = 95;
  enemy.Z = state.HeightMap(95, 95);
  enemy.Heading = enemy.TurretHeading = static_cast<float>(5 * double(Pi) / 4);
  enemy.TurretPitch = 0;
  for (int w = 1; w <= 3; ++w) enemy.Reload(w) = Weapons(w).ReloadTicks;
}

void InitialiseShells(Form1State& state) {
  for (int side = PlayerSide; side <= EnemySide; ++side) {
    for (int w = 1; w <= 3; ++w) state.ShellActive(side, w) = FalseFlag;
  }
  for (int side = PlayerSide; side <= EnemySide; ++side) {
    for (int w = 1; w <= 3; ++w) {
      Shell& shell = state.ShellOf(side, w);
      shell.Weapon = static_cast<int16_t>(w);
      shell.Mass = Weapons(w).Mass;
    }
  }
}

}  // namespace

void StartGame(Form1State& state, UniformSource& random) {
  CreateGeometry(state.HeightMap, random);
  StartOnHeightMap(state);
}

void StartOnHeightMap(Form1State& state) {
  ResetControls(state);
  InitialiseTanks(state);
  InitialiseShells(state);
}

void PutShellsInTheAir(Form1State& state) {
  const Tank& tank = state.PlayerTank;
  const SinAndCos heading = SinCos(tank.Heading);
  const double c = heading.Cos, sn = heading.Sin;
  const auto at = [&](double ahead, double side, double up) {
    const float x = static_cast<float>(tank.X + ahead * c - side * sn);
    const float y = static_cast<float>(tank.Y + ahead * sn + side * c);
    return Vector{x, y, static_cast<float>(GroundHeight(state.HeightMap, x, y) + up)};
  };
  const auto fly = [&](int side, int w, Vector p, Vector v) {
    Shell& shell = state.ShellOf(side, w);
    shell.Position = p;
    shell.Velocity = v;
    for (int k = 1; k <= 3; ++k) {
      shell.Trail(k) = {p.X - k * v.X, p.Y - k * v.Y, p.Z - k * v.Z};
    }
    state.ShellActive(side, w) = TrueFlag;
  };
  const float vx = static_cast<float>(0.6 * c), vy = static_cast<float>(0.6 * sn);
  // Weapon 1 of the player comes down this frame: the fireball.
  fly(PlayerSide, 1, at(12, -2, 0.2), {vx, vy, -0.5f});
  fly(PlayerSide, 2, at(8, 2, 3), {vx, vy, 0.1f});
  fly(PlayerSide, 3, at(15, 4, 5), {vx, vy, 0.2f});
  fly(EnemySide, 1, at(22, -5, 6), {-vx, -vy, -0.1f});
  fly(EnemySide, 2, at(25, 0, 4), {-vx, -vy, 0.05f});
  fly(EnemySide, 3, at(19, 6, 3), {-vx, -vy, 0});
  // Reloading, not ready: no launch and no weapon-3 fuse in the next frame.
  state.PlayerTank.Reload = {{40, 60, 150}};
  state.EnemyTank.Reload = {{30, 50, 120}};
}

}  // namespace kestrune
