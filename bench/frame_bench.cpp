// SPDX-License-Identifier: MIT
// The cost of one whole frame on the OpenGL the game runs on (Mesa's
// software rasteriser here), at 640 x 480, against the 4 ms tick.
//
// Each measured frame is a real TimerMain_Timer drawing into the back
// buffer of a Qt OpenGL window: the terrain, the player's tank, the enemy
// marker, six shells in flight with their trails, and the player's
// weapon-1 shell meeting the ground in this very frame, which draws a
// fireball. The game state is put back before every frame, so every frame
// draws the same picture. The frame's buffer swap is a glFinish: the time
// is that of the finished picture, not of handing it to the X server.
//
// Every case runs twice: with the game's drawing, and with the terrain and
// grid drawn as on a driver without buffer objects (one glColor4f and one
// glBegin/glEnd per cell in their display lists). The summary prints both
// medians and their ratio. Needs an X display:
//   tests/with_xvfb.sh build/test/bench/kestrune_frame_bench

#include <GL/gl.h>
#include <GL/glut.h>
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/picture_format.h"
#include "app/startup.h"
#include "bench/aggregates_reporter.h"
#include "game/random.h"
#include "game/replay.h"
#include "game/simulation.h"
#include "game/window_size.h"
#include "math/world.h"
#include "render/render.h"

namespace kestrune {
namespace {

constexpr int Width = PictureWidth, Height = PictureHeight;
constexpr double TickMilliseconds = 4;

enum class View { Chase, Above };

// The started game, its lists compiled in the current context, both ways.
struct Scene {
  Form1State Start;  // put back before every frame
  Form1State State;
  FinishWithoutShowing Swap;
  GlObjects Objects{CurrentContextProc};
  GlFrameDraw Draw{Objects, Swap};
  // The reference: lists of its own, the terrain's and the grid's holding
  // one glBegin per cell.
  GlObjects ReferenceObjects{CurrentContextProc, GlObjects::Drawing::Cells};
  GlFrameDraw Reference{ReferenceObjects, Swap};
  HeadlessPanel Panel;
  HeadlessHost Host;
  SeededUniform Random{20240613};
  Simulation Game{State, Draw, Panel, Host, Random};
  Simulation Straightforward{State, Reference, Panel, Host, Random};

  Scene() {
    LoadGame(Start, Random, Objects);
    ReferenceObjects.CompileAll(Start.HeightMap);
  }

  // The tank at its start or under the free camera, and the six shells in
  // the air before it.
  void Place(View view, bool grid) {
    Form1State& s = Start;
    s.ChaseView = view == View::Chase ? TrueFlag : FalseFlag;
    s.GridShown = grid ? TrueFlag : FalseFlag;
    Tank& tank = s.PlayerTank;
    if (view == View::Chase) {
      tank.X = tank.Y = 5;  // the start
    } else {
      tank.X = 46;  // under the free camera at its start
      tank.Y = 44;
    }
    tank.Z = GroundHeight(s.HeightMap, tank.X, tank.Y);
    PutShellsInTheAir(s);
  }
};

Scene* scene = nullptr;

void Frame(benchmark::State& bench, View view, bool grid, bool game) {
  scene->Place(view, grid);
  Simulation& sim = game ? scene->Game : scene->Straightforward;
  for (auto _ : bench) {
    scene->State = scene->Start;
    sim.TimerMain_Timer();
  }
}

// The terrain step alone: clear, camera, terrain (and grid), glFinish.
void TerrainOnly(benchmark::State& bench, View view, bool grid, bool game) {
  scene->Place(view, grid);
  scene->State = scene->Start;
  Simulation& sim = game ? scene->Game : scene->Straightforward;
  FrameDraw& draw = game ? static_cast<FrameDraw&>(scene->Draw) : scene->Reference;
  for (auto _ : bench) {
    draw.Draw(call::BeginFrame{});
    sim.ApplyCamera();
    draw.Draw(call::DrawTerrain{grid});
    glFinish();
  }
}

// The picture of one frame, to check that both ways draw the same. The
// terrain is lit with the normal the previous frame left current: the
// frame before is the same one.
std::vector<uint8_t> Picture(View view, bool grid, bool game) {
  scene->Place(view, grid);
  for (int k = 0; k < 2; ++k) {
    scene->State = scene->Start;
    (game ? scene->Game : scene->Straightforward).TimerMain_Timer();
  }
  std::vector<uint8_t> rgb(3 * Width * Height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, Width, Height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

struct Case {
  const char* Name;
  View Where;
  bool Grid;
};
constexpr Case Cases[] = {
    {"chase view", View::Chase, false},
    {"chase view, grid", View::Chase, true},
    {"above", View::Above, false},
    {"above, grid", View::Above, true},
};

// The fastest of the repetitions: the one least disturbed by other work on
// the machine (the rasteriser's threads share its cores with everything).
double Least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

std::string BenchName(const char* what, const Case& c, bool game) {
  return std::string(what) + "/" + c.Name + (game ? "/game" : "/reference");
}

}  // namespace
}  // namespace kestrune

int main(int argc, char** argv) {
  using namespace kestrune;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // glutSolidSphere, the fireballs, ends the program unless glutInit has run.
  glutInit(&argc, argv);
  QGuiApplication app(argc, argv);
  const QSurfaceFormat format = Picture1Format();
  QWindow window;
  window.setSurfaceType(QSurface::OpenGLSurface);
  window.setFormat(format);
  window.resize(Width, Height);
  window.show();
  QGuiApplication::processEvents();
  QOpenGLContext context;
  context.setFormat(format);
  if (!context.create() || !context.makeCurrent(&window)) {
    std::fprintf(stderr, "no OpenGL context: run under tests/with_xvfb.sh\n");
    return 1;
  }
  glDrawBuffer(GL_BACK);
  glReadBuffer(GL_BACK);
  std::printf("OpenGL: %s, %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  Scene sceneInContext;
  scene = &sceneInContext;

  // Timing two different pictures would mean nothing.
  for (const Case& c : Cases) {
    if (Picture(c.Where, c.Grid, true) != Picture(c.Where, c.Grid, false)) {
      std::fprintf(stderr, "%s: the game's picture differs from the reference\n", c.Name);
      return 1;
    }
  }

  const struct {
    const char* Name;
    void (*Run)(benchmark::State&, View, bool, bool);
  } kinds[] = {{"frame", Frame}, {"terrain", TerrainOnly}};
  for (const auto& kind : kinds) {
    for (const Case& c : Cases) {
      for (bool game : {true, false}) {
        benchmark::RegisterBenchmark(BenchName(kind.Name, c, game).c_str(), kind.Run, c.Where,
                                     c.Grid, game)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(0.2)
            ->Repetitions(15)
            ->ComputeStatistics("min", Least)
            ->ReportAggregatesOnly();
      }
    }
  }
  AggregatesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nAt %d x %d with glFinish, ms per frame, median (fastest) of the repetitions;"
              " the tick is %.0f ms:\n",
              Width, Height, TickMilliseconds);
  for (const auto& kind : kinds) {
    for (const Case& c : Cases) {
      const auto game = reporter.Seconds.find(BenchName(kind.Name, c, true));
      const auto ref = reporter.Seconds.find(BenchName(kind.Name, c, false));
      if (game == reporter.Seconds.end() || ref == reporter.Seconds.end()) continue;
      const auto& g = game->second;
      const auto& r = ref->second;
      std::printf(
          "%-8s %-24s game %6.2f (%5.2f)   reference %6.2f (%5.2f)   %.2f (%.2f) times faster\n",
          kind.Name, c.Name, g.Median * 1e3, g.Min * 1e3, r.Median * 1e3, r.Min * 1e3,
          r.Median / g.Median, r.Min / g.Min);
    }
  }
  return 0;
}
