// SPDX-License-Identifier: MIT
#include "game/replay.h"

#include "game/keyboard.h"
#include "game/random.h"
#include "game/state_hash.h"

namespace kestrune {

// Applies every event of the given tick in file order, through the same handlers the window calls.
// A slider event goes to the headless panel, where the simulation reads it. The first check or end
// that does not match stops the run and returns that tick.
std::optional<int64_t> Replayer::RunTick(int64_t ticks, Simulation& simulation) {
  for (; next_ < events_.size() && events_[next_].Tick == ticks; ++next_) {
    const RecordedEvent& event = events_[next_];
    switch (event.Kind) {
      case EventKind::KeyDown:
      case EventKind::KeyRepeat:
        Form_KeyDown(state_, event.Code, event.Value, event.Kind == EventKind::KeyRepeat,
                     simulation.Sounds());
        break;
      case EventKind::KeyUp: Form_KeyUp(state_, event.Code, event.Value); break;
      case EventKind::FocusLost: Form_LostFocus(state_); break;
      case EventKind::Wind: simulation.TimerWind_Timer(); break;
      case EventKind::Slider: sliders_.Set(event.Code, event.Value); break;
      case EventKind::Check:
      case EventKind::End:
        // A game over recorded here was not one in this play.
        if (HashOf(state_) != event.Hash ||
            (event.Kind == EventKind::End && event.Ending != Outcome::Closed)) {
          partedAtEnd_ = event.Kind == EventKind::End;
          return ticks;
        }
        // lastMatch_ moves only on a matching hash, which gives the last match that PartingText
        // reports.
        lastMatch_ = ticks;
        break;
    }
  }
  return std::nullopt;
}

// Called after a frame has ended the game. The next event must be an end at that same tick, with
// the same outcome and the same hash. On a match it is consumed.
bool Replayer::EndsAs(int64_t ticks, Outcome outcome) {
  const RecordedEvent* event = Done() ? nullptr : &events_[next_];
  if (event == nullptr || event->Kind != EventKind::End || event->Tick != ticks ||
      event->Ending == Outcome::Closed || event->Ending != outcome ||
      HashOf(state_) != event->Hash) {
    partedAtEnd_ = true;
    return false;
  }
  ++next_;
  lastMatch_ = ticks;
  return true;
}

// Rebuilds the game headless from the seed. It applies tick 0's events before the first frame,
// then alternates one frame with that tick's events. Ticks counts the frames run. For example, a
// recording ending "1200 end <hash> You Win!" must see frame 1200 end the game as Won.
Verdict Verify(const Recording& recording) {
  Form1State state;
  NullDraw draw;
  HeadlessPanel sliders;
  HeadlessHost host;
  SeededUniform random(recording.Seed);
  StartGame(state, random);
  Simulation simulation(state, draw, sliders, host, random);
  Replayer replayer(recording, state, sliders);

  Verdict verdict;
  verdict.DiffersFrom = replayer.RunTick(0, simulation);
  while (!verdict.DiffersFrom && !replayer.Done()) {
    simulation.TimerMain_Timer();
    ++verdict.Ticks;
    if (host.Ended) {
      if (!host.Ending || !replayer.EndsAs(verdict.Ticks, *host.Ending)) {
        verdict.DiffersFrom = verdict.Ticks;
      }
      break;
    }
    verdict.DiffersFrom = replayer.RunTick(verdict.Ticks, simulation);
  }
  if (verdict.DiffersFrom) {
    verdict.LastMatch = replayer.LastMatch();
    verdict.PartsAtEnd = replayer.PartedAtEnd();
  }
  // Taken from the last line; with no end line the verdict reads cut short.
  if (!recording.Events.empty() && recording.Events.back().Kind == EventKind::End) {
    verdict.Ending = recording.Events.back().Ending;
  }
  return verdict;
}

// For example, a last match of 500 and a difference at 750 reads "does not play back the same
// after tick 500 (the checkpoint of tick 750 differs)".
std::string PartingText(std::optional<int64_t> lastMatch, int64_t differs, bool atEnd) {
  // Between two checkpoints nothing tells the ticks apart: the last known
  // to match and the first known not to are all there is to say.
  std::string text = "does not play back the same ";
  text += lastMatch ? "after tick " + std::to_string(*lastMatch) : std::string("from the start");
  text += atEnd ? " (the game's end at tick " : " (the checkpoint of tick ";
  return text + std::to_string(differs) + " differs)";
}

// A parting verdict gives only where the play parted; otherwise the line gives the tick count and
// how the game ended.
std::string VerdictLine(std::string_view name, const Verdict& verdict) {
  std::string line(name);
  if (verdict.DiffersFrom) {
    return line + ": " +
           PartingText(verdict.LastMatch, *verdict.DiffersFrom, verdict.PartsAtEnd);
  }
  line += ": " + std::to_string(verdict.Ticks) + " ticks, ";
  if (!verdict.Ending) {
    line += "cut short";
  } else if (*verdict.Ending == Outcome::Closed) {
    line += "closed before the end";
  } else {
    line += OutcomeText(*verdict.Ending);
  }
  return line + ", every checkpoint matches";
}

}  // namespace kestrune
