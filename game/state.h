// SPDX-License-Identifier: MIT
#pragma once
// The whole game state: the fields of the game window Form1, with their
// first values. Nothing else in the program holds game state.

#include <cstdint>

#include "math/numeric.h"
#include "math/records.h"

namespace kestrune {

// Sides index ShellActive and pick a tank: 1 is the player, 2 the enemy.
inline constexpr int PlayerSide = 1;
inline constexpr int EnemySide = 2;
inline constexpr int OtherSide(int side) { return side == PlayerSide ? EnemySide : PlayerSide; }

// A tank's hit points at the start.
inline constexpr int16_t FullHealth = 1000;

struct Form1State {
  float WindSpeed = 0;   // strength of the wind
  float WindSpeedX = 0;  // x component, applied to shells
  float WindSpeedY = 0;  // y component
  float WindFace = 0;    // direction the wind blows towards, radians
  Flag GridShown = FalseFlag;  // W: grid overlay on the terrain
  Flag ChaseView = TrueFlag;   // Q: camera behind the player's tank
  int16_t CameraMode = 0;      // 1..3 while R, T, Y is held: ride on that shell
  // In-flight flags, (side, weapon).
  struct ShellFlags {
    OneBased<OneBased<Flag, 3>, 2> Sides;
    Flag& operator()(int side, int weapon) { return Sides(side)(weapon); }
    Flag operator()(int side, int weapon) const { return Sides(side)(weapon); }
    friend bool operator==(const ShellFlags&, const ShellFlags&) = default;
  } ShellActive;
  HeightGrid HeightMap;
  Tank PlayerTank;
  Tank EnemyTank;
  OneBased<Shell, 3> PlayerShells;
  OneBased<Shell, 3> EnemyShells;
  // Working vectors of a shell's impact search.
  Vector SegmentEnd;
  Vector SegmentStart;
  Vector SegmentStep;
  Vector ProbePoint;
  Flag UpHeld = FalseFlag;
  Flag DownHeld = FalseFlag;
  Flag LeftHeld = FalseFlag;
  Flag RightHeld = FalseFlag;
  Flag PageUpHeld = FalseFlag;
  Flag PageDownHeld = FalseFlag;

  Tank& TankOf(int side) { return side == PlayerSide ? PlayerTank : EnemyTank; }
  const Tank& TankOf(int side) const { return side == PlayerSide ? PlayerTank : EnemyTank; }
  Shell& ShellOf(int side, int weapon) {
    return side == PlayerSide ? PlayerShells(weapon) : EnemyShells(weapon);
  }
  const Shell& ShellOf(int side, int weapon) const {
    return side == PlayerSide ? PlayerShells(weapon) : EnemyShells(weapon);
  }
  friend bool operator==(const Form1State&, const Form1State&) = default;
};

// Fills every height of the grid from the generator, i outer, j inner:
// heights in [9.9, 10.1).
void CreateGeometry(HeightGrid& destTable, UniformSource& random);

// No key held and the shell camera off: what the window's losing the
// keyboard leaves.
void ReleaseKeys(Form1State& state);

// The held keys and the camera as a new game has them: none held, the
// chase view.
void ResetControls(Form1State& state);

// A new game's state, made from the random sequence: the controls, the
// terrain, both tanks on it and the six shell slots. The window's start-up
// and every game played without a window (a replay, a test) start here.
void StartGame(Form1State& state, UniformSource& random);
// The same on the terrain the state already holds, which takes nothing
// from the sequence.
void StartOnHeightMap(Form1State& state);

// The six shells in the air before the player's tank, which must stand at
// least 26 grid units inside the map along its heading: the player's ahead
// of the tank flying away from it, the enemy's further on flying towards
// it, and the player's weapon-1 shell meeting the ground in the next frame.
// Every weapon is left reloading, so that no launch and no fuse changes the
// frame: it draws one of every kind of thing a frame of the game draws.
void PutShellsInTheAir(Form1State& state);

}  // namespace kestrune
