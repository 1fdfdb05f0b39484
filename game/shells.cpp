// SPDX-License-Identifier: MIT
// The six shell slots in flight: one step per tick, the smoke trails, the
// ground impact and the blasts. The enemy's shells run the same steps with
// a few differences of their own, marked where they apply.

#include <cmath>
#include <cstdint>

#include "game/simulation.h"
#include "math/angle.h"
#include "math/world.h"
#include "weapons/weapons.h"

namespace kestrune {

namespace {

constexpr float EnemySelfDamageFactor = 0.2f;  // the enemy's blasts on itself
constexpr float PlayerSelfDamageFactor = 1.0f;
constexpr double EnemyGroundMargin = 0.3;      // the enemy's weapon 1 tests this far above ground
constexpr float MinGuideDistance = 4;          // weapon 3 steers from this far off its own tank
constexpr float MaxGuideDistance = 40;         // ...while its target is this close

constexpr float TrailLineAlpha[3] = {0.2f, 0.4f, 0.6f};  // oldest segment first
constexpr float TubeRadius[4] = {0.24f, 0.32f, 0.32f, 0.2f};  // oldest end to the shell

// The three tubes' start and end colours, oldest segment first.
struct TubeColours {
  Rgba Start[3];
  Rgba End[3];
  bool Gradient;
};
constexpr TubeColours PlayerArrowSmoke{
    {{0.8f, 0.8f, 0.8f, 0.3f}, {0.9f, 0.8f, 0.8f, 0.4f}, {0.9f, 0.8f, 0.7f, 0.6f}}, {}, false};
constexpr TubeColours EnemyArrowSmoke{
    {{0.8f, 0.8f, 0.8f, 0.3f}, {0.9f, 0.8f, 0.8f, 0.4f}, {0.9f, 0.8f, 0.6f, 0.5f}},
    {{0.8f, 0.8f, 0.8f, 0.4f}, {0.9f, 0.8f, 0.75f, 0.5f}, {0.9f, 0.8f, 0.7f, 0.6f}},
    true};
constexpr TubeColours HomingSmoke{
    {{0.8f, 0.8f, 0.8f, 0.3f}, {0.9f, 0.8f, 0.8f, 0.4f}, {0.9f, 0.6f, 0.6f, 0.5f}},
    {{0.8f, 0.8f, 0.8f, 0.4f}, {0.9f, 0.6f, 0.6f, 0.5f}, {1.0f, 0.4f, 0.4f, 0.7f}},
    true};

// Degrees for glRotatef, formed as angle * 180 / Pi in double.
float Degrees(double radians) { return static_cast<float>(radians * 180 / double(Pi)); }

Point3 Scaled(const Vector& v) { return {v.X * DrawScale, v.Y * DrawScale, v.Z * DrawScale}; }

}  // namespace

void Simulation::AdvanceShell(int side, int w) {
  Shell& shell = s_.ShellOf(side, w);
  const Tank& own = s_.TankOf(side);
  const Tank& target = s_.TankOf(OtherSide(side));

  shell.Trail(3) = shell.Trail(2);
  shell.Trail(2) = shell.Trail(1);
  shell.Trail(1) = shell.Position;
  shell.Position.X += shell.Velocity.X;
  shell.Position.Y += shell.Velocity.Y;
  shell.Position.Z += shell.Velocity.Z;
  const Vector& p = shell.Position;
  const Vector& v = shell.Velocity;

  // Draw the shell and its smoke at the new position.
  const Vector* points[4] = {&shell.Trail(3), &shell.Trail(2), &shell.Trail(1), &p};
  if (w == 1) {
    if (side == EnemySide) draw_.Draw(call::EnableBlend{});
    draw_.Draw(call::DrawMarkerShell{Scaled(p)});
    for (int i = 0; i < 3; ++i) {
      draw_.Draw(
          call::DrawTrailLine{Scaled(*points[i]), Scaled(*points[i + 1]), TrailLineAlpha[i]});
    }
  } else {
    // Weapon 2 points along its flight, weapon 3 heads for its target.
    const double yaw = w == 2 ? PolarAngle(v.X, v.Y)
                              : PolarAngle(double(target.X) - p.X, double(target.Y) - p.Y);
    const double horizontal = std::sqrt(double(v.Y) * v.Y + double(v.X) * v.X);
    const double pitch = PolarAngle(horizontal, v.Z);
    draw_.Draw(call::DrawArrowShell{w == 2 ? ShellModel::Arrow : ShellModel::RedArrow, Scaled(p),
                                    Degrees(yaw), Degrees(pitch)});
    // Blending stays on for everything drawn after the smoke in this frame.
    draw_.Draw(call::EnableBlend{});
    const TubeColours& smoke =
        w == 3 ? HomingSmoke : (side == EnemySide ? EnemyArrowSmoke : PlayerArrowSmoke);
    for (int i = 0; i < 3; ++i) {
      DrawTrailTube(*points[i], *points[i + 1], TubeRadius[i], TubeRadius[i + 1], smoke.Start[i],
                    smoke.End[i], smoke.Gradient);
    }
  }

  // Wind and gravity, or the homing of weapon 3; felt from the next move.
  const WeaponSpec& weapon = Weapons(w);
  const bool homing = w == 3;
  if (homing && DistanceToTank(p, own) >= MinGuideDistance &&
      DistanceToTank(p, target) <= MaxGuideDistance) {
    const Vector u = VectorNormalize(VectorBetween(p.X, p.Y, p.Z, target.X, target.Y, target.Z));
    // A shell sitting exactly on its target has no direction: it keeps its velocity.
    if (u != Vector{}) shell.Velocity = VectorScale(u, weapon.MuzzleSpeed);
  } else {
    // Ballistic flight; the wind pushes every shell but the homing one.
    if (!homing) {
      shell.Velocity.X += s_.WindSpeedX / shell.Mass * weapon.LightShellFactor;
      shell.Velocity.Y += s_.WindSpeedY / shell.Mass * weapon.LightShellFactor;
    }
    shell.Velocity.Z -= weapon.Gravity;
  }

  if (ClampShellToMap(shell, MapLimit, MapLimit) != TrueFlag) {
    s_.ShellActive(side, w) = FalseFlag;
    shell.Position = {};
    shell.Velocity = {};
    return;
  }

  const float ground = GroundHeight(s_.HeightMap, p.X, p.Y);
  const float trigger = side == EnemySide && w == 1
                            ? static_cast<float>(double(ground) + EnemyGroundMargin)
                            : ground;
  if (p.Z > trigger) return;

  if (FindImpact(shell)) {
    Report(SoundKind::Blast, w, Scaled(s_.ProbePoint));
    ExplodeAt(s_.ProbePoint, weapon.BlastRadius, weapon.MaxDamage, side, w);
  }
  // A weapon-1 shell whose step never met the ground flies on below it and
  // explodes on the next tick's first probe; the others are lost.
  if (w != 1) s_.ShellActive(side, w) = FalseFlag;
}

bool Simulation::FindImpact(const Shell& shell) {
  s_.SegmentEnd = shell.Position;
  s_.SegmentStart = shell.Trail(1);
  s_.SegmentStep = VectorSubtract(s_.SegmentEnd, s_.SegmentStart);
  // Twenty probes, t = 0 to 0.95: the counter passes 1 before the end point.
  for (double t = 0; t <= 1; t += 0.05) {
    s_.ProbePoint = VectorAdd(s_.SegmentStart, VectorScale(s_.SegmentStep, static_cast<float>(t)));
    if (s_.ProbePoint.Z <= GroundHeight(s_.HeightMap, s_.ProbePoint.X, s_.ProbePoint.Y)) {
      return true;
    }
  }
  return false;
}

void Simulation::ExplodeAt(Vector point, float radius, float maxDamage, int side, int w) {
  // Both tanks, the player's first; the firing side's own tank is weighted.
  const float playerFactor = side == PlayerSide ? PlayerSelfDamageFactor : 1.0f;
  const float enemyFactor = side == EnemySide ? EnemySelfDamageFactor : 1.0f;
  Tank& player = s_.PlayerTank;
  Tank& enemy = s_.EnemyTank;
  float d = BlastDamage(radius, maxDamage, point.X, point.Y, point.Z, player);
  const int16_t before = player.Health;
  player.Health = Nearest16(player.Health - playerFactor * d);
  if (player.Health < before) {
    Report(SoundKind::PlayerHit, 0, Scaled({player.X, player.Y, player.Z}));
  }
  d = BlastDamage(radius, maxDamage, point.X, point.Y, point.Z, enemy);
  enemy.Health = Nearest16(enemy.Health - enemyFactor * d);
  s_.ShellActive(side, w) = FalseFlag;
  draw_.Draw(call::DrawFireball{Scaled(point), radius * DrawScale});
}

void Simulation::DrawTrailTube(const Vector& a, const Vector& b, float r0, float r1, Rgba c0,
                               Rgba c1, bool gradient) {
  const double dx = double(b.X) - a.X;
  const double dy = double(b.Y) - a.Y;
  const double length = std::sqrt(dy * dy + dx * dx);
  const float h = static_cast<float>((double(b.Z) - a.Z) * DrawScale);
  draw_.Draw(call::DrawTrailTube{{Scaled(a), Degrees(PolarAngle(dx, dy)),
                                  static_cast<float>(DrawScale * length), h,
                                  static_cast<float>(double(h) + r1),
                                  static_cast<float>(double(h) - r1), r0, r1, c0, c1, gradient}});
}

}  // namespace kestrune
