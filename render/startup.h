#pragma once
// Start-up's work once the window has a current OpenGL context.

#include "game/state.h"

namespace kestrune {

// Start-up steps 2 to 11, in order: the fixed OpenGL state, the viewport and
// projection, the blend function, the controls, light 0, the terrain from
// the generator, every display list and the first values of the tanks and
// the shell slots. The caller enables the frame timer afterwards.
void LoadGame(Form1State& state, UniformSource& random);

// GLUT, whose glutSolidSphere draws the fireballs: glutSolidSphere ends the
// program unless glutInit ran first. Needs an X display with GLX.
void InitGlut();

}  // namespace kestrune
