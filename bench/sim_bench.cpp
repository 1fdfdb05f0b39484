// SPDX-License-Identifier: MIT
// The cost of one frame of the simulation, headless, and its heap use.
//
// Each measured tick is a real TimerMain_Timer with all six shells in
// flight. Between ticks, outside the measurement, every slot that has ended
// is launched again (the tanks' reload counters are kept as they were, so
// the enemy still fires on its own cadence inside the ticks), and both
// tanks get their hit points back so that the game never ends. The drawing,
// the panel and the host do nothing.
//
// Global operator new and delete count their calls: the ticks must not
// allocate once the game has started.
//
// The "Recorded" benchmarks record the game as --record does, into a file
// in /tmp: after every tick the recorder counts it (a checkpoint hash and a
// write to the file every 250 ticks), and every tenth tick it records a
// key, as a held key's auto-repeat comes, all within the measured time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/recording_file.h"
#include "bench/aggregates_reporter.h"
#include "game/keyboard.h"
#include "game/random.h"
#include "game/recording.h"
#include "game/replay.h"
#include "game/simulation.h"
#include "weapons/weapons.h"

namespace {

std::atomic<uint64_t> allocations{0};

void* Allocate(std::size_t size, std::size_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  void* p = alignment > alignof(std::max_align_t)
                ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                : std::malloc(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

// The array and nothrow forms of the library call these.
void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) {
  return Allocate(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace kestrune {
namespace {

constexpr double GoalMicroseconds = 2.0;  // median of one tick

// A started game with the player's tank 38 units from the enemy, gun
// raised, facing it: in reach of all three enemy weapons and close enough
// for the weapon-3 shells to home.
struct Game {
  Form1State State;
  NullDraw Draw;
  HeadlessPanel Panel;
  HeadlessHost Host;
  SeededUniform Random{20240611};
  Simulation Sim{State, Draw, Panel, Host, Random};

  Game() {
    StartGame(State, Random);
    Tank& player = State.PlayerTank;
    player.X = player.Y = 68;
    player.Z = State.HeightMap(68, 68);
    player.TurretPitch = 0.3f;
    Sim.TimerWind_Timer();
  }

  // Launch every shell that has ended, leaving the reload counters as they were.
  void KeepSixInFlight() {
    for (int side = PlayerSide; side <= EnemySide; ++side) {
      Tank& tank = State.TankOf(side);
      for (int w = 1; w <= 3; ++w) {
        if (State.ShellActive(side, w) == TrueFlag) continue;
        const int16_t reload = tank.Reload(w);
        Flag& inFlight = State.ShellActive(side, w);
        if (side == PlayerSide) {
          PlayerFire(tank, State.PlayerShells(w), inFlight, State.UpHeld, State.DownHeld, w);
        } else {
          EnemyFire(State.PlayerTank, tank, State.EnemyShells(w), inFlight, Random, w);
        }
        tank.Reload(w) = reload;
      }
    }
    State.PlayerTank.Health = State.EnemyTank.Health = 1000;
  }
};

struct Totals {
  uint64_t Ticks = 0;
  uint64_t Allocations = 0;
};
Totals totals;

constexpr int KeyEvery = 10;  // ticks between auto-repeats of a held key

// A recorder writing into a fresh file in /tmp, removed afterwards.
struct TempRecording {
  RecordingFile File;
  Recorder Out;
  std::string Path = "/tmp/kestrune-bench-XXXXXX";

  explicit TempRecording(const Form1State& state) {
    close(mkstemp(Path.data()));
    std::string error;
    if (!File.Create(Path.c_str(), true, error) ||
        !Out.Open(File, 20240611, 64, "bench", error) || !Out.Started(state, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(EXIT_FAILURE);
    }
  }
  ~TempRecording() { unlink(Path.c_str()); }
};

// enemyVolley: every tick, all three enemy weapons are reloaded and fire
// at the end of it, the worst case of a tick. recording: the
// game is recorded as it goes.
void Tick(benchmark::State& bench, bool enemyVolley, bool recording) {
  auto game = std::make_unique<Game>();
  std::unique_ptr<TempRecording> record;
  if (recording) record = std::make_unique<TempRecording>(game->State);
  for (int i = 0; i < 500; ++i) {  // settle: trails, blasts, first launches
    game->KeepSixInFlight();
    game->Sim.TimerMain_Timer();
  }
  uint64_t ticks = 0;
  uint64_t allocated = 0;
  uint64_t enemyLaunches = 0;
  for (auto _ : bench) {
    game->KeepSixInFlight();
    Tank& enemy = game->State.EnemyTank;
    if (enemyVolley) enemy.Reload = {};
    int ready = 0;
    for (int w = 1; w <= 3; ++w) ready += enemy.Reload(w) == 0;

    const uint64_t before = allocations.load(std::memory_order_relaxed);
    const auto start = std::chrono::steady_clock::now();
    game->Sim.TimerMain_Timer();
    if (record) {
      record->Out.FrameDone(game->State);
      if (ticks % KeyEvery == 0) record->Out.KeyDown(Key::Up, 0, true);
    }
    const auto end = std::chrono::steady_clock::now();
    allocated += allocations.load(std::memory_order_relaxed) - before;

    bench.SetIterationTime(std::chrono::duration<double>(end - start).count());
    ++ticks;
    enemyLaunches += ready;
  }
  totals.Ticks += ticks;
  totals.Allocations += allocated;
  bench.counters["allocs_per_tick"] =
      benchmark::Counter(double(allocated), benchmark::Counter::kAvgIterations);
  bench.counters["enemy_launches_per_tick"] =
      benchmark::Counter(double(enemyLaunches), benchmark::Counter::kAvgIterations);
}

void BM_TickSixShells(benchmark::State& bench) { Tick(bench, false, false); }
void BM_TickSixShellsRecorded(benchmark::State& bench) { Tick(bench, false, true); }
void BM_TickSixShellsEnemyVolley(benchmark::State& bench) { Tick(bench, true, false); }
void BM_TickSixShellsEnemyVolleyRecorded(benchmark::State& bench) { Tick(bench, true, true); }

// The fastest of the repetitions: the one least disturbed by other work on
// the machine.
double Least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void Configure(benchmark::internal::Benchmark* b) {
  b->UseManualTime()
      ->Unit(benchmark::kMicrosecond)
      ->Repetitions(10)
      ->ComputeStatistics("min", Least);
}

BENCHMARK(BM_TickSixShells)->Apply(Configure);
BENCHMARK(BM_TickSixShellsRecorded)->Apply(Configure);
BENCHMARK(BM_TickSixShellsEnemyVolley)->Apply(Configure);
BENCHMARK(BM_TickSixShellsEnemyVolleyRecorded)->Apply(Configure);

}  // namespace
}  // namespace kestrune

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kestrune::AggregatesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  using kestrune::totals;
  std::printf("\n");
  for (const auto& [name, figures] : reporter.Seconds) {
    const double microseconds = figures.Median * 1e6;
    std::printf("%-36s median %.3f us per tick (fastest %.3f), %.2f of the %.0f us goal\n",
                name.c_str(), microseconds, figures.Min * 1e6,
                microseconds / kestrune::GoalMicroseconds, kestrune::GoalMicroseconds);
  }
  // Recording on against off, measured in the same run.
  for (const char* off : {"BM_TickSixShells", "BM_TickSixShellsEnemyVolley"}) {
    const auto& plain = reporter.Seconds[off];
    const auto& recorded = reporter.Seconds[std::string(off) + "Recorded"];
    std::printf("recording %-26s %+.3f us per tick median, %+.3f fastest\n", off,
                (recorded.Median - plain.Median) * 1e6, (recorded.Min - plain.Min) * 1e6);
  }
  std::printf("heap allocations: %llu in %llu measured ticks (goal 0)\n",
              static_cast<unsigned long long>(totals.Allocations),
              static_cast<unsigned long long>(totals.Ticks));
  return 0;
}
