// SPDX-License-Identifier: MIT
// The sounds a game reports: the golden recordings played back headlessly
// with a sink that notes every sound with its tick. Each one must be heard
// exactly where and when the game shows or does the thing it stands for:
// a blast or an air burst with its fireball, a hit with the player's loss
// of hit points, a launch with its reload counter set, the end with the
// message. And hearing must change nothing: the recordings still verify.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/recording_file.h"
#include "fakes.h"
#include "game/random.h"
#include "game/recording.h"
#include "game/replay.h"
#include "game/simulation.h"
#include "weapons/weapons.h"

namespace kestrune::fakes {
namespace {

// A sound and its tick, numbered as the recording numbers its events: a
// key's launch after N frames at N, the sounds of the N-th frame at N.
struct Heard {
  int64_t Tick;
  GameSound Sound;
};

class RecordingSound final : public SoundSink {
 public:
  int64_t Tick = 0;
  std::vector<Heard> Sounds;
  std::vector<std::pair<Point3, Point3>> Listeners;  // one per frame

  void Listener(Point3 eye, Point3 centre) override { Listeners.emplace_back(eye, centre); }
  void Play(const GameSound& sound) override { Sounds.push_back({Tick, sound}); }
};

// One frame's worth of what the game showed, for comparing with what it said.
struct FrameFacts {
  std::vector<Point3> Fireballs;
  bool PlayerHurt = false;
  OneBased<bool, 3> PlayerReloaded{};  // a launch set the counter since the last frame
  OneBased<bool, 3> EnemyReloaded{};
};

struct Played {
  std::vector<Heard> Sounds;
  std::vector<FrameFacts> Frames;  // index: tick
  std::optional<int64_t> Differs;
  int64_t Ticks = 0;
  std::string Message;
  Point3 Enemy{};  // the enemy's tank, drawing units
};

Played Play(const std::string& name) {
  std::string error;
  const std::optional<Recording> recording =
      ReadRecording((std::string(KESTRUNE_RECORDINGS) + "/" + name).c_str(), error);
  EXPECT_TRUE(recording) << error;
  Played played;
  if (!recording) return played;

  Form1State state;
  RecordingDraw draw;
  HeadlessPanel sliders;
  HeadlessHost host;
  RecordingSound sound;
  SeededUniform random(recording->Seed);
  StartGame(state, random);
  const Tank& enemy = state.EnemyTank;
  played.Enemy = {enemy.X * DrawScale, enemy.Y * DrawScale, enemy.Z * DrawScale};
  Simulation simulation(state, draw, sliders, host, random, sound);
  Replayer replayer(*recording, state, sliders);

  // The counters a launch has just set: a frame counts every set one down.
  const auto launchesSet = [&](FrameFacts& facts) {
    for (int w = 1; w <= 3; ++w) {
      facts.PlayerReloaded(w) = state.PlayerTank.Reload(w) == Weapons(w).ReloadTicks;
    }
  };
  played.Differs = replayer.RunTick(0, simulation);
  launchesSet(played.Frames.emplace_back());
  while (!played.Differs && !replayer.Done()) {
    const Form1State before = state;
    draw.Clear();
    sound.Tick = ++played.Ticks;
    simulation.TimerMain_Timer();
    EXPECT_EQ(sound.Listeners.size(), static_cast<std::size_t>(played.Ticks));
    if (const auto looks = draw.Find<call::LookAt>(); looks.size() == 1) {
      const auto& [eye, centre] = sound.Listeners.back();
      const call::LookAt& l = looks[0];
      EXPECT_EQ(eye, (Point3{float(l.EyeX), float(l.EyeY), float(l.EyeZ)}));
      EXPECT_EQ(centre, (Point3{float(l.CenterX), float(l.CenterY), float(l.CenterZ)}));
    }
    FrameFacts facts;
    for (const call::DrawFireball& f : draw.Find<call::DrawFireball>()) {
      facts.Fireballs.push_back(f.At);
    }
    facts.PlayerHurt = state.PlayerTank.Health < before.PlayerTank.Health;
    for (int w = 1; w <= 3; ++w) {
      // The frame counts down by one; a launch in it sets the full count.
      facts.EnemyReloaded(w) = state.EnemyTank.Reload(w) == Weapons(w).ReloadTicks;
    }
    if (host.Ended) {
      played.Message = host.Message;
      if (!replayer.EndsAs(played.Ticks, *host.Ending)) played.Differs = played.Ticks;
      played.Frames.push_back(facts);
      break;
    }
    played.Differs = replayer.RunTick(played.Ticks, simulation);
    launchesSet(facts);
    played.Frames.push_back(facts);
  }
  played.Sounds = sound.Sounds;
  return played;
}

struct GoldenGame {
  const char* Name;
  const char* Message;  // the game's end, "" when closed
  friend void PrintTo(const GoldenGame& game, std::ostream* out) { *out << game.Name; }
};

class GoldenSounds : public testing::TestWithParam<GoldenGame> {};

TEST_P(GoldenSounds, EachSoundWithWhatItStandsFor) {
  const GoldenGame& game = GetParam();
  const Played played = Play(game.Name);
  ASSERT_FALSE(played.Differs) << "hearing the game changed it from tick " << *played.Differs;
  EXPECT_EQ(played.Message, game.Message);

  // Per tick: the blasts and bursts in order against the fireballs in
  // order, one hit in a frame that hurt the player, one launch per counter
  // a launch set.
  std::vector<std::vector<GameSound>> byTick(played.Frames.size());
  for (const Heard& h : played.Sounds) {
    ASSERT_LT(h.Tick, static_cast<int64_t>(byTick.size()));
    byTick[h.Tick].push_back(h.Sound);
  }
  int launches = 0, enemyLaunches = 0, blasts = 0, bursts = 0, hits = 0;
  for (std::size_t tick = 0; tick < byTick.size(); ++tick) {
    SCOPED_TRACE("tick " + std::to_string(tick));
    const FrameFacts& facts = played.Frames[tick];
    std::vector<Point3> booms;
    int hitsHere = 0;
    OneBased<int, 3> launched{}, enemyLaunched{};
    for (const GameSound& s : byTick[tick]) {
      switch (s.Kind) {
        case SoundKind::Blast:
        case SoundKind::AirBurst:
          booms.push_back(s.At);
          (s.Kind == SoundKind::Blast ? blasts : bursts)++;
          if (s.Kind == SoundKind::AirBurst) {
            EXPECT_EQ(s.Weapon, 3);
          }
          break;
        case SoundKind::PlayerHit: ++hitsHere; break;
        case SoundKind::PlayerLaunch: ++launched(s.Weapon); break;
        case SoundKind::EnemyLaunch:
          ++enemyLaunched(s.Weapon);
          // From the far corner: the enemy's muzzle is within a tenth of a grid unit.
          EXPECT_NEAR(s.At.X, played.Enemy.X, 0.5);
          EXPECT_NEAR(s.At.Y, played.Enemy.Y, 0.5);
          EXPECT_NEAR(s.At.Z, played.Enemy.Z, 0.5);
          break;
        case SoundKind::Win:
        case SoundKind::Loss:
          EXPECT_EQ(tick + 1, byTick.size()) << "the end sounds only in the last frame";
          EXPECT_EQ(s.Kind == SoundKind::Win ? "You Win!" : "You Lost!", played.Message);
          break;
      }
    }
    EXPECT_EQ(booms, facts.Fireballs);
    EXPECT_EQ(hitsHere > 0, facts.PlayerHurt);
    EXPECT_LE(hitsHere, static_cast<int>(booms.size()));
    for (int w = 1; w <= 3; ++w) {
      EXPECT_EQ(launched(w), facts.PlayerReloaded(w) ? 1 : 0) << "weapon " << w;
      EXPECT_EQ(enemyLaunched(w), facts.EnemyReloaded(w) ? 1 : 0) << "enemy weapon " << w;
      launches += launched(w);
      enemyLaunches += enemyLaunched(w);
    }
    hits += hitsHere;
  }
  // The game's end, if it came, is the last thing heard.
  if (*game.Message != 0) {
    ASSERT_FALSE(played.Sounds.empty());
    EXPECT_EQ(played.Sounds.back().Sound.Kind,
              std::string_view(game.Message) == "You Win!" ? SoundKind::Win : SoundKind::Loss);
  }
  // Every kind of sound but one end comes up in these games.
  EXPECT_GT(launches, 0);
  EXPECT_GT(enemyLaunches, 0);
  EXPECT_GT(blasts, 0);
  EXPECT_GT(hits + bursts, 0);
}

INSTANTIATE_TEST_SUITE_P(Games, GoldenSounds,
                         testing::Values(GoldenGame{"win.kestrune", "You Win!"},
                                         GoldenGame{"loss.kestrune", "You Lost!"},
                                         GoldenGame{"closed.kestrune", ""}),
                         [](const auto& info) {
                           std::string name = info.param.Name;
                           return name.substr(0, name.find('.'));
                         });

// The golden win, sound by sound: the tick, what, and the weapon. The
// player fires weapon 3 only (the C key, 67), the enemy all three.
TEST(GoldenSounds, TheWinHeardAtItsTicks) {
  struct Expected {
    int64_t Tick;
    SoundKind Kind;
    int Weapon;
  };
  constexpr SoundKind Launch = SoundKind::PlayerLaunch, Enemy = SoundKind::EnemyLaunch,
                      Blast = SoundKind::Blast, Burst = SoundKind::AirBurst,
                      Hit = SoundKind::PlayerHit, Win = SoundKind::Win;
  const Expected expected[] = {
    {101, Enemy, 2}, {181, Enemy, 3}, {202, Enemy, 2}, {217, Blast, 2}, {220, Launch, 1},
    {237, Blast, 1}, {250, Launch, 2}, {250, Launch, 3}, {303, Enemy, 2}, {315, Burst, 3},
    {362, Enemy, 3}, {404, Enemy, 2}, {437, Launch, 3}, {502, Burst, 3}, {505, Enemy, 2},
    {525, Blast, 2}, {543, Enemy, 3}, {606, Enemy, 2}, {606, Burst, 3}, {606, Hit, 0},
    {624, Blast, 2}, {624, Launch, 3}, {689, Burst, 3}, {707, Enemy, 2}, {724, Enemy, 3},
    {789, Burst, 3}, {789, Hit, 0}, {808, Enemy, 2}, {811, Launch, 3}, {876, Burst, 3},
    {905, Enemy, 3}, {909, Enemy, 2}, {924, Blast, 2}, {946, Blast, 3}, {998, Launch, 3},
    {1010, Enemy, 2}, {1032, Blast, 2}, {1063, Burst, 3}, {1086, Enemy, 3}, {1111, Enemy, 2},
    {1136, Blast, 2}, {1152, Burst, 3}, {1152, Hit, 0}, {1185, Launch, 3}, {1212, Enemy, 2},
    {1250, Burst, 3}, {1267, Enemy, 3}, {1313, Enemy, 2}, {1339, Blast, 2}, {1372, Launch, 3},
    {1414, Enemy, 2}, {1437, Burst, 3}, {1442, Blast, 2}, {1448, Enemy, 3}, {1489, Blast, 3},
    {1515, Enemy, 2}, {1559, Launch, 3}, {1616, Enemy, 2}, {1624, Burst, 3}, {1625, Win, 0},
  };
  const Played played = Play("win.kestrune");
  ASSERT_EQ(played.Sounds.size(), std::size(expected));
  for (std::size_t i = 0; i < played.Sounds.size(); ++i) {
    const Heard& h = played.Sounds[i];
    EXPECT_EQ(h.Tick, expected[i].Tick) << "sound " << i;
    EXPECT_EQ(h.Sound.Kind, expected[i].Kind) << "sound " << i << " at tick " << h.Tick;
    EXPECT_EQ(h.Sound.Weapon, expected[i].Weapon) << "sound " << i << " at tick " << h.Tick;
  }
}

}  // namespace
}  // namespace kestrune::fakes
