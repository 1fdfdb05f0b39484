// SPDX-License-Identifier: MIT
#pragma once
// A recorded game: the seed and the pace it was played at, every input at
// the tick it reached the game, a checkpoint hash of the whole game state
// every 250 ticks, and how the game ended. Plain text, one event a line; docs/recording.md
// describes the format.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ports.h"
#include "game/state.h"

namespace kestrune {

inline constexpr std::string_view RecordingFormat = "kestrune-recording";
// What the recorder writes. Version 1, without the pace, is read too.
inline constexpr int RecordingVersion = 2;
// The paces a recording may name, ticks per second of wall time, and the
// one of every version-1 recording: the game then ran 250 ticks a second.
inline constexpr int SlowestRecordedPace = 16, FastestRecordedPace = 250, Version1Pace = 250;
// A checkpoint, and the file flushed, every 250 ticks: a second at 250
// ticks a second, 3.9 s at 64.
inline constexpr int64_t CheckpointEvery = 250;
// A reader reads no more than this: an hour of hectic play is a few MB.
inline constexpr std::size_t MaxRecordingBytes = 16 << 20;

// The sliders' ranges and first values, HScroll1..3.
struct SliderRange {
  int16_t Minimum, Maximum, First;
};
inline constexpr std::array<SliderRange, 3> HScrollRanges{
    SliderRange{-50, 150, 50}, SliderRange{-50, 150, 50}, SliderRange{50, 1000, 250}};

enum class EventKind : uint8_t {
  KeyDown,    // Form_KeyDown, not a repeat
  KeyRepeat,  // Form_KeyDown of a key held down
  KeyUp,      // Form_KeyUp
  FocusLost,  // Form_LostFocus
  Wind,       // TimerWind_Timer
  Slider,     // a slider's value changed
  Check,      // the hash of the game state after the tick's frame
  End,        // the hash at the end, and how the game ended
};

// "You Lost!", "You Win!": the game's messages; "closed": the window closed
// (or SIGTERM, SIGINT) before the game was over.
std::string_view OutcomeText(Outcome outcome);

struct RecordedEvent {
  // Frames run before the event reached the game. A game that ends ends
  // inside a frame: its end counts that frame.
  int64_t Tick = 0;
  EventKind Kind = EventKind::Check;
  int16_t Code = 0;                  // key code; slider 1..3
  int16_t Value = 0;                 // shift state of a key; value of a slider
  uint64_t Hash = 0;                 // Check, End
  Outcome Ending = Outcome::Closed;  // End
};

struct Recording {
  std::string GameVersion;
  uint32_t Seed = 0;
  int Pace = Version1Pace;  // the ticks per second it was played at
  std::vector<RecordedEvent> Events;  // in the file's order
};

// The recording in text; name stands for its file in the messages. On any
// fault, nothing and one line in error naming the file, the line if there
// is one, and the fault.
std::optional<Recording> ParseRecording(std::string_view text, std::string_view name,
                                        std::string& error);

// Where a recording goes: a file, in the program. The recorder hands it
// whole lines only, so that a sink that keeps all of each batch or none of
// it always holds a recording that reads.
class RecordingSink {
 public:
  // Appends whole lines. False, with the reason in error, when they could
  // not all be kept: then none of them is, and nothing more will be.
  virtual bool Append(std::string_view lines, std::string& error) = 0;
  // The game has started: the recording takes the place asked for. False,
  // with the reason in error, when it cannot.
  virtual bool Keep(std::string& error) = 0;
  // The game did not start: nothing of the recording stays.
  virtual void Discard() = 0;
  // The recording is complete. False, with the reason, if the last of it
  // could not be written.
  virtual bool Close(std::string& error) = 0;

 protected:
  ~RecordingSink() = default;
};

// Writes a recording as the game goes. Lines are formatted into a fixed
// buffer, which goes to the sink with every checkpoint (every second of
// game time), when it is full, and at the end: recording allocates nothing
// once it is open. A write that fails stops the recording where its last
// whole batch of lines ends; the game goes on unrecorded.
class Recorder {
 public:
  Recorder() = default;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Starts the recording in sink with its head: the seed and the pace
  // (ticks per second) of the game. False, with the reason in error, when
  // the head cannot be written.
  bool Open(RecordingSink& sink, uint32_t seed, int pace, std::string_view gameVersion,
            std::string& error);
  // Recording: opened, and no write has failed nor the end come.
  bool IsOpen() const { return sink_ != nullptr; }

  // Start-up has made the game: the checkpoint of tick 0, and the
  // recording takes its place. False, with the reason in error, when it
  // cannot; nothing is recorded then.
  bool Started(const Form1State& state, std::string& error);
  // The inputs, as the game's handlers receive them.
  void KeyDown(int16_t keyCode, int16_t shift, bool autoRepeat);
  void KeyUp(int16_t keyCode, int16_t shift);
  void FocusLost();
  void Wind();
  void Slider(int slider, int16_t value);
  // A frame has run: every CheckpointEvery ticks, the checkpoint.
  void FrameDone(const Form1State& state);
  // The last line. Lost and Won are recorded from inside the frame that
  // ended the game, Closed between frames; a game that has not started
  // leaves no recording at all. The recorder takes nothing more. False,
  // with the reason in error, when the end cannot be written.
  bool End(const Form1State& state, Outcome outcome, std::string& error);
  // The lines so far to the sink.
  void Flush();

  // True once, with the reason in error, after a write has failed and
  // stopped the recording.
  bool TakeFailure(std::string& error);
  // A write has failed: the recording stops short of the game.
  bool Failed() const { return failed_; }
  int64_t Ticks() const { return tick_; }

 private:
  // Starts a line "tick word": the caller appends its fields and Finish()es it.
  void Begin(int64_t tick, std::string_view word);
  // A space and the number.
  void Arg(int64_t value);
  void Number(int64_t value);
  void Text(std::string_view text);
  void HashField(uint64_t hash);
  void Finish();
  // The lines so far to the sink; false, the recording stopped, if they
  // could not be written.
  bool Write();

  RecordingSink* sink_ = nullptr;
  bool started_ = false;
  bool failed_ = false;
  bool failureSaid_ = false;
  std::string failure_;  // the reason of the failed write
  int64_t tick_ = 0;
  static constexpr std::size_t LineRoom = 96;  // more than the longest line
  std::array<char, 16384> buffer_{};
  std::size_t used_ = 0;
};

}  // namespace kestrune
