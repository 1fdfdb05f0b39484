// SPDX-License-Identifier: MIT
#include "app/startup.h"

#include "game/simulation.h"
#include "render/render.h"

namespace kestrune {

void LoadGame(Form1State& state, UniformSource& random, GlObjects& objects) {
  StartUpGLState();
  StartGame(state, random);
  objects.CompileAll(state.HeightMap);
}

void WarmUp(const Form1State& game, GlObjects& objects, Panel& panel, Host& host,
            SeededUniform random) {
  Form1State sample = game;
  sample.GridShown = TrueFlag;
  PutShellsInTheAir(sample);
  FinishWithoutShowing finish;
  GlFrameDraw draw(objects, finish);
  Simulation(sample, draw, panel, host, random).TimerMain_Timer();
}

}  // namespace kestrune
