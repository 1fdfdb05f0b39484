// SPDX-License-Identifier: MIT
#include "game/simulation.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "math/angle.h"
#include "math/exact_math.h"
#include "math/world.h"
#include "weapons/weapons.h"

namespace kestrune {

namespace {

constexpr float TurnStep = 0.015f;          // radians of hull turn per tick
constexpr double PitchStep = double(Pi) / 180;     // radians of gun elevation per tick
constexpr double LowestPitch = -double(Pi) / 20;   // -9 degrees
constexpr double HighestPitch = 0.499 * double(Pi);  // just under straight up
constexpr float ChaseDistance = 10;         // chase eye behind the tank, grid units
constexpr float ChaseHeight = 3;            // and above it
constexpr float ProximityFuse = 0.8f;       // weapon-3 burst distance to its target, grid units
constexpr int16_t FuseTicks = 5;            // weapon-3 burst when its reload reaches this
constexpr double MaxWind = 0.04;            // the wind's strength stays below this
// The free camera looks at the middle of the map, in drawing units.
constexpr double FreeCameraCentreX = 250, FreeCameraCentreY = 250, FreeCameraCentreZ = 10;

// A world point in drawing units.
Point3 ScaledPoint(const Vector& v) { return {v.X * DrawScale, v.Y * DrawScale, v.Z * DrawScale}; }

// Appends value (after a space if asked) in the plain general form: at most
// 15 significant digits, no exponent for the game's values, no trailing
// zeros; the text stays NUL-terminated.
// std::to_chars is the C library's %.15g in the "C" locale; a C++ library
// without it for doubles gets that %.15g, in a program that never sets the
// locale (the browser's).
char* AppendNumber(char* out, char* end, double value, bool space) {
  if (space && out + 1 < end) *out++ = ' ';
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const auto [next, error] = std::to_chars(out, end - 1, value, std::chars_format::general, 15);
  if (error == std::errc{}) out = next;
#else
  const int length = std::snprintf(out, static_cast<std::size_t>(end - out), "%.15g", value);
  if (length >= 0 && length < end - out) out += length;
#endif
  *out = 0;
  return out;
}

}  // namespace

void Simulation::TimerMain_Timer() {
  char caption[CaptionSize];
  draw_.Draw(call::BeginFrame{});
  ApplyCamera();
  draw_.Draw(call::DrawTerrain{s_.GridShown == TrueFlag});
  DrivePlayerTank();
  ShowTankReadout(caption);
  DrawPlayerTank();
  DrawEnemyMarker();
  for (int side = PlayerSide; side <= EnemySide; ++side) {
    for (int w = 1; w <= 3; ++w) {
      if (s_.ShellActive(side, w) == TrueFlag) AdvanceShell(side, w);
    }
  }
  if (CheckGameEnd()) return;  // the program ends; nothing more is drawn
  UpdatePanel(caption);
  PlayerReloadCountdown();
  EnemyReloadAndFire();
  AirBursts();
  draw_.Draw(call::Present{});
}

void Simulation::TimerWind_Timer() {
  s_.WindSpeed = static_cast<float>(double(random_.Next()) * MaxWind);
  const float r2 = random_.Next();
  s_.WindFace = static_cast<float>((double(r2) + r2) * double(Pi));
  const SinAndCos face = SinCos(s_.WindFace);
  s_.WindSpeedX = static_cast<float>(face.Cos * s_.WindSpeed);
  s_.WindSpeedY = static_cast<float>(face.Sin * s_.WindSpeed);
}

void Simulation::ApplyCamera() {
  const int mode = s_.CameraMode;
  if (mode >= 1 && mode <= 3 && s_.ShellActive(PlayerSide, mode) == TrueFlag) {
    // Ride on the shell: from where it was one tick ago toward where it is.
    const Shell& shell = s_.PlayerShells(mode);
    const Vector eye = shell.Trail(1);
    Vector centre = shell.Position;
    // Just launched, the shell has not moved yet: look one flight step ahead.
    if (centre == eye) centre = VectorAdd(shell.Position, shell.Velocity);
    Look(double(eye.X) * DrawScale, double(eye.Y) * DrawScale, double(eye.Z) * DrawScale,
         double(centre.X) * DrawScale, double(centre.Y) * DrawScale, double(centre.Z) * DrawScale);
    return;
  }
  const Tank& tank = s_.PlayerTank;
  if (s_.ChaseView == TrueFlag) {
    const SinAndCos heading = SinCos(tank.Heading);
    Look((tank.X - ChaseDistance * heading.Cos) * DrawScale,
         (tank.Y - ChaseDistance * heading.Sin) * DrawScale,
         (double(tank.Z) + ChaseHeight) * DrawScale, double(tank.X) * DrawScale,
         double(tank.Y) * DrawScale, double(tank.Z) * DrawScale);
    return;
  }
  // Free camera from the sliders, looking at the middle of the map.
  const int16_t eyeX = static_cast<int16_t>(panel_.HScrollValue(1) * DrawScale);
  const int16_t eyeY = static_cast<int16_t>(panel_.HScrollValue(2) * DrawScale);
  Look(eyeX, eyeY, panel_.HScrollValue(3), FreeCameraCentreX, FreeCameraCentreY,
       FreeCameraCentreZ);
}

void Simulation::Look(double eyeX, double eyeY, double eyeZ, double centerX, double centerY,
                      double centerZ) {
  draw_.Draw(call::LookAt{eyeX, eyeY, eyeZ, centerX, centerY, centerZ});
  sounds_.Listener({static_cast<float>(eyeX), static_cast<float>(eyeY), static_cast<float>(eyeZ)},
                   {static_cast<float>(centerX), static_cast<float>(centerY),
                    static_cast<float>(centerZ)});
}

void Simulation::DrivePlayerTank() {
  Tank& tank = s_.PlayerTank;
  // A step of ForwardStep times share along the heading, forward for a
  // sign of 1 and backward for -1.
  const auto drive = [&](double sign, double share) {
    const SinAndCos heading = SinCos(tank.Heading);
    tank.X = static_cast<float>(tank.X + sign * (heading.Cos * double(ForwardStep) * share));
    tank.Y = static_cast<float>(tank.Y + sign * (heading.Sin * double(ForwardStep) * share));
    ClampTankToMap(tank, MapLimit, MapLimit);
    tank.Z = GroundHeight(s_.HeightMap, tank.X, tank.Y);
  };
  if (s_.UpHeld != FalseFlag) drive(1, 1);
  if (s_.DownHeld != FalseFlag) drive(-1, ReverseFactor);
  // The hull turns, and the turret with it.
  const auto turn = [&](double step) {
    tank.Heading = static_cast<float>(WrapAngle(double(tank.Heading) + step));
    tank.TurretHeading = tank.Heading;
  };
  if (s_.LeftHeld != FalseFlag) turn(TurnStep);
  if (s_.RightHeld != FalseFlag) turn(-double(TurnStep));
  // The gun's bounds are fixed and valid: the message cannot show in play.
  const auto limitPitch = [&](double pitch) {
    const std::optional<double> limited = LimitAngle(pitch, LowestPitch, HighestPitch);
    if (!limited) host_.ShowMessage(LimitAngleMessage);
    return static_cast<float>(limited.value_or(0));
  };
  if (s_.PageUpHeld != FalseFlag) {
    tank.TurretPitch = limitPitch(double(tank.TurretPitch) + PitchStep);
  }
  if (s_.PageDownHeld != FalseFlag) {
    tank.TurretPitch = limitPitch(double(tank.TurretPitch) - PitchStep);
  }
}

void Simulation::ShowTankReadout(char* caption) {
  const Tank& tank = s_.PlayerTank;
  char* end = caption + CaptionSize;
  char* p = caption;
  p = AppendNumber(p, end, RoundDecimals(tank.X, 3), false);
  p = AppendNumber(p, end, RoundDecimals(tank.Y, 3), true);
  p = AppendNumber(p, end, RoundDecimals(tank.Z, 3), true);
  const float headingDegrees = tank.Heading / Pi * 180.0f;
  p = AppendNumber(p, end, RoundDecimals(headingDegrees, 1), true);
  // The heading's degrees are single; the elevation's are formed in double.
  AppendNumber(p, end, Nearest16(double(tank.TurretPitch) * 180 / double(Pi)), true);
  panel_.SetLabel1Caption(caption);
}

void Simulation::DrawPlayerTank() {
  const Tank& tank = s_.PlayerTank;
  draw_.Draw(call::DrawHull{{tank.X * DrawScale, tank.Y * DrawScale, tank.Z * DrawScale},
                            tank.Heading * 180.0f / Pi});
}

void Simulation::DrawEnemyMarker() {
  const Tank& enemy = s_.EnemyTank;
  const float health = enemy.Health / float(FullHealth);
  const double x = enemy.X;
  const double y = enemy.Y;
  const HealthBar bar{static_cast<float>((x - 0.5) * DrawScale),
                      static_cast<float>((x - 0.5 + health) * DrawScale),
                      static_cast<float>((x + 0.5) * DrawScale),
                      static_cast<float>((y - 0.5) * DrawScale),
                      static_cast<float>((y - 0.6) * DrawScale)};
  draw_.Draw(call::DrawEnemyMarker{{enemy.X * DrawScale, enemy.Y * DrawScale,
                                    static_cast<float>(double(enemy.Z) * DrawScale + 0.6)},
                                   bar});
}

bool Simulation::CheckGameEnd() {
  Outcome outcome;
  if (s_.PlayerTank.Health <= 0) {
    outcome = Outcome::Lost;
  } else if (s_.EnemyTank.Health <= 0) {
    outcome = Outcome::Won;
  } else {
    return false;
  }
  // Both timers off first, so no frame or wind change runs behind the box.
  host_.SetTimerWindEnabled(false);
  host_.SetTimerMainEnabled(false);
  host_.GameOver(outcome);
  const Tank& player = s_.PlayerTank;
  Report(outcome == Outcome::Lost ? SoundKind::Loss : SoundKind::Win, 0,
         ScaledPoint({player.X, player.Y, player.Z}));
  host_.ShowMessage(outcome == Outcome::Lost ? "You Lost!" : "You Win!");
  host_.Unload();
  return true;
}

void Simulation::UpdatePanel(char* caption) {
  const Tank& player = s_.PlayerTank;
  const Tank& enemy = s_.EnemyTank;
  const double dy = double(player.Y) - enemy.Y;
  const double dx = double(player.X) - enemy.X;
  const double dist = std::sqrt(dy * dy + dx * dx);
  // sin(2 elevation) of a weapon-1 shot that lands at that distance.
  const double hint = dist * double(Weapons(1).Gravity) / double(Weapons(1).MuzzleSpeed) /
                      double(Weapons(1).MuzzleSpeed);
  char* end = caption + CaptionSize;
  char* p = caption;
  while (*p != 0) ++p;
  p = AppendNumber(p, end, RoundDecimals(dist, 2), true);
  AppendNumber(p, end, hint, true);
  panel_.SetLabel1Caption(caption);

  panel_.SetBar1X2(player.Health / float(FullHealth) * BarLength + Bar1Left);
  for (int w = 1; w <= 3; ++w) {
    const int16_t ticks = Weapons(w).ReloadTicks;
    const int16_t done = static_cast<int16_t>(ticks - player.Reload(w));
    panel_.SetReloadLineX2(w, static_cast<float>(double(done) / ticks * BarLength + ReloadLineLeft));
  }
}

void Simulation::PlayerReloadCountdown() {
  for (int w = 1; w <= 3; ++w) {
    int16_t& reload = s_.PlayerTank.Reload(w);
    if (reload >= 1) {
      --reload;
      panel_.SetReadyVisible(w, false);
    } else {
      panel_.SetReadyVisible(w, true);
    }
  }
}

void Simulation::EnemyReloadAndFire() {
  for (int w = 1; w <= 3; ++w) {
    int16_t& reload = s_.EnemyTank.Reload(w);
    if (reload >= 1) {
      --reload;
    } else {
      EnemyFire(s_.PlayerTank, s_.EnemyTank, s_.EnemyShells(w), s_.ShellActive(EnemySide, w),
                random_, w);
      // Out of reach it leaves the counter at 0; a launch sets it.
      if (reload != 0) {
        Report(SoundKind::EnemyLaunch, w, ScaledPoint(s_.EnemyShells(w).Position));
      }
    }
  }
}

void Simulation::AirBursts() {
  const float radius = Weapons(3).BlastRadius;
  const float damage = Weapons(3).MaxDamage;
  for (int side = PlayerSide; side <= EnemySide; ++side) {
    if (s_.ShellActive(side, 3) == TrueFlag && s_.TankOf(side).Reload(3) <= FuseTicks) {
      const Shell& shell = s_.ShellOf(side, 3);
      Report(SoundKind::AirBurst, 3, ScaledPoint(shell.Position));
      ExplodeAt(shell.Position, radius, damage, side, shell.Weapon);
    }
  }
  for (int side = PlayerSide; side <= EnemySide; ++side) {
    const Tank& target = s_.TankOf(OtherSide(side));
    const Shell& shell = s_.ShellOf(side, 3);
    const float distance = static_cast<float>(DistanceToTank(shell.Position, target));
    if (distance < ProximityFuse && s_.ShellActive(side, 3) == TrueFlag) {
      Report(SoundKind::AirBurst, 3, ScaledPoint(shell.Position));
      ExplodeAt(shell.Position, radius, damage, side, shell.Weapon);
    }
  }
}

}  // namespace kestrune
