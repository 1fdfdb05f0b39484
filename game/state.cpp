#include "game/state.h"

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
  state.UpHeld = state.DownHeld = state.LeftHeld = state.RightHeld = FalseFlag;
  state.PageUpHeld = state.PageDownHeld = FalseFlag;
  state.CameraMode = 0;
  state.ChaseView = TrueFlag;
}

void InitialiseTanks(Form1State& state) {
  Tank& player = state.PlayerTank;
  player.Health = 1000;
  player.X = 5;
  player.Y = 5;
  player.Z = state.HeightMap(5, 5);
  player.Heading = player.TurretHeading = static_cast<float>(double(Pi) / 4);
  player.TurretPitch = static_cast<float>(double(Pi) / 10);
  player.Reload = {};

  Tank& enemy = state.EnemyTank;
  enemy.Health = 1000;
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

}  // namespace kestrune
