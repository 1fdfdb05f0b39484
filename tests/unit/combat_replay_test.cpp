// A whole seeded game played twice from the same seed and the same keys
// must come out the same, down to every drawing call.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/keyboard.h"
#include "fakes.h"
#include "game/random.h"
#include "game/simulation.h"
#include "game/state.h"

namespace kestrune::fakes {
namespace {

constexpr int WindEvery = 1250;  // 5000 ms of 4 ms frames
constexpr int MaxFrames = 8000;
constexpr uint32_t Seed = 1;  // a game of some 4750 frames with this script

struct KeyEvent {
  int Frame;  // delivered just before this frame
  int16_t Key;
  bool Down;
};

// Drive up the diagonal, raise the gun, then keep weaving (which spoils
// the enemy's aim for a few thousand frames) while firing weapons 1 and 2
// again and again and weapon 3 now and then, riding the shells at times.
std::vector<KeyEvent> Script() {
  std::vector<KeyEvent> keys{
      {1, Key::Up, true},   {1, Key::PageUp, true}, {12, Key::PageUp, false}, {40, Key::Up, false},
      {90, Key::Z, true},   {95, Key::X, true},     {100, Key::C, true},      {130, Key::R, true},
      {170, Key::R, false}, {400, Key::Q, true},    {900, Key::Q, true},      {950, Key::W, true},
  };
  const int16_t weave[] = {Key::Left, Key::Up, Key::Right, Key::Down};
  for (int frame = 100; frame < MaxFrames; frame += 60) {
    const int16_t key = weave[(frame - 100) / 60 % 4];
    keys.push_back({frame, key, true});
    keys.push_back({frame + 60, key, false});
  }
  for (int frame = 300; frame < MaxFrames; frame += 97) {
    keys.push_back({frame, Key::Z, true});
    keys.push_back({frame + 5, Key::X, true});
    keys.push_back({frame + 13, Key::T, true});
    keys.push_back({frame + 40, Key::T, false});
  }
  for (int frame = 1500; frame < MaxFrames; frame += 1500) keys.push_back({frame, Key::C, true});
  std::stable_sort(keys.begin(), keys.end(),
                   [](const KeyEvent& a, const KeyEvent& b) { return a.Frame < b.Frame; });
  return keys;
}

struct Played {
  Form1State State;
  std::vector<DrawCall> Draws;
  std::vector<std::string> Panel;  // one line per frame
  std::vector<std::string> Host;
  int Frames = 0;
};

void Play(Played& run, uint32_t seed) {
  Form1State& s = run.State;
  RecordingDraw draw;
  FakePanel panel;
  FakeHost host;
  SeededUniform random(seed);
  Simulation sim(s, draw, panel, host, random);
  // Start-up's order: controls, terrain, tanks, shells.
  ResetControls(s);
  CreateGeometry(s.HeightMap, random);
  InitialiseTanks(s);
  InitialiseShells(s);

  const std::vector<KeyEvent> keys = Script();
  std::size_t next = 0;
  for (int frame = 1; frame <= MaxFrames && host.Unloads == 0; ++frame) {
    if (frame % WindEvery == 0) sim.TimerWind_Timer();
    for (; next < keys.size() && keys[next].Frame == frame; ++next) {
      if (keys[next].Down) {
        Form_KeyDown(s, keys[next].Key, 0, false);
      } else {
        Form_KeyUp(s, keys[next].Key, 0);
      }
    }
    sim.TimerMain_Timer();
    run.Frames = frame;
    run.Draws.insert(run.Draws.end(), draw.Calls.begin(), draw.Calls.end());
    draw.Clear();
    std::ostringstream line;
    line << std::hexfloat << panel.Label1Caption << '|' << panel.Bar1X2;
    for (int w = 1; w <= 3; ++w) line << '|' << panel.ReloadLineX2(w) << panel.ReadyVisible(w);
    run.Panel.push_back(line.str());
  }
  run.Host = host.Log;
}

TEST(Replay, SameSeedAndKeysPlayTheSameGame) {
  Played first;
  Played second;
  Play(first, Seed);
  Play(second, Seed);

  EXPECT_EQ(first.Frames, second.Frames);
  EXPECT_TRUE(first.State == second.State);
  EXPECT_EQ(first.Host, second.Host);
  EXPECT_EQ(first.Panel, second.Panel);
  EXPECT_TRUE(first.Draws == second.Draws);

  // The game was played out through several wind changes, and it ended.
  EXPECT_GT(first.Frames, 3 * WindEvery);
  std::size_t fireballs = 0;
  for (const DrawCall& c : first.Draws) fireballs += std::holds_alternative<call::DrawFireball>(c);
  EXPECT_GT(fireballs, 10u);
  ASSERT_EQ(first.Host.size(), 4u);
  EXPECT_EQ(first.Host[3], "Unload");
}

// The window draws only the ticks whose picture the display shows and runs
// the others through NullDraw. Which ticks draw must not change the game:
// played drawing every tick, one tick in four and none, it keeps the same
// state after every tick and ends in the same tick, the same way.
TEST(Replay, WhichTicksDrawChangesNothing) {
  struct Way {
    int DrawEvery;  // 0: no tick draws
    Form1State State;
    RecordingDraw Recorder;
    NullDraw None;
    FakePanel Panel;
    FakeHost Host;
    SeededUniform Random{Seed};
    int EndedAt = 0;
  };
  std::vector<std::unique_ptr<Way>> ways;
  for (int every : {1, 4, 0}) {
    ways.push_back(std::make_unique<Way>());
    Way& way = *ways.back();
    way.DrawEvery = every;
    ResetControls(way.State);
    CreateGeometry(way.State.HeightMap, way.Random);
    InitialiseTanks(way.State);
    InitialiseShells(way.State);
  }
  const std::vector<KeyEvent> keys = Script();
  std::size_t next = 0;
  for (int frame = 1; frame <= MaxFrames && ways[0]->Host.Unloads == 0; ++frame) {
    const std::size_t first = next;
    for (auto& way : ways) {
      Form1State& s = way->State;
      if (frame % WindEvery == 0) {
        Simulation(s, way->None, way->Panel, way->Host, way->Random).TimerWind_Timer();
      }
      for (next = first; next < keys.size() && keys[next].Frame == frame; ++next) {
        if (keys[next].Down) {
          Form_KeyDown(s, keys[next].Key, 0, false);
        } else {
          Form_KeyUp(s, keys[next].Key, 0);
        }
      }
      const bool drawn = way->DrawEvery != 0 && frame % way->DrawEvery == 0;
      way->Recorder.Clear();
      Simulation(s, drawn ? static_cast<FrameDraw&>(way->Recorder) : way->None, way->Panel,
                 way->Host, way->Random)
          .TimerMain_Timer();
      if (way->Host.Unloads != 0 && way->EndedAt == 0) way->EndedAt = frame;
      // A drawn tick is a whole picture, presented unless it ended the game.
      if (drawn && way->Host.Unloads == 0) {
        EXPECT_EQ(way->Recorder.Count<call::Present>(), 1u) << "frame " << frame;
      }
    }
    for (std::size_t k = 1; k < ways.size(); ++k) {
      ASSERT_TRUE(ways[k]->State == ways[0]->State)
          << "drawing every " << ways[k]->DrawEvery << " ticks, frame " << frame;
    }
  }
  // The game ended, in the same tick each way, with one message box, the
  // timers switched off first and the unload last.
  EXPECT_GT(ways[0]->EndedAt, 0);
  for (const auto& way : ways) {
    SCOPED_TRACE(way->DrawEvery);
    EXPECT_EQ(way->EndedAt, ways[0]->EndedAt);
    EXPECT_EQ(way->Host.Log, ways[0]->Host.Log);
    EXPECT_EQ(way->Host.Messages().size(), 1u);
  }
  EXPECT_EQ(ways[0]->Host.Log.back(), "Unload");
}

}  // namespace
}  // namespace kestrune::fakes
