// SPDX-License-Identifier: MIT
#include "app/key_events.h"

#include "game/keyboard.h"
#include "game/recording.h"

namespace kestrune {

void KeyEvents::Press(Form1State& state, int16_t keyCode, int16_t shift, uint64_t time,
                      bool flaggedRepeat) {
  const bool pairedWithRelease = time != 0 && keyCode == releasedKey_ && time == releasedTime_;
  if (pairedWithRelease) {
    releaseWaiting_ = false;  // the key never came up
  } else {
    LetGo(state);
  }
  KeyDown(state, keyCode, shift, flaggedRepeat || pairedWithRelease);
}

void KeyEvents::Release(Form1State& state, int16_t keyCode, int16_t /*shift*/, uint64_t time,
                        bool flaggedRepeat) {
  LetGo(state);
  // Only the real release lets the key go.
  if (flaggedRepeat) return;
  releasedKey_ = keyCode;
  releasedTime_ = time;
  releaseWaiting_ = true;
  // Without a time stamp no press can be its pair.
  if (time == 0) LetGo(state);
}

void KeyEvents::FrameDone(Form1State& state) { LetGo(state); }

void KeyEvents::LetGo(Form1State& state) {
  if (!releaseWaiting_) return;
  releaseWaiting_ = false;
  KeyUp(state, releasedKey_, 0);  // the handler reads no shift state
}

void KeyEvents::KeyDown(Form1State& state, int16_t keyCode, int16_t shift, bool autoRepeat) {
  if (recorder_ != nullptr) recorder_->KeyDown(keyCode, shift, autoRepeat);
  Form_KeyDown(state, keyCode, shift, autoRepeat, *sounds_);
}

void KeyEvents::KeyUp(Form1State& state, int16_t keyCode, int16_t shift) {
  if (recorder_ != nullptr) recorder_->KeyUp(keyCode, shift);
  Form_KeyUp(state, keyCode, shift);
}

}  // namespace kestrune
