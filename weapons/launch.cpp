#include <cmath>

#include "math/angle.h"
#include "weapons/weapons.h"

namespace kestrune {

namespace {

// Put the side's shell of weapon w at the muzzle with the aim of the side's
// turret, plus drive (grid units per tick) along the hull heading.
void Launch(Form1State& state, int side, int w, double drive) {
  const WeaponSpec& weapon = Weapons[w];
  Tank& tank = state.TankOf(side);
  Shell& shell = state.ShellOf(side, w);
  tank.Reload(w) = weapon.ReloadTicks;

  const double yaw = tank.TurretHeading;
  const double pitch = tank.TurretPitch;
  const double heading = tank.Heading;
  const double speed = weapon.MuzzleSpeed;
  shell.Velocity = {
      static_cast<float>(speed * std::cos(yaw) * std::cos(pitch) + drive * std::cos(heading)),
      static_cast<float>(speed * std::sin(yaw) * std::cos(pitch) + drive * std::sin(heading)),
      static_cast<float>(speed * std::sin(pitch))};

  const double offset = weapon.MuzzleOffset;
  const Vector start{static_cast<float>(tank.X + offset * std::cos(yaw)),
                     static_cast<float>(tank.Y + offset * std::sin(yaw)),
                     static_cast<float>(double(tank.Z) + weapon.HeightOffset)};
  shell.Position = start;
  shell.Trail(1) = shell.Trail(2) = shell.Trail(3) = start;
  state.ShellActive(side, w) = TrueFlag;
}

// value + an error uniform in [-halfWidth, halfWidth) from one draw.
float WithAimError(float value, float draw, const WeaponSpec& weapon) {
  return static_cast<float>(double(draw) * double(0.05f) * weapon.AimErrorScale + value -
                            weapon.AimErrorHalfWidth);
}

}  // namespace

void PlayerFire(Form1State& state, int w) {
  constexpr double CarryFactor = 0.9;  // share of the tank's own motion the shell keeps
  constexpr float BackwardSpeed = -(ForwardStep * ReverseFactor);
  const bool driving = state.UpHeld != FalseFlag || state.DownHeld != FalseFlag;
  const double a = driving ? CarryFactor : 0;
  const double b = state.UpHeld != FalseFlag ? ForwardStep : BackwardSpeed;
  Launch(state, PlayerSide, w, a * b);
}

void EnemyFire(Form1State& state, UniformSource& random, int w) {
  const WeaponSpec& weapon = Weapons[w];
  const Tank& player = state.PlayerTank;
  Tank& enemy = state.EnemyTank;

  const double dx = double(player.X) - enemy.X;
  const double dy = double(player.Y) - enemy.Y;
  const double range = std::sqrt(dx * dx + dy * dy) + weapon.RangeOffset;
  double s = range * double(Gravity1);
  if (w != 1) s *= double(LightShellFactor);
  s = s / weapon.MuzzleSpeed / weapon.MuzzleSpeed;  // sin(2 theta) on level ground
  if (s >= 1) return;                           // out of this weapon's reach

  enemy.TurretPitch = static_cast<float>(std::atan(s / std::sqrt(1 - s * s)) / 2);
  enemy.TurretPitch = WithAimError(enemy.TurretPitch, random.Next(), weapon);
  enemy.TurretHeading = static_cast<float>(PolarAngle(dx, dy));
  enemy.TurretHeading = WithAimError(enemy.TurretHeading, random.Next(), weapon);
  Launch(state, EnemySide, w, 0);
}

}  // namespace kestrune
