#pragma once
// Plays a recorded game again: the inputs fed to the game at their ticks,
// the frames run in between, each checkpoint compared with the state.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/ports.h"
#include "game/recording.h"
#include "game/simulation.h"
#include "game/state.h"

namespace kestrune {

// The sliders as the recorded inputs set them; the panel shows nothing.
class RecordedSliders final : public Panel {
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

// Takes the game's end as the window would, without a box.
class GameOverHost final : public Host {
 public:
  bool Ended = false;
  std::string_view Message;

  void SetTimerMainEnabled(bool) override {}
  void SetTimerWindEnabled(bool) override {}
  void ShowMessage(std::string_view text) override { Message = text; }
  void Unload() override { Ended = true; }
};

// Start-up's game state from the random sequence: the controls, the
// terrain, the tanks, the shells, with no display lists.
void StartGame(Form1State& state, UniformSource& random);

// Hands one recorded input to the game as the window's handlers would: a
// key to the key handlers, a wind change, a slider's new value.
void ApplyInput(const RecordedEvent& input, Form1State& state, Simulation& simulation,
                RecordedSliders& sliders);

struct Verdict {
  int64_t Ticks = 0;  // frames played
  // The tick of the first checkpoint that does not match, or of the frame
  // where the game and the recording part ways (one ends, the other goes on).
  std::optional<int64_t> DiffersFrom;
  // How the recording ends; nothing when it was cut short (a killed game).
  std::optional<Outcome> Ending;
};

// Plays the recording without a window, as fast as it goes.
Verdict Verify(const Recording& recording);

// The line --verify prints: "NAME: 12345 ticks, You Lost!, every checkpoint
// matches" or "NAME: does not play back the same from tick 500".
std::string VerdictLine(std::string_view name, const Verdict& verdict);

}  // namespace kestrune
