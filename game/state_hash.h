#pragma once
// A 64-bit FNV-1a hash of the whole game state, to tell two plays of a game
// apart at the first difference, however slight. Every value is fed byte by
// byte from its fields, least significant byte first, never from a
// struct's memory with its padding: the hash does not depend on the
// compiler, the build type or the machine's byte order.
//
// The display list ids are left out: they are whatever the OpenGL driver
// gave, and a game played without a window has none.

#include <bit>
#include <cstdint>
#include <string_view>

#include "game/state.h"

namespace kestrune {

class StateHash {
 public:
  uint64_t Value() const { return hash_; }

  void Add(int16_t v) { Bytes(static_cast<uint16_t>(v), 2); }
  void Add(uint32_t v) { Bytes(v, 4); }
  void Add(float v) { Bytes(std::bit_cast<uint32_t>(v), 4); }
  void Add(double v) { Bytes(std::bit_cast<uint64_t>(v), 8); }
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
  void Add(const Tank& t) {
    Add(t.Health);
    for (const float v : {t.X, t.Y, t.Z, t.Heading, t.TurretHeading, t.TurretPitch}) Add(v);
    Add(t.Reload);
  }
  void Add(const Shell& s) {
    Add(s.Weapon);
    Add(s.Velocity);
    Add(s.Mass);
    Add(s.Position);
    Add(s.Trail);
  }
  void Add(const Form1State& s) {
    for (const float v : {s.WindSpeed, s.WindSpeedX, s.WindSpeedY, s.WindFace}) Add(v);
    for (const int16_t v : {s.GridShown, s.ChaseView, s.CameraMode}) Add(v);
    Add(s.ShellActive.Sides);
    for (const float h : s.HeightMap.Heights) Add(h);
    Add(s.PlayerTank);
    Add(s.EnemyTank);
    Add(s.PlayerShells);
    Add(s.EnemyShells);
    for (const Vector& v : {s.SegmentEnd, s.SegmentStart, s.SegmentStep, s.ProbePoint}) Add(v);
    for (const int16_t v :
         {s.UpHeld, s.DownHeld, s.LeftHeld, s.RightHeld, s.PageUpHeld, s.PageDownHeld}) {
      Add(v);
    }
  }

 protected:
  void Bytes(uint64_t bits, int count) {
    for (int i = 0; i < count; ++i) {
      hash_ ^= (bits >> (8 * i)) & 0xff;
      hash_ *= 0x100000001b3;
    }
  }

 private:
  uint64_t hash_ = 0xcbf29ce484222325;
};

// The hash of the game state alone.
inline uint64_t HashOf(const Form1State& state) {
  StateHash hash;
  hash.Add(state);
  return hash.Value();
}

}  // namespace kestrune
