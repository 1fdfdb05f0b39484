// SPDX-License-Identifier: MIT
#pragma once
// A 64-bit FNV-1a hash of the whole game state, to tell two plays of a game
// apart at the first difference, however slight. Every value is fed byte by
// byte from its fields, least significant byte first, never from a
// struct's memory with its padding: the hash does not depend on the
// compiler, the build type or the machine's byte order. The height grid,
// 40 KB of the state's 41, goes two heights at a time through four lanes
// side by side, so that a checkpoint costs microseconds, not a hundred.
//
// A tank, a shell and the state are each bound field by field, in their
// order, so that a field added to one of them stops this compiling until
// the hash takes it too.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "game/state.h"

namespace kestrune {

class StateHash {
 public:
  uint64_t Value() const { return hash_; }

  void Add(int16_t v) { Bytes(static_cast<uint16_t>(v), 2); }
  void Add(uint32_t v) { Bytes(v, 4); }
  void Add(float v) { Bytes(BitsOf(v), 4); }
  void Add(double v) { Bytes(BitsOf(v), 8); }
  void Add(bool v) { Bytes(v ? 1 : 0, 1); }
  void Add(std::string_view text) {
    Bytes(text.size(), 8);
    for (const char c : text) Bytes(static_cast<unsigned char>(c), 1);
  }
  void Add(const Vector& v) {
    Add(v.X);
    Add(v.Y);
    Add(v.Z);
  }
  template <typename T, int N>
  void Add(const OneBased<T, N>& items) {
    for (const T& item : items.Items) Add(item);
  }
  void Add(const HeightGrid& grid) {
    // Two heights to a word, four words side by side.
    constexpr std::size_t Lanes = 4, Step = 2 * Lanes;
    static_assert(HeightGrid::Size * HeightGrid::Size % Step == 0);
    std::array<uint64_t, Lanes> lanes{};
    lanes.fill(hash_);
    for (std::size_t i = 0; i < grid.Heights.size(); i += Step) {
      for (std::size_t k = 0; k < Lanes; ++k) {
        const uint64_t word = BitsOf(grid.Heights[i + 2 * k]) |
                              uint64_t{BitsOf(grid.Heights[i + 2 * k + 1])} << 32;
        lanes[k] = (lanes[k] ^ word ^ k) * Prime;
      }
    }
    for (const uint64_t lane : lanes) Bytes(lane, 8);
  }
  void Add(const Tank& t) {
    const auto& [health, x, y, z, heading, turretHeading, turretPitch, reload] = t;
    Add(health);
    for (const float v : {x, y, z, heading, turretHeading, turretPitch}) Add(v);
    Add(reload);
  }
  void Add(const Shell& s) {
    const auto& [weapon, velocity, mass, position, trail] = s;
    Add(weapon);
    Add(velocity);
    Add(mass);
    Add(position);
    Add(trail);
  }
  void Add(const Form1State& s) {
    const auto& [windSpeed, windSpeedX, windSpeedY, windFace, gridShown, chaseView, cameraMode,
                 shellActive, heightMap, playerTank, enemyTank, playerShells, enemyShells,
                 segmentEnd, segmentStart, segmentStep, probePoint, upHeld, downHeld, leftHeld,
                 rightHeld, pageUpHeld, pageDownHeld] = s;
    for (const float v : {windSpeed, windSpeedX, windSpeedY, windFace}) Add(v);
    for (const int16_t v : {gridShown, chaseView, cameraMode}) Add(v);
    Add(shellActive.Sides);
    Add(heightMap);
    Add(playerTank);
    Add(enemyTank);
    Add(playerShells);
    Add(enemyShells);
    for (const Vector& v : {segmentEnd, segmentStart, segmentStep, probePoint}) Add(v);
    for (const int16_t v : {upHeld, downHeld, leftHeld, rightHeld, pageUpHeld, pageDownHeld}) {
      Add(v);
    }
  }

 protected:
  void Bytes(uint64_t bits, int count) {
    for (int i = 0; i < count; ++i) {
      hash_ ^= (bits >> (8 * i)) & 0xff;
      hash_ *= Prime;
    }
  }

 private:
  static constexpr uint64_t Prime = 0x100000001b3;
  uint64_t hash_ = 0xcbf29ce484222325;
};

// The hash of the game state alone.
inline uint64_t HashOf(const Form1State& state) {
  StateHash hash;
  hash.Add(state);
  return hash.Value();
}

}  // namespace kestrune
