// SPDX-License-Identifier: MIT
// The seed the window tests play (TEST_SEED in tests/app/x11.bash) and what
// they count on it for, played headlessly. In the window the wind timer
// runs every 5 s of wall time, so the ticks it comes at depend on start-up
// and on the machine's pace, and the keys' ticks on xdotool's: each play
// runs at every offset of the wind and over the spread of key timings the
// tests allow. A change of the game's arithmetic may change how this seed's
// game goes; if one of these fails, the window tests need another seed, one
// that passes here.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "game/keyboard.h"
#include "game/random.h"
#include "game/replay.h"
#include "game/simulation.h"

namespace kestrune {
namespace {

constexpr int64_t TicksPerSecond = 250;
// The wind timer's interval in ticks at full pace; a slower machine runs
// fewer ticks between two winds.
constexpr int64_t WindEvery = 5 * TicksPerSecond;
constexpr int64_t SlowWindEvery = 4 * TicksPerSecond;
constexpr int64_t WindOffsetStep = WindEvery / 10;
// Backing from the start, the tank reaches the corner (0, 0) in 23 ticks.
constexpr int64_t TicksToCorner = 23;
constexpr int64_t Held = 1'000'000;  // a key held to the end

// What the window tests count on: how long the game goes on (or when it
// ends at the latest) with the play of each.
constexpr int64_t IdleLasts = 7 * TicksPerSecond;
constexpr int64_t IdleLostBy = 10 * TicksPerSecond;
constexpr int64_t CornerLasts = 20 * TicksPerSecond;
constexpr int64_t MemcheckPlayLasts = 12 * TicksPerSecond;
constexpr int64_t OwnFeetLostBy = 4 * TicksPerSecond;
constexpr int64_t ScriptedWinBy = 15 * TicksPerSecond;

uint32_t WindowTestSeed() {
  std::ifstream in(KESTRUNE_APP_TESTS "/x11.bash");
  const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::smatch match;
  if (!std::regex_search(script, match, std::regex("\nTEST_SEED=([0-9]+)\n"))) {
    ADD_FAILURE() << "no TEST_SEED in " KESTRUNE_APP_TESTS "/x11.bash";
    return 0;
  }
  return static_cast<uint32_t>(std::stoul(match[1]));
}

// A play: the keys pressed and released at their ticks. A press of no
// length is a tap: the frame of its tick sees it down.
struct Press {
  int64_t Tick;
  int16_t Key;
  int64_t Length;
};
using Play = std::vector<Press>;

struct Ending {
  int64_t Ticks;        // frames run
  std::string Message;  // empty while the game goes on
};

// Plays the seed's game for up to maxTicks frames, the winds at firstWind
// and every windEvery ticks after it.
Ending PlayGame(uint32_t seed, const Play& play, int64_t firstWind, int64_t windEvery,
                int64_t maxTicks) {
  Form1State state;
  NullDraw draw;
  HeadlessPanel panel;
  HeadlessHost host;
  SeededUniform random(seed);
  StartGame(state, random);
  Simulation simulation(state, draw, panel, host, random);
  for (int64_t tick = 0; tick < maxTicks; ++tick) {
    if (tick >= firstWind && (tick - firstWind) % windEvery == 0) simulation.TimerWind_Timer();
    for (const Press& press : play) {
      if (press.Tick == tick) Form_KeyDown(state, press.Key, 0, false);
    }
    simulation.TimerMain_Timer();
    if (host.Ended) return {tick + 1, std::string(host.Message)};
    for (const Press& press : play) {
      if (press.Tick + press.Length == tick) Form_KeyUp(state, press.Key, 0);
    }
  }
  return {maxTicks, ""};
}

// Calls check with the ending of the play at every offset of the wind, at
// full pace and on a slow machine.
template <typename Check>
void AtEveryWind(uint32_t seed, const Play& play, int64_t maxTicks, Check check) {
  for (const int64_t windEvery : {WindEvery, SlowWindEvery}) {
    for (int64_t firstWind = 0; firstWind <= windEvery; firstWind += WindOffsetStep) {
      SCOPED_TRACE("wind at " + std::to_string(firstWind) + " and every " +
                   std::to_string(windEvery) + " ticks");
      check(PlayGame(seed, play, firstWind, windEvery, maxTicks));
    }
  }
}

void GoesOn(uint32_t seed, const Play& play, int64_t ticks) {
  AtEveryWind(seed, play, ticks, [](const Ending& ending) {
    EXPECT_EQ(ending.Message, "") << "after " << ending.Ticks << " ticks";
  });
}

void EndsBy(uint32_t seed, const Play& play, int64_t ticks, const std::string& message) {
  AtEveryWind(seed, play, ticks, [&](const Ending& ending) { EXPECT_EQ(ending.Message, message); });
}

// Taps of the keys every `every` ticks from `from` until `until`.
void TapEvery(Play& play, int64_t from, int64_t every, int64_t until,
              std::initializer_list<int16_t> keys) {
  for (int64_t tick = from; tick < until; tick += every) {
    for (const int16_t key : keys) play.push_back({tick, key, 0});
  }
}

TEST(WindowTestSeed, AnIdlePlayerLastsSevenSecondsThenLoses) {
  const uint32_t seed = WindowTestSeed();
  GoesOn(seed, {}, IdleLasts);
  EndsBy(seed, {}, IdleLostBy, "You Lost!");
}

// back_into_corner, late or early, held short or long, then turning; or
// turning and firing at the gun's start elevation, and raising the gun
// (memcheck.sh, record.sh: 12 s); or held with the gun raised and firing
// (close.sh).
TEST(WindowTestSeed, APlayerInTheCornerLastsTwentySeconds) {
  const uint32_t seed = WindowTestSeed();
  for (const int64_t start : {int64_t{0}, 3 * TicksPerSecond}) {
    for (const int64_t length : {TicksToCorner, TicksPerSecond, 10 * TicksPerSecond}) {
      SCOPED_TRACE("Down from " + std::to_string(start) + " for " + std::to_string(length));
      const int64_t there = start + length;
      GoesOn(seed, {{start, Key::Down, length}, {there, Key::Left, TicksPerSecond}}, CornerLasts);
      for (const int64_t turn : {TicksPerSecond / 4, 2 * TicksPerSecond}) {
        const int64_t turned = there + turn;
        GoesOn(seed,
               {{start, Key::Down, length},
                {there, Key::Z, 0},
                {there, Key::C, 0},
                {there, Key::Left, turn},
                {turned, Key::X, 0},
                {turned, Key::T, 2 * TicksPerSecond},
                {turned + 2 * TicksPerSecond, Key::PageUp, TicksPerSecond}},
               MemcheckPlayLasts);
      }
    }
    for (const int64_t raise : {TicksPerSecond / 5, 2 * TicksPerSecond}) {
      SCOPED_TRACE("Down held from " + std::to_string(start) + ", Page Up for " +
                   std::to_string(raise));
      const int64_t fire = start + raise;
      GoesOn(seed,
             {{start, Key::Down, Held},
              {start, Key::PageUp, raise},
              {fire, Key::Z, 0},
              {fire, Key::X, 0},
              {fire, Key::C, 0}},
             CornerLasts);
    }
  }
}

// scripted_win.sh: Down held from the start, C pressed again and again.
TEST(WindowTestSeed, TheScriptedPlayWins) {
  const uint32_t seed = WindowTestSeed();
  for (const int64_t down : {int64_t{0}, TicksPerSecond}) {
    for (const int64_t every : {9, 40, 125}) {
      SCOPED_TRACE("Down at " + std::to_string(down) + ", C every " + std::to_string(every));
      Play play{{down, Key::Down, Held}};
      TapEvery(play, down, every, ScriptedWinBy, {Key::C});
      EndsBy(seed, play, ScriptedWinBy, "You Win!");
    }
  }
}

// lose_game: the gun down, then every weapon into the tank's own feet.
TEST(WindowTestSeed, ShellingTheOwnFeetLoses) {
  const uint32_t seed = WindowTestSeed();
  for (const int64_t lower : {TicksPerSecond / 2, 2 * TicksPerSecond}) {
    for (const int64_t every : {10, 100}) {
      SCOPED_TRACE("Page Down for " + std::to_string(lower) + ", fire every " +
                   std::to_string(every));
      Play play{{0, Key::PageDown, lower}};
      TapEvery(play, lower, every, OwnFeetLostBy, {Key::Z, Key::X, Key::C});
      EndsBy(seed, play, OwnFeetLostBy, "You Lost!");
    }
  }
}

}  // namespace
}  // namespace kestrune
