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
void LoadGame(Form1State& state, UniformSource& random);

// Draws one of every kind of thing a frame can draw (terrain with the
// still-view copies, hull, marker, each shell, trails, fireball; blended
// and not) into the back buffer, which the next frame clears, and leaves
// the OpenGL state as it found it. The software rasteriser builds its code
// for each new combination of state the first time it draws it, which
// stalls that frame for tens of milliseconds: after this, no frame of the
// game waits for it. The grid is left for its first W.
void WarmUp(GlFrameDraw& draw);

// GLUT, whose glutSolidSphere draws the fireballs: glutSolidSphere ends the
// program unless glutInit ran first. Needs an X display with GLX. A window
// manager that has ended does not stop it; whatever still does ends the
// program with a line on stderr.
void InitGlut();

}  // namespace kestrune
