// SPDX-License-Identifier: MIT
#include <cmath>

#include "math/angle.h"
#include "math/exact_math.h"
#include "weapons/weapons.h"

namespace kestrune {

namespace {

// Put the tank's shell of weapon w at the muzzle with the aim of its
// turret, plus drive (grid units per tick) along the hull heading.
void Launch(Tank& tank, Shell& shell, Flag& inFlight, int w, double drive) {
  const WeaponSpec& weapon = Weapons(w);
  tank.Reload(w) = weapon.ReloadTicks;

  const SinAndCos yaw = SinCos(tank.TurretHeading);
  const SinAndCos pitch = SinCos(tank.TurretPitch);
  const SinAndCos heading = SinCos(tank.Heading);
  const double speed = weapon.MuzzleSpeed;
  shell.Velocity = {
      static_cast<float>(speed * yaw.Cos * pitch.Cos + drive * heading.Cos),
      static_cast<float>(speed * yaw.Sin * pitch.Cos + drive * heading.Sin),
      static_cast<float>(speed * pitch.Sin)};

  const double offset = weapon.MuzzleOffset;
  const Vector start{static_cast<float>(tank.X + offset * yaw.Cos),
                     static_cast<float>(tank.Y + offset * yaw.Sin),
                     static_cast<float>(double(tank.Z) + weapon.HeightOffset)};
  shell.Position = start;
  shell.Trail(1) = shell.Trail(2) = shell.Trail(3) = start;
  inFlight = TrueFlag;
}

// value + an error uniform in [-a, a) from one draw in [0, 1), a the
// weapon's half-width.
float WithAimError(float value, float draw, const WeaponSpec& weapon) {
  const double halfWidth = weapon.AimErrorHalfWidth;
  return static_cast<float>(double(draw) * (2 * halfWidth) + value - halfWidth);
}

}  // namespace

void PlayerFire(Tank& player, Shell& shell, Flag& inFlight, Flag upHeld, Flag downHeld, int w) {
  constexpr double CarryFactor = 0.9;  // share of the tank's own motion the shell keeps
  constexpr float BackwardSpeed = -(ForwardStep * ReverseFactor);
  const bool driving = upHeld != FalseFlag || downHeld != FalseFlag;
  const double a = driving ? CarryFactor : 0;
  const double b = upHeld != FalseFlag ? ForwardStep : BackwardSpeed;
  Launch(player, shell, inFlight, w, a * b);
}

void EnemyFire(const Tank& player, Tank& enemy, Shell& shell, Flag& inFlight,
               UniformSource& random, int w) {
  const WeaponSpec& weapon = Weapons(w);

  const double dx = double(player.X) - enemy.X;
  const double dy = double(player.Y) - enemy.Y;
  const double range = std::sqrt(dx * dx + dy * dy) + weapon.RangeOffset;
  // The gravity the aim assumes: the heavy shell's, times the weapon's factor.
  double s = range * double(Weapons(1).Gravity) * double(weapon.LightShellFactor);
  s = s / weapon.MuzzleSpeed / weapon.MuzzleSpeed;  // sin(2 theta) on level ground
  if (s >= 1) return;                           // out of this weapon's reach

  enemy.TurretPitch = static_cast<float>(Atan(s / std::sqrt(1 - s * s)) / 2);
  enemy.TurretPitch = WithAimError(enemy.TurretPitch, random.Next(), weapon);
  enemy.TurretHeading = static_cast<float>(PolarAngle(dx, dy));
  enemy.TurretHeading = WithAimError(enemy.TurretHeading, random.Next(), weapon);
  Launch(enemy, shell, inFlight, w, 0);
}

}  // namespace kestrune
