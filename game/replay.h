// SPDX-License-Identifier: MIT
#pragma once
// Plays a recorded game again: the inputs fed to the game at their ticks,
// the frames run in between, each checkpoint compared with the state.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ports.h"
#include "game/recording.h"
#include "game/simulation.h"
#include "game/state.h"

namespace kestrune {

// A panel without a window: it shows nothing, and its sliders stand where
// they start or where a replay sets them.
class HeadlessPanel final : public Panel {
 public:
  void SetLabel1Caption(std::string_view) override {}
  void SetBar1X2(float) override {}
  void SetReloadLineX2(int, float) override {}
  void SetReadyVisible(int, bool) override {}
  int16_t HScrollValue(int slider) const override { return values_[slider - 1]; }
  void Set(int slider, int16_t value) { values_[slider - 1] = value; }

 private:
  std::array<int16_t, 3> values_{HScrollRanges[0].First, HScrollRanges[1].First,
                                 HScrollRanges[2].First};
};

// A host without a window: it notes how the game ended and its message,
// and leaves the timers to whoever runs the game.
class HeadlessHost final : public Host {
 public:
  bool Ended = false;
  std::optional<Outcome> Ending;  // Lost or Won once the game is over
  std::string Message;

  void SetTimerMainEnabled(bool) override {}
  void SetTimerWindEnabled(bool) override {}
  void GameOver(Outcome outcome) override { Ending = outcome; }
  void ShowMessage(std::string_view text) override { Message = text; }
  void Unload() override { Ended = true; }
};

// Plays a recording's events into a game as its frames run: the inputs to
// the game as the window's handlers would give them, the sliders to
// HeadlessPanel, and each checkpoint compared with the game state.
class Replayer {
 public:
  Replayer(const Recording& recording, Form1State& state, HeadlessPanel& sliders)
      : events_(recording.Events), state_(state), sliders_(sliders) {}

  // The events of the tick after `ticks` frames, in their order. The tick
  // if a checkpoint there does not match, or the recording ends the game
  // in its frame and the game did not end.
  std::optional<int64_t> RunTick(int64_t ticks, Simulation& simulation);
  // The frame of tick `ticks` has ended the game so: true if the
  // recording ends the same way there.
  bool EndsAs(int64_t ticks, Outcome outcome);
  // Every event has run.
  bool Done() const { return next_ == events_.size(); }
  // The tick of the last checkpoint that matched; nothing before one has.
  std::optional<int64_t> LastMatch() const { return lastMatch_; }
  // Where the play parted ways, as RunTick or EndsAs found it: at the
  // game's end (one ends, the other goes on, or the two end apart) rather
  // than at a checkpoint.
  bool PartedAtEnd() const { return partedAtEnd_; }

 private:
  const std::vector<RecordedEvent>& events_;
  Form1State& state_;
  HeadlessPanel& sliders_;
  std::size_t next_ = 0;
  std::optional<int64_t> lastMatch_;
  bool partedAtEnd_ = false;
};

struct Verdict {
  int64_t Ticks = 0;  // frames played
  // The tick of the first checkpoint that does not match, or of the frame
  // where the game and the recording part ways (one ends, the other goes on).
  std::optional<int64_t> DiffersFrom;
  // The tick of the last checkpoint that matched before that.
  std::optional<int64_t> LastMatch;
  bool PartsAtEnd = false;  // DiffersFrom is the game's end, not a checkpoint
  // How the recording ends; nothing when it was cut short (a killed game).
  std::optional<Outcome> Ending;
};

// Plays the recording without a window, as fast as it goes.
Verdict Verify(const Recording& recording);

// Where a play and its recording part ways, as far as the checkpoints
// tell: "does not play back the same after tick 250 (the checkpoint of
// tick 500 differs)", "... from the start (the checkpoint of tick 0
// differs)" or "... (the game's end at tick 1625 differs)".
std::string PartingText(std::optional<int64_t> lastMatch, int64_t differs, bool atEnd);

// The line --verify prints: "NAME: 12345 ticks, You Lost!, every checkpoint
// matches" or "NAME: " and the parting text.
std::string VerdictLine(std::string_view name, const Verdict& verdict);

}  // namespace kestrune
