#include "game/replay.h"

#include "game/keyboard.h"
#include "game/random.h"
#include "game/state_hash.h"

namespace kestrune {

void StartGame(Form1State& state, UniformSource& random) {
  ResetControls(state);
  CreateGeometry(state.HeightMap, random);
  InitialiseTanks(state);
  InitialiseShells(state);
}

void ApplyInput(const RecordedEvent& input, Form1State& state, Simulation& simulation,
                RecordedSliders& sliders) {
  switch (input.Kind) {
    case EventKind::KeyDown:
    case EventKind::KeyRepeat:
      Form_KeyDown(state, input.Code, input.Value, input.Kind == EventKind::KeyRepeat);
      break;
    case EventKind::KeyUp: Form_KeyUp(state, input.Code, input.Value); break;
    case EventKind::FocusLost: Form_LostFocus(state); break;
    case EventKind::Wind: simulation.TimerWind_Timer(); break;
    case EventKind::Slider: sliders.Set(input.Code, input.Value); break;
    case EventKind::Check:
    case EventKind::End: break;  // not inputs
  }
}

Verdict Verify(const Recording& recording) {
  Form1State state;
  NullDraw draw;
  RecordedSliders sliders;
  GameOverHost host;
  SeededUniform random(recording.Seed);
  StartGame(state, random);
  Simulation simulation(state, draw, sliders, host, random);

  Verdict verdict;
  for (const RecordedEvent& event : recording.Events) {
    const bool gameOver = event.Kind == EventKind::End && event.Ending != Outcome::Closed;
    while (verdict.Ticks < event.Tick) {
      simulation.TimerMain_Timer();
      ++verdict.Ticks;
      // The game ends only where the recording says it does.
      if (host.Ended && !(gameOver && verdict.Ticks == event.Tick)) {
        verdict.DiffersFrom = verdict.Ticks;
        return verdict;
      }
    }
    if (event.Kind == EventKind::Check || event.Kind == EventKind::End) {
      const bool same = HashOf(state) == event.Hash && host.Ended == gameOver &&
                        (!gameOver || host.Message == OutcomeText(event.Ending));
      if (!same) {
        verdict.DiffersFrom = event.Tick;
        return verdict;
      }
      if (event.Kind == EventKind::End) verdict.Ending = event.Ending;
    } else {
      ApplyInput(event, state, simulation, sliders);
    }
  }
  return verdict;
}

std::string VerdictLine(std::string_view name, const Verdict& verdict) {
  std::string line(name);
  if (verdict.DiffersFrom) {
    return line + ": does not play back the same from tick " + std::to_string(*verdict.DiffersFrom);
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
