// SPDX-License-Identifier: MIT
#pragma once
// A small headless game for the combat tests: flat ground of height 10, the
// tanks and shell slots as start-up leaves them, the frame driven through
// the recorders of fakes.h.

#include <cmath>
#include <utility>
#include <vector>

#include "fakes.h"
#include "game/simulation.h"
#include "game/state.h"
#include "weapons/weapons.h"

namespace kestrune::fakes {

struct Arena {
  Form1State s;
  RecordingDraw draw;
  FakePanel panel;
  FakeHost host;
  ScriptedUniform random;
  Simulation sim{s, draw, panel, host, random};

  // draws: what the generator plays back, then 0.5 (no aim error) for ever.
  explicit Arena(std::vector<float> draws = {}) : random(std::move(draws)) {
    s.HeightMap.Heights.fill(10);
    StartOnHeightMap(s);
  }

  // The shell of (side, w) in flight at `at`, as a launch leaves it.
  Shell& Fly(int side, int w, Vector at, Vector velocity) {
    Shell& shell = s.ShellOf(side, w);
    shell.Position = at;
    shell.Trail(1) = shell.Trail(2) = shell.Trail(3) = at;
    shell.Velocity = velocity;
    s.ShellActive(side, w) = TrueFlag;
    return shell;
  }

  void PlayerFire(int w) {
    kestrune::PlayerFire(s.PlayerTank, s.PlayerShells(w), s.ShellActive(PlayerSide, w), s.UpHeld,
                         s.DownHeld, w);
  }
  void EnemyFire(int w) {
    kestrune::EnemyFire(s.PlayerTank, s.EnemyTank, s.EnemyShells(w), s.ShellActive(EnemySide, w),
                        random, w);
  }

  void Place(Tank& tank, float x, float y, float z) {
    tank.X = x;
    tank.Y = y;
    tank.Z = z;
  }
};

// A grid point as the drawing receives it.
inline Point3 Drawn(const Vector& v) { return {v.X * DrawScale, v.Y * DrawScale, v.Z * DrawScale}; }

inline bool IsFinite(const Vector& v) {
  return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

}  // namespace kestrune::fakes
