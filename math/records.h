// SPDX-License-Identifier: MIT
#pragma once
// The game's records: the height grid, the tanks and the shells. The world
// queries read and clamp them; the game state owns them.

#include <array>
#include <cassert>
#include <cstdint>

#include "math/vector.h"

namespace kestrune {

// A fixed array indexed from 1, as the game counts weapons, sides and trail
// points.
template <typename T, int N>
struct OneBased {
  std::array<T, N> Items{};
  T& operator()(int i) {
    assert(i >= 1 && i <= N);
    return Items[i - 1];
  }
  const T& operator()(int i) const {
    assert(i >= 1 && i <= N);
    return Items[i - 1];
  }
  friend bool operator==(const OneBased&, const OneBased&) = default;
};

// Terrain heights per grid point (i, j), i along X and j along Y, 0..99
// each; i varies fastest in memory.
struct HeightGrid {
  static constexpr int Size = 100;
  std::array<float, Size * Size> Heights{};
  float& operator()(int i, int j) {
    assert(i >= 0 && i < Size && j >= 0 && j < Size);
    return Heights[i + Size * j];
  }
  float operator()(int i, int j) const {
    assert(i >= 0 && i < Size && j >= 0 && j < Size);
    return Heights[i + Size * j];
  }
  friend bool operator==(const HeightGrid&, const HeightGrid&) = default;
};

// The player's tank moves this far per tick with Up held, grid units; with
// Down it backs at ForwardStep * ReverseFactor.
inline constexpr float ForwardStep = 0.8f;
inline constexpr float ReverseFactor = 0.4f;

struct Tank {
  int16_t Health = 0;           // hit points
  float X = 0;                  // grid units
  float Y = 0;
  float Z = 0;                  // height of the tank
  float Heading = 0;            // hull heading, radians
  float TurretHeading = 0;      // turret heading in the world frame, radians
  float TurretPitch = 0;        // gun elevation, radians
  OneBased<int16_t, 3> Reload;  // ticks until weapon 1..3 may fire again
  friend bool operator==(const Tank&, const Tank&) = default;
};

struct Shell {
  int16_t Weapon = 0;         // 1..3, fixed at start-up
  Vector Velocity;            // grid units per tick
  float Mass = 0;             // divisor of the wind's push, fixed at start-up
  Vector Position;            // grid units
  OneBased<Vector, 3> Trail;  // positions one, two and three ticks ago
  friend bool operator==(const Shell&, const Shell&) = default;
};

}  // namespace kestrune
