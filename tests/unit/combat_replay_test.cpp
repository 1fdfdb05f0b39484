// SPDX-License-Identifier: MIT
// A whole seeded game from a script of keys. Played twice from the same
// seed it must come out the same, down to every drawing call. And every 500
// frames, and once more at its end, a hash of the whole game state and of
// everything the frames drew and showed so far must equal the value
// recorded in RecordedHashes, so that a change of any result, however
// slight, fails here rather than passing unseen.
//
// When a change of results is meant, record the new values: run
//
//   KESTRUNE_RECORD_REPLAY=1 build/test/tests/kestrune_unit_tests --gtest_filter='Replay.*'
//
// and paste the table it prints over RecordedHashes. The values do not
// depend on the build type or the compiler: every value is hashed byte by
// byte from its fields, never from a struct's memory with its padding
// (game/state_hash.h). Nor do they depend on the CPU or the C library: the
// sine, cosine and arctangent are correctly rounded (math/exact_math.h),
// and the long label checks these values on arm64, armhf and i386 and
// without FMA.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "game/keyboard.h"
#include "fakes.h"
#include "game/picture.h"
#include "game/random.h"
#include "game/simulation.h"
#include "game/state.h"
#include "game/state_hash.h"

namespace kestrune::fakes {
namespace {

constexpr int WindEvery = 1250;  // 5000 ms of 4 ms frames
constexpr int MaxFrames = 8000;
constexpr uint32_t Seed = 3;  // a game of some 4750 frames with this script
constexpr int HashEvery = 500;

// After frames 500, 1000, ... and, last, after the game's end.
const std::vector<uint64_t> RecordedHashes = {
    0xfd31a6683ecf3d98ull,
    0x0fe651e94b8af8b8ull,
    0xdc10ad5d2f94cec9ull,
    0x840d887e2a86e431ull,
    0xb858ad36e6ca9edeull,
    0x383737464f88d9dcull,
    0x9182abd73fc48677ull,
    0xfe1907ed4cb68836ull,
    0x6b768c63c77ecb5dull,
    0x2020d767e16bc2e8ull,
};

// Converts to anything: an aggregate that can be built from N of these
// has N fields.
struct AnyField {
  template <typename T>
  operator T() const;
};

template <typename T, typename... Fields>
constexpr int FieldCount() {
  if constexpr (requires { T{Fields{}..., AnyField{}}; }) {
    return FieldCount<T, Fields..., AnyField>();
  } else {
    return sizeof...(Fields);
  }
}

// Calls f with each field of a drawing call, in their order.
template <typename Call, typename F>
void ForEachField(const Call& c, F f) {
  constexpr int count = FieldCount<Call>();
  static_assert(count <= 6, "a drawing call of more fields: add its case here");
  if constexpr (count == 1) {
    const auto& [a] = c;
    f(a);
  } else if constexpr (count == 2) {
    const auto& [a, b] = c;
    f(a), f(b);
  } else if constexpr (count == 3) {
    const auto& [a, b, d] = c;
    f(a), f(b), f(d);
  } else if constexpr (count == 4) {
    const auto& [a, b, d, e] = c;
    f(a), f(b), f(d), f(e);
  } else if constexpr (count == 6) {
    const auto& [a, b, d, e, g, h] = c;
    f(a), f(b), f(d), f(e), f(g), f(h);
  } else {
    static_assert(count == 0, "a drawing call of five fields: add its case here");
  }
}

// The game's state hash, also fed the drawing and the panel.
class Hasher : public StateHash {
 public:
  using StateHash::Add;
  void Add(ShellModel m) { Add(static_cast<int16_t>(m)); }
  void Add(const Point3& p) { AddAll(p.X, p.Y, p.Z); }
  void Add(const Rgba& c) { AddAll(c.R, c.G, c.B, c.A); }
  void Add(const HealthBar& b) { AddAll(b.Xl, b.Xm, b.Xr, b.Y0, b.Y1); }
  void Add(const TrailTube& t) {
    AddAll(t.Start, t.AngleDeg, t.D, t.H, t.HPlusR1, t.HMinusR1, t.R0, t.R1, t.StartColour,
           t.EndColour, t.Gradient);
  }
  // Which call, then its fields.
  void Add(const DrawCall& c) {
    Bytes(c.index(), 1);
    std::visit([&](const auto& k) { ForEachField(k, [&](const auto& f) { Add(f); }); }, c);
  }

  template <typename... T>
  void AddAll(const T&... values) {
    (Add(values), ...);
  }
};

struct KeyEvent {
  int Frame;  // delivered just before this frame
  int16_t Key;
  bool Down;
};

// Drive up the diagonal into the reach of the enemy's weapon 1, raise the
// gun, then keep weaving (which spoils the enemy's aim for a few thousand
// frames) while firing weapons 1 and 2 again and again and weapon 3 now and
// then, riding the shells at times.
std::vector<KeyEvent> Script() {
  std::vector<KeyEvent> keys{
      {1, Key::Up, true},   {1, Key::PageUp, true}, {12, Key::PageUp, false}, {90, Key::Z, true},
      {95, Key::X, true},   {100, Key::C, true},    {110, Key::Up, false},    {130, Key::R, true},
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
  std::vector<uint64_t> Hashes;  // as RecordedHashes
};

void Play(Played& run, uint32_t seed) {
  Form1State& s = run.State;
  RecordingDraw draw;
  FakePanel panel;
  FakeHost host;
  SeededUniform random(seed);
  Simulation sim(s, draw, panel, host, random);
  StartGame(s, random);

  const std::vector<KeyEvent> keys = Script();
  std::size_t next = 0;
  Hasher hash;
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
    for (const DrawCall& c : draw.Calls) hash.Add(c);
    hash.AddAll(panel.Label1Caption, panel.Bar1X2, panel.ReloadLineX2, panel.ReadyVisible);
    if (frame % HashEvery == 0) {
      hash.Add(s);
      run.Hashes.push_back(hash.Value());
    }
    run.Draws.insert(run.Draws.end(), draw.Calls.begin(), draw.Calls.end());
    draw.Clear();
    std::ostringstream line;
    line << std::hexfloat << panel.Label1Caption << '|' << panel.Bar1X2;
    for (int w = 1; w <= 3; ++w) line << '|' << panel.ReloadLineX2(w) << panel.ReadyVisible(w);
    run.Panel.push_back(line.str());
  }
  run.Host = host.Log;
  hash.Add(s);
  hash.Add(static_cast<uint32_t>(run.Frames));
  for (const std::string& entry : run.Host) hash.Add(entry);
  run.Hashes.push_back(hash.Value());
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

TEST(Replay, PlaysTheRecordedGame) {
  Played run;
  Play(run, Seed);
  if (std::getenv("KESTRUNE_RECORD_REPLAY") != nullptr) {
    std::printf("const std::vector<uint64_t> RecordedHashes = {\n");
    for (const uint64_t h : run.Hashes) std::printf("    0x%016" PRIx64 "ull,\n", h);
    std::printf("};\n");
  }
  EXPECT_EQ(run.Hashes, RecordedHashes)
      << "the game's results have changed; if that is meant, record them anew (see the top of "
         "this file)";
}

// The window draws only the ticks whose picture the display shows, through
// the picture recorder, and runs the others through the fireball keeper
// (game/picture.h). Which ticks draw must not change the game:
// played drawing every tick, one tick in four and none, it keeps the same
// state after every tick and ends in the same tick, the same way.
TEST(Replay, WhichTicksDrawChangesNothing) {
  struct Way {
    int DrawEvery;  // 0: no tick draws
    Form1State State;
    RecordingDraw Recorder;
    FireballKeeper Kept;
    PictureRecorder Picture{Kept, Recorder};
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
    StartGame(way.State, way.Random);
  }
  const std::vector<KeyEvent> keys = Script();
  std::size_t next = 0;
  for (int frame = 1; frame <= MaxFrames && ways[0]->Host.Unloads == 0; ++frame) {
    const std::size_t first = next;
    for (auto& way : ways) {
      Form1State& s = way->State;
      if (frame % WindEvery == 0) {
        Simulation(s, way->Kept, way->Panel, way->Host, way->Random).TimerWind_Timer();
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
      Simulation(s, drawn ? static_cast<FrameDraw&>(way->Picture) : way->Kept, way->Panel,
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
