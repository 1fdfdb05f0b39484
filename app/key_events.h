// SPDX-License-Identifier: MIT
#pragma once
// The window's key events, told apart from X11's auto-repeat, into the
// game's key handlers and the recording.

#include <cstdint>

#include "game/ports.h"
#include "game/state.h"

namespace kestrune {

class Recorder;

// Key events as the window gets them from Qt on X11, into the game's key
// handlers. X11 repeats a held key as a release and a press with one time
// stamp. Qt flags the pair as a repeat only if the press is already queued
// when it reads the release; on a busy machine it may not be yet, and the
// pair then arrives as a real release and, later, a real press: a held
// arrow would stop the tank for a frame, a held R, T or Y drop the shell
// camera, a held Q or W flip back. The time stamps tell: no hand lets go of
// a key and presses it again within the same millisecond. So a release
// waits: the next press of its key with its time stamp drops it; any other
// key event, or the end of the next frame, lets it go first. The frame of
// that tick still sees the key held, which delays a real release by one
// tick at most.
class KeyEvents {
 public:
  // time: the event's time stamp in ms, 0 if unknown; flaggedRepeat: Qt
  // marks it as part of an auto-repeat.
  void Press(Form1State& state, int16_t keyCode, int16_t shift, uint64_t time,
             bool flaggedRepeat);
  void Release(Form1State& state, int16_t keyCode, int16_t shift, uint64_t time,
               bool flaggedRepeat);
  // A frame has run: a release still waiting lets its key go now.
  void FrameDone(Form1State& state);
  // From now on every key the handlers get is written to recorder too.
  void RecordTo(Recorder& recorder) { recorder_ = &recorder; }
  // The launches the keys make are heard through sounds.
  void SoundTo(SoundSink& sounds) { sounds_ = &sounds; }

 private:
  // The waiting release, if any, goes to the handlers.
  void LetGo(Form1State& state);
  // To the handlers, and to the recording if there is one.
  void KeyDown(Form1State& state, int16_t keyCode, int16_t shift, bool autoRepeat);
  void KeyUp(Form1State& state, int16_t keyCode, int16_t shift);

  Recorder* recorder_ = nullptr;
  SoundSink* sounds_ = &NoSound;

  // The last release that was not a flagged repeat, and whether it waits.
  int16_t releasedKey_ = 0;
  uint64_t releasedTime_ = 0;
  bool releaseWaiting_ = false;
};

}  // namespace kestrune
