// SPDX-License-Identifier: MIT
// Long headless play under AddressSanitizer and UndefinedBehaviorSanitizer.
//
//   kestrune_soak TICKS [SEED]
//
// Plays seeded games back to back until TICKS frames have run: random keys
// (presses, releases, auto-repeats, focus losses and unknown codes), random
// slider moves and a wind change every 1250 frames, as the window would
// deliver them between frames. After every frame it checks the whole game
// state; floating-point faults trap at once, as the game's conventions
// want, and the debug assertions of math/ stay on. A game ends when the
// host has been asked to unload; the next one starts with the next seed.
//
// The ports do not allocate: the drawing and the panel only check that what
// they are given is finite and in range, the host counts its calls.

#include <fenv.h>

#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>
#include <variant>

#include "game/keyboard.h"
#include "game/random.h"
#include "game/simulation.h"
#include "weapons/weapons.h"

namespace kestrune {
namespace {

// Where the soak is, for the report of a fault.
struct Position {
  uint32_t Seed = 0;
  uint64_t Game = 0;
  uint64_t GameTick = 0;
  uint64_t TotalTick = 0;
};
Position where;

[[noreturn]] void Fail(const char* format, ...) {
  std::fprintf(stderr, "soak fault: game %" PRIu64 " (seed %" PRIu32 "), frame %" PRIu64
                       " of the game, %" PRIu64 " in all: ",
               where.Game, where.Seed, where.GameTick, where.TotalTick);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fprintf(stderr, "\n(the game replays first with SEED %" PRIu32 ")\n", where.Seed);
  std::fprintf(stderr, "soak: %" PRIu64 " passed, 1 failed\n", where.Game - 1);
  std::exit(1);
}

void CheckFinite(double v, const char* what) {
  if (!std::isfinite(v)) Fail("%s is not finite (%g)", what, v);
}

void CheckFinite(const Vector& v, const char* what) {
  CheckFinite(v.X, what);
  CheckFinite(v.Y, what);
  CheckFinite(v.Z, what);
}

void CheckFinite(Point3 p, const char* what) {
  CheckFinite(p.X, what);
  CheckFinite(p.Y, what);
  CheckFinite(p.Z, what);
}

void CheckFinite(Rgba c, const char* what) {
  CheckFinite(c.R, what);
  CheckFinite(c.G, what);
  CheckFinite(c.B, what);
  CheckFinite(c.A, what);
}

// Draws nothing; every number it is handed must be finite.
class CheckingDraw final : public FrameDraw {
 public:
  int Begins = 0;
  int Presents = 0;
  uint64_t Fireballs = 0;

  void Draw(const DrawCall& c) override {
    std::visit([this](const auto& k) { Check(k); }, c);
  }

 private:
  void Check(const call::BeginFrame&) { ++Begins; }
  void Check(const call::LookAt& l) {
    for (double v : {l.EyeX, l.EyeY, l.EyeZ, l.CenterX, l.CenterY, l.CenterZ}) {
      CheckFinite(v, "LookAt");
    }
    if (l.EyeX == l.CenterX && l.EyeY == l.CenterY && l.EyeZ == l.CenterZ) {
      Fail("LookAt: eye on the centre");
    }
  }
  void Check(const call::DrawTerrain&) {}
  void Check(const call::DrawHull& h) {
    CheckFinite(h.At, "DrawHull");
    CheckFinite(h.AngleDeg, "DrawHull angle");
  }
  void Check(const call::DrawEnemyMarker& m) {
    CheckFinite(m.Point, "DrawEnemyMarker");
    for (float v : {m.Bar.Xl, m.Bar.Xm, m.Bar.Xr, m.Bar.Y0, m.Bar.Y1}) CheckFinite(v, "HealthBar");
  }
  void Check(const call::EnableBlend&) {}
  void Check(const call::DrawMarkerShell& m) { CheckFinite(m.At, "DrawMarkerShell"); }
  void Check(const call::DrawTrailLine& l) {
    CheckFinite(l.From, "DrawTrailLine");
    CheckFinite(l.To, "DrawTrailLine");
    CheckFinite(l.Alpha, "DrawTrailLine alpha");
  }
  void Check(const call::DrawArrowShell& a) {
    CheckFinite(a.At, "DrawArrowShell");
    CheckFinite(a.YawDeg, "DrawArrowShell yaw");
    CheckFinite(a.PitchDeg, "DrawArrowShell pitch");
  }
  void Check(const call::DrawTrailTube& c) {
    const TrailTube& t = c.Tube;
    CheckFinite(t.Start, "DrawTrailTube");
    for (float v : {t.AngleDeg, t.D, t.H, t.HPlusR1, t.HMinusR1, t.R0, t.R1}) {
      CheckFinite(v, "DrawTrailTube");
    }
    CheckFinite(t.StartColour, "DrawTrailTube colour");
    CheckFinite(t.EndColour, "DrawTrailTube colour");
  }
  void Check(const call::DrawFireball& f) {
    CheckFinite(f.At, "DrawFireball");
    if (!(f.Radius > 0 && f.Radius < 100)) Fail("DrawFireball radius %g", f.Radius);
    ++Fireballs;
  }
  void Check(const call::Present&) { ++Presents; }
};

// The panel: sliders the soak moves, lines that must stay on their scales.
class SoakPanel final : public Panel {
 public:
  int16_t HScroll[3] = {50, 50, 250};

  void SetLabel1Caption(std::string_view text) override {
    if (text.empty() || text.size() >= Simulation::CaptionSize) {
      Fail("Label1 caption of %zu characters", text.size());
    }
  }
  void SetBar1X2(float x2) override {
    // Health 1..1000 on 28..196; the game ends before a health of 0 is shown.
    if (!(x2 > 28 && x2 <= 196)) Fail("Bar1.X2 = %g", x2);
  }
  void SetReloadLineX2(int weapon, float x2) override {
    if (weapon < 1 || weapon > 3 || !(x2 >= 236 && x2 <= 404)) {
      Fail("reload line %d X2 = %g", weapon, x2);
    }
  }
  void SetReadyVisible(int weapon, bool) override {
    if (weapon < 1 || weapon > 3) Fail("Ready%d", weapon);
  }
  int16_t HScrollValue(int slider) const override {
    if (slider < 1 || slider > 3) Fail("HScroll%d", slider);
    return HScroll[slider - 1];
  }
};

// The window's timers and the game-over calls, checked for their order:
// wind timer off, frame timer off, the outcome, its message, the unload.
class SoakHost final : public Host {
 public:
  bool TimerMainOn = false;
  bool TimerWindOn = false;
  int Step = 0;  // 0 running, 4 when the whole game-over sequence has run
  std::string_view Message;
  std::optional<Outcome> Ending;

  void Start() {
    TimerMainOn = TimerWindOn = true;
    Step = 0;
    Message = {};
    Ending.reset();
  }
  void SetTimerWindEnabled(bool enabled) override {
    if (enabled || Step != 0) Fail("TimerWind set to %d at game-over step %d", enabled, Step);
    TimerWindOn = false;
    Step = 1;
  }
  void SetTimerMainEnabled(bool enabled) override {
    if (enabled || Step != 1) Fail("TimerMain set to %d at game-over step %d", enabled, Step);
    TimerMainOn = false;
    Step = 2;
  }
  void GameOver(Outcome outcome) override {
    if (Step != 2 || Ending) Fail("game over at game-over step %d", Step);
    Ending = outcome;
  }
  void ShowMessage(std::string_view text) override {
    if (!Ending || text != (*Ending == Outcome::Lost ? "You Lost!" : "You Win!")) {
      Fail("message \"%.*s\" for another outcome", int(text.size()), text.data());
    }
    if (Step != 2) Fail("message \"%.*s\" at game-over step %d", int(text.size()), text.data(), Step);
    if (text != "You Lost!" && text != "You Win!") {
      Fail("unexpected message \"%.*s\"", int(text.size()), text.data());
    }
    Message = text;
    Step = 3;
  }
  void Unload() override {
    if (Step != 3) Fail("Unload at game-over step %d", Step);
    Step = 4;
  }
};

// The keys a player may press: the game's own and a few it ignores.
constexpr int16_t Keys[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::PageUp,
                            Key::PageDown, Key::Z, Key::X, Key::C, Key::Q,
                            Key::W, Key::R, Key::T, Key::Y, 13, 32, 65, 0};
constexpr int KeyCount = sizeof(Keys) / sizeof(Keys[0]);
constexpr int WindEvery = 1250;  // 5000 ms wind timer over the 4 ms frame timer

// The player at the keyboard and the mouse, from its own generator so that
// the game's sequence stays the game's. Seeded per game, so a game plays
// the same when a run starts from its seed.
class Player {
 public:
  void Reset(uint32_t seed) {
    rng_.seed(seed ^ 0x9e3779b9u);
    for (bool& held : down_) held = false;
  }

  // The events that arrive between two frames.
  void Act(Form1State& s, SoakPanel& panel) {
    for (int k = 0; k < KeyCount; ++k) {
      if (!down_[k]) continue;
      if (Chance(1.0 / 60)) {
        down_[k] = false;
        Form_KeyUp(s, Keys[k], Shift());
      } else if (Chance(1.0 / 8)) {
        Form_KeyDown(s, Keys[k], Shift(), true);  // auto-repeat while held
      }
    }
    if (Chance(1.0 / 12)) {
      const int k = Pick(KeyCount);
      if (!down_[k]) {
        down_[k] = true;
        Form_KeyDown(s, Keys[k], Shift(), false);
      }
    }
    if (Chance(1.0 / 5000)) {
      const int16_t code = static_cast<int16_t>(Pick(65536) - 32768);  // any code at all
      Form_KeyDown(s, code, Shift(), false);
      Form_KeyUp(s, code, Shift());
    }
    if (Chance(1.0 / 4000)) {
      // Another window takes the keyboard; some keys are let go there.
      Form_LostFocus(s);
      for (bool& held : down_) {
        if (held && Chance(0.5)) held = false;
      }
    }
    if (Chance(1.0 / 40)) {
      const int slider = Pick(3);
      const int low = slider == 2 ? 50 : -50;
      const int high = slider == 2 ? 1000 : 150;
      int v = panel.HScroll[slider];
      switch (Pick(3)) {
        case 0: v += Pick(2) ? 1 : -1; break;    // small change
        case 1: v += Pick(2) ? 10 : -10; break;  // large change
        default: v = low + Pick(high - low + 1); break;  // dragged
      }
      panel.HScroll[slider] = static_cast<int16_t>(v < low ? low : v > high ? high : v);
    }
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  int16_t Shift() { return static_cast<int16_t>(Pick(8)); }

  std::mt19937 rng_;
  bool down_[KeyCount] = {};
};

// Every float of the state but the terrain, which is compared whole.
void CheckState(const Form1State& s) {
  for (float v : {s.WindSpeed, s.WindSpeedX, s.WindSpeedY, s.WindFace}) CheckFinite(v, "wind");
  if (!(s.WindSpeed >= 0 && s.WindSpeed < 0.04f && std::fabs(s.WindSpeedX) < 0.04f &&
        std::fabs(s.WindSpeedY) < 0.04f)) {
    Fail("wind %g (%g, %g)", s.WindSpeed, s.WindSpeedX, s.WindSpeedY);
  }
  for (Flag f : {s.GridShown, s.ChaseView, s.UpHeld, s.DownHeld, s.LeftHeld, s.RightHeld,
                 s.PageUpHeld, s.PageDownHeld}) {
    if (f != TrueFlag && f != FalseFlag) Fail("flag %d", f);
  }
  if (s.CameraMode < 0 || s.CameraMode > 3) Fail("CameraMode %d", s.CameraMode);
  for (const Tank* t : {&s.PlayerTank, &s.EnemyTank}) {
    for (float v : {t->X, t->Y, t->Z, t->Heading, t->TurretHeading, t->TurretPitch}) {
      CheckFinite(v, "tank");
    }
    if (!(t->X >= 0 && t->X <= MapLimit && t->Y >= 0 && t->Y <= MapLimit)) {
      Fail("tank at (%g, %g)", t->X, t->Y);
    }
    for (int w = 1; w <= 3; ++w) {
      if (t->Reload(w) < 0 || t->Reload(w) > Weapons(w).ReloadTicks) {
        Fail("reload(%d) = %d", w, t->Reload(w));
      }
    }
  }
  for (int side = PlayerSide; side <= EnemySide; ++side) {
    for (int w = 1; w <= 3; ++w) {
      const Shell& shell = s.ShellOf(side, w);
      CheckFinite(shell.Position, "shell position");
      CheckFinite(shell.Velocity, "shell velocity");
      for (int i = 1; i <= 3; ++i) CheckFinite(shell.Trail(i), "shell trail");
      if (shell.Weapon != w || shell.Mass != Weapons(w).Mass) Fail("shell %d/%d record", side, w);
      const Flag active = s.ShellActive(side, w);
      if (active != TrueFlag && active != FalseFlag) Fail("ShellActive(%d, %d) = %d", side, w, active);
      const Vector& p = shell.Position;
      if (active == TrueFlag && !(p.X >= 0 && p.X <= MapLimit && p.Y >= 0 && p.Y <= MapLimit)) {
        Fail("shell %d/%d in flight at (%g, %g)", side, w, p.X, p.Y);
      }
    }
  }
  for (const Vector* v : {&s.SegmentEnd, &s.SegmentStart, &s.SegmentStep, &s.ProbePoint}) {
    CheckFinite(*v, "impact search vector");
  }
}

struct Totals {
  uint64_t Games = 0;
  uint64_t Wins = 0;
  uint64_t Losses = 0;
  uint64_t Launches = 0;
  uint64_t EdgeFrames = 0;  // frames with the player's tank against the map's edge
  uint64_t LateEnds = 0;    // games ended by the frame after an air burst
};

int Run(uint64_t ticks, uint32_t firstSeed) {
  // The game's conventions: overflow, division by zero and invalid
  // operations are faults, not infinities and NaNs.
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);

  static Form1State s;      // one game's state, as the window holds it
  static HeightGrid terrain;  // the terrain as generated, which nothing may change
  CheckingDraw draw;
  SoakPanel panel;
  SoakHost host;
  Player player;
  Totals totals;

  while (where.TotalTick < ticks) {
    // A new run of the program: start-up's game-state steps on a new terrain.
    where.Seed = firstSeed + static_cast<uint32_t>(where.Game);
    where.GameTick = 0;
    ++where.Game;
    SeededUniform random(where.Seed);
    Simulation sim(s, draw, panel, host, random);
    s = Form1State{};
    StartGame(s, random);
    for (float h : s.HeightMap.Heights) CheckFinite(h, "height");
    terrain = s.HeightMap;
    player.Reset(where.Seed);
    host.Start();

    while (host.TimerMainOn && where.TotalTick < ticks) {
      const Tank idle = s.PlayerTank;
      player.Act(s, panel);
      for (int w = 1; w <= 3; ++w) {
        totals.Launches += idle.Reload(w) == 0 && s.PlayerTank.Reload(w) != 0;
      }
      const Tank before[2] = {s.PlayerTank, s.EnemyTank};
      const bool mustEnd = before[0].Health <= 0 || before[1].Health <= 0;
      totals.LateEnds += mustEnd;

      draw.Begins = draw.Presents = 0;
      ++where.GameTick;
      ++where.TotalTick;
      sim.TimerMain_Timer();

      CheckState(s);
      if (std::memcmp(&terrain, &s.HeightMap, sizeof terrain) != 0) Fail("the terrain changed");
      if (s.PlayerTank.Health > before[0].Health || s.EnemyTank.Health > before[1].Health) {
        Fail("health rose: player %d -> %d, enemy %d -> %d", before[0].Health,
             s.PlayerTank.Health, before[1].Health, s.EnemyTank.Health);
      }
      if (s.EnemyTank.X != before[1].X || s.EnemyTank.Y != before[1].Y ||
          s.EnemyTank.Z != before[1].Z) {
        Fail("the enemy tank moved");
      }
      if (draw.Begins != 1) Fail("%d BeginFrame calls in one frame", draw.Begins);

      if (host.Step == 0) {
        if (mustEnd) Fail("a frame began with health %d / %d and the game went on",
                          before[0].Health, before[1].Health);
        if (draw.Presents != 1) Fail("%d Present calls in a frame", draw.Presents);
      } else {
        if (host.Step != 4) Fail("game over stopped at step %d", host.Step);
        if (draw.Presents != 0) Fail("the last frame of a game was presented");
        const bool lost = s.PlayerTank.Health <= 0;
        if (!lost && s.EnemyTank.Health > 0) Fail("game over with both tanks alive");
        if (host.Message != (lost ? "You Lost!" : "You Win!")) Fail("wrong game-over message");
        ++(lost ? totals.Losses : totals.Wins);
      }
      for (int w = 1; w <= 3; ++w) {
        totals.Launches += s.EnemyTank.Reload(w) == Weapons(w).ReloadTicks &&
                           before[1].Reload(w) != Weapons(w).ReloadTicks;
      }
      const Tank& t = s.PlayerTank;
      totals.EdgeFrames += t.X == 0 || t.X == MapLimit || t.Y == 0 || t.Y == MapLimit;

      if (host.TimerWindOn && where.GameTick % WindEvery == 0) sim.TimerWind_Timer();
    }
    // No frame after the unload: the loop above ends with the frame timer.
    if (host.TimerMainOn != (host.Step == 0)) Fail("frame timer left on after the game ended");
    ++totals.Games;
  }

  std::printf("soak: %" PRIu64 " frames, %" PRIu64 " games (%" PRIu64 " won, %" PRIu64
              " lost, the last one %s), seeds %" PRIu32 "..%" PRIu32 "\n",
              where.TotalTick, totals.Games, totals.Wins, totals.Losses,
              host.Step == 0 ? "cut short by the frame budget" : "finished", firstSeed,
              where.Seed);
  std::printf("soak: %" PRIu64 " launches, %" PRIu64 " blasts, %" PRIu64
              " games ended by an air burst's damage, %" PRIu64
              " frames with the player's tank against the map's edge\n",
              totals.Launches, draw.Fireballs, totals.LateEnds, totals.EdgeFrames);
  std::printf("soak: %" PRIu64 " passed, 0 failed\n", totals.Games);
  return 0;
}

}  // namespace
}  // namespace kestrune

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s TICKS [SEED]\n", argv[0]);
    return 2;
  }
  char* end = nullptr;
  const unsigned long long ticks = std::strtoull(argv[1], &end, 10);
  if (*end != 0 || ticks == 0) {
    std::fprintf(stderr, "bad tick count: %s\n", argv[1]);
    return 2;
  }
  uint32_t seed = 20240611;
  if (argc == 3) {
    const unsigned long v = std::strtoul(argv[2], &end, 10);
    if (*end != 0) {
      std::fprintf(stderr, "bad seed: %s\n", argv[2]);
      return 2;
    }
    seed = static_cast<uint32_t>(v);
  }
  return kestrune::Run(ticks, seed);
}
