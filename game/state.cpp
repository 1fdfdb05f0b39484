#include "game/state.h"

#include <cmath>

#include "game/keyboard.h"
#include "math/world.h"
#include "weapons/weapons.h"

namespace kestrune {

void CreateGeometry(HeightGrid& destTable, UniformSource& random) {
  for (int i = 0; i < HeightGrid::Size; ++i) {
    for (int j = 0; j < HeightGrid::Size; ++j) {
      const long double r = random.Next();
      destTable(i, j) = static_cast<float>(r * 0.1f * 2 + 10.0L - 0.1f);
    }
  }
}

void ResetControls(Form1State& state) {
  Form_LostFocus(state);  // no key held, the shell camera off
  state.ChaseView = TrueFlag;
}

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
  for (int w = 1; w <= 3; ++w) enemy.Reload(w) = Weapons[w].ReloadTicks;
}

void InitialiseShells(Form1State& state) {
  for (int side = PlayerSide; side <= EnemySide; ++side) {
    for (int w = 1; w <= 3; ++w) state.ShellActive(side, w) = FalseFlag;
  }
  for (int side = PlayerSide; side <= EnemySide; ++side) {
    for (int w = 1; w <= 3; ++w) {
      Shell& shell = state.ShellOf(side, w);
      shell.Weapon = static_cast<int16_t>(w);
      shell.Mass = Weapons[w].Mass;
    }
  }
}

void PutShellsInTheAir(Form1State& state) {
  const Tank& tank = state.PlayerTank;
  const double c = std::cos(double(tank.Heading)), sn = std::sin(double(tank.Heading));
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
