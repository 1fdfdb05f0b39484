// SPDX-License-Identifier: MIT
#pragma once
// What the frame reaches outside the game state: the drawing (its calls in
// game/drawing.h), the panel's controls, the window's timers and message
// box, and the sound. render/ implements FrameDraw with OpenGL, app/
// implements Panel, Host and SoundSink with Qt widgets and OpenAL; tests
// implement them with recorders.

#include <cstdint>
#include <string_view>

#include "game/drawing.h"

namespace kestrune {

// The panel's health line Bar1 and reload lines Line2..Line4 start at
// these x and are BarLength long when full (full health, fully reloaded).
inline constexpr int Bar1Left = 28;
inline constexpr int ReloadLineLeft = 236;
inline constexpr int BarLength = 168;

class Panel {
 public:
  virtual void SetLabel1Caption(std::string_view text) = 0;
  virtual void SetBar1X2(float x2) = 0;
  // Line2, Line3, Line4 for weapons 1..3.
  virtual void SetReloadLineX2(int weapon, float x2) = 0;
  // Ready1..Ready3.
  virtual void SetReadyVisible(int weapon, bool visible) = 0;
  // HScroll1..HScroll3.
  virtual int16_t HScrollValue(int slider) const = 0;

 protected:
  ~Panel() = default;
};

// The modal message box with one OK button and the caption "Kestrune".
class MessageSink {
 public:
  virtual void ShowMessage(std::string_view text) = 0;

 protected:
  ~MessageSink() = default;
};

// How a game ended: lost or won inside a frame, or closed before its end
// (the window closed, or SIGTERM, SIGINT).
enum class Outcome : uint8_t { Lost, Won, Closed };

// The window: its two timers, the modal message box and the unload.
class Host : public MessageSink {
 public:
  // The frame has ended the game, Lost or Won: called once, with both
  // timers already off, before the message box.
  virtual void GameOver(Outcome outcome) = 0;
  virtual void SetTimerMainEnabled(bool enabled) = 0;
  virtual void SetTimerWindEnabled(bool enabled) = 0;
  // Release the OpenGL objects and end the program.
  virtual void Unload() = 0;

 protected:
  ~Host() = default;
};

// What the game makes heard. The frame reports each launch, blast and hit
// as it happens, with where it happens, and the camera it hears from; the
// window plays them, positioned from the camera. Reporting changes nothing
// in the game.
enum class SoundKind : uint8_t {
  PlayerLaunch,  // Weapon: 1..3
  EnemyLaunch,   // Weapon: 1..3
  Blast,         // a shell reaching the ground; Weapon: 1..3
  AirBurst,      // a weapon-3 shell bursting by fuse or proximity
  PlayerHit,     // a blast took hit points off the player's tank; At: the tank
  Win,
  Loss,
};

struct GameSound {
  SoundKind Kind;
  int16_t Weapon;  // 1..3 for launches and blasts, else 0
  Point3 At;       // drawing units, as the drawing gets them
  friend bool operator==(const GameSound&, const GameSound&) = default;
};

class SoundSink {
 public:
  // The camera of this frame, in drawing units, as LookAt gets it.
  virtual void Listener(Point3 eye, Point3 centre) = 0;
  virtual void Play(const GameSound& sound) = 0;

 protected:
  ~SoundSink() = default;
};

// Hears nothing: headless play, the verifier, the benchmarks, the warm-up.
class NullSound final : public SoundSink {
 public:
  void Listener(Point3, Point3) override {}
  void Play(const GameSound&) override {}
};
// For whoever is given no sink.
inline NullSound NoSound;

}  // namespace kestrune
