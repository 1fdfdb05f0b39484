#include "render/startup.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include "render/render.h"

namespace kestrune {

void StartUpGLState() {
  FixGLState();
  InitGL(0, 0, 640, 480, 45, 0.1f, 5000);
  glLoadIdentity();
  glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);
  SetLight(250, 250, 900, TrueFlag, Of255(100), Of255(100), Of255(100), Of255(80), TrueFlag,
           Of255(100), Of255(100), Of255(100), Of255(40), FalseFlag, 0, 0, 0, 0, FalseFlag, 0, 0, 0,
           0, 0, 0.1f, 0, 0);
  EnableLighting();
  EnableLight0();
}

void LoadGame(Form1State& state, UniformSource& random, TerrainLayers& layers) {
  StartUpGLState();
  ResetControls(state);
  CreateGeometry(state.HeightMap, random);
  state.Lists.TerrainList = layers.CompileTerrainList(state.HeightMap);
  state.Lists.GridList = layers.CompileGridList(state.HeightMap);
  InitialiseTanks(state);
  state.Lists.HullList = CompileHullList();
  InitialiseShells(state);
  state.Lists.MarkerList = CompileMarkerList();
  state.Lists.ArrowList = CompileArrowList();
  state.Lists.RedArrowList = CompileRedArrowList();
}

void InitGlut() {
  // The program takes no arguments: GLUT gets none either.
  char name[] = "kestrune";
  char* argv[] = {name, nullptr};
  int argc = 1;
  glutInit(&argc, argv);
}

}  // namespace kestrune
