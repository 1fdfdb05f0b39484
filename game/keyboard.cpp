#include "game/keyboard.h"

#include "weapons/weapons.h"

namespace kestrune {

namespace {

void FireIfReloaded(Form1State& state, int w) {
  if (state.PlayerTank.Reload(w) == 0) {
    PlayerFire(state.PlayerTank, state.PlayerShells(w), state.ShellActive(PlayerSide, w),
               state.UpHeld, state.DownHeld, w);
  }
}

// The flag a key held to drive, turn or aim keeps set while it is down;
// none for the other keys.
Flag* HeldFlag(Form1State& state, int16_t keyCode) {
  switch (keyCode) {
    case Key::Up: return &state.UpHeld;
    case Key::Down: return &state.DownHeld;
    case Key::Left: return &state.LeftHeld;
    case Key::Right: return &state.RightHeld;
    case Key::PageUp: return &state.PageUpHeld;
    case Key::PageDown: return &state.PageDownHeld;
    default: return nullptr;
  }
}

}  // namespace

void Form_KeyDown(Form1State& state, int16_t keyCode, int16_t /*shift*/, bool autoRepeat) {
  if (Flag* held = HeldFlag(state, keyCode)) {
    *held = TrueFlag;
    return;
  }
  switch (keyCode) {
    case Key::Z: FireIfReloaded(state, 1); break;
    case Key::X: FireIfReloaded(state, 2); break;
    case Key::C: FireIfReloaded(state, 3); break;
    // A held Q or W flips its toggle once, not once per repeat.
    case Key::Q:
      if (!autoRepeat) state.ChaseView = static_cast<Flag>(~state.ChaseView);
      break;
    case Key::W:
      if (!autoRepeat) state.GridShown = static_cast<Flag>(~state.GridShown);
      break;
    case Key::R: state.CameraMode = 1; break;
    case Key::T: state.CameraMode = 2; break;
    case Key::Y: state.CameraMode = 3; break;
    default: break;
  }
}

void Form_KeyUp(Form1State& state, int16_t keyCode, int16_t /*shift*/) {
  if (Flag* held = HeldFlag(state, keyCode)) {
    *held = FalseFlag;
    return;
  }
  switch (keyCode) {
    case Key::Y:
    case Key::T:
    case Key::R: state.CameraMode = 0; break;
    default: break;
  }
}

void Form_LostFocus(Form1State& state) {
  state.UpHeld = state.DownHeld = state.LeftHeld = state.RightHeld = FalseFlag;
  state.PageUpHeld = state.PageDownHeld = FalseFlag;
  state.CameraMode = 0;
}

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

void KeyEvents::Release(Form1State& state, int16_t keyCode, int16_t shift, uint64_t time,
                        bool flaggedRepeat) {
  LetGo(state);
  // Only the real release lets the key go.
  if (flaggedRepeat) return;
  releasedKey_ = keyCode;
  releasedShift_ = shift;
  releasedTime_ = time;
  releaseWaiting_ = true;
  // Without a time stamp no press can be its pair.
  if (time == 0) LetGo(state);
}

void KeyEvents::FrameDone(Form1State& state) { LetGo(state); }

void KeyEvents::LetGo(Form1State& state) {
  if (!releaseWaiting_) return;
  releaseWaiting_ = false;
  KeyUp(state, releasedKey_, releasedShift_);
}

void KeyEvents::KeyDown(Form1State& state, int16_t keyCode, int16_t shift, bool autoRepeat) {
  if (recorder_ != nullptr) recorder_->KeyDown(keyCode, shift, autoRepeat);
  Form_KeyDown(state, keyCode, shift, autoRepeat);
}

void KeyEvents::KeyUp(Form1State& state, int16_t keyCode, int16_t shift) {
  if (recorder_ != nullptr) recorder_->KeyUp(keyCode, shift);
  Form_KeyUp(state, keyCode, shift);
}

}  // namespace kestrune
