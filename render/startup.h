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

// Draws one frame of a copy of the game, with the grid on and the six
// shells in the air (PutShellsInTheAir), into the back buffer, finished and
// not shown. A software rasteriser builds its code for each combination of
// state the first time it draws it, tens of milliseconds each: done once
// before the ticks start, no picture of the game waits for it (the first,
// the first shells', the first explosion's, the grid's). The game, the
// panel and the host are as they were: the copy cannot end, and the next
// frame sets every control of the panel anew. random is used up.
void WarmUp(const Form1State& game, Panel& panel, Host& host, UniformSource& random);

// GLUT, whose glutSolidSphere draws the fireballs: glutSolidSphere ends the
// program unless glutInit ran first. Needs an X display with GLX.
void InitGlut();

}  // namespace kestrune
