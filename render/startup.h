#pragma once
// Start-up's work once the window has a current OpenGL context.

#include "game/state.h"
#include "render/render.h"

namespace kestrune {

// The OpenGL state start-up sets before anything is drawn: the fixed state,
// the 640 x 480 viewport and projection, the blend function and light 0.
void StartUpGLState();

// Start-up steps 2 to 11: the OpenGL state above, the controls, the terrain
// from the generator, every display list and the first values of the tanks
// and the shell slots. The caller enables the frame timer afterwards.
void LoadGame(Form1State& state, UniformSource& random, TerrainLayers& layers);

// GLUT, whose glutSolidSphere draws the fireballs: glutSolidSphere ends the
// program unless glutInit ran first. Needs an X display with GLX. A window
// manager that has ended does not stop it; whatever still does ends the
// program with a line on stderr.
void InitGlut();

}  // namespace kestrune
