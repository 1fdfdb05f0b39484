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

void LoadGame(Form1State& state, UniformSource& random) {
  StartUpGLState();
  ResetControls(state);
  CreateGeometry(state.HeightMap, random);
  state.Lists.TerrainList = CompileTerrainList(state.HeightMap);
  state.Lists.GridList = CompileGridList(state.HeightMap);
  InitialiseTanks(state);
  state.Lists.HullList = CompileHullList();
  InitialiseShells(state);
  state.Lists.MarkerList = CompileMarkerList();
  state.Lists.ArrowList = CompileArrowList();
  state.Lists.RedArrowList = CompileRedArrowList();
}

void WarmUp(GlFrameDraw& draw) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  draw.BeginFrame();
  // The chase view at the start, as the game's first frames see it.
  draw.LookAt(-25, -25, 65, 25, 25, 50);
  // Drawn, kept, copied.
  for (int frame = 0; frame < 3; ++frame) draw.DrawTerrain(false);
  const Point3 at{25, 25, 51};
  const TrailTube tube{at, 45, 5, 1, 1.5f, 0.5f, 0.2f, 0.5f, {1, 1, 1, 0.5f}, {0.5f, 0.5f, 0.5f, 0.2f},
                       true};
  // Shells are drawn before and after the frame's first blended one.
  for (int blended = 0; blended < 2; ++blended) {
    draw.DrawHull(at, 30);
    draw.DrawEnemyMarker(at, {24, 25, 26, 25, 25.5f});
    draw.DrawMarkerShell(at);
    draw.DrawTrailLine(at, {26, 26, 52}, 0.5f);
    draw.DrawArrowShell(ShellModel::Arrow, at, 30, 10);
    draw.DrawArrowShell(ShellModel::RedArrow, at, 30, 10);
    draw.DrawTrailTube(tube);
    draw.DrawFireball(at, 2);
    draw.EnableBlend();
  }
  glFinish();
  glPopMatrix();
  glPopAttrib();
  ForgetKeptView();
}

void InitGlut() {
  // The program takes no arguments: GLUT gets none either.
  char name[] = "kestrune";
  char* argv[] = {name, nullptr};
  int argc = 1;
  glutInit(&argc, argv);
}

}  // namespace kestrune
