// SPDX-License-Identifier: MIT
#pragma once
// Start-up, run by the window's load event once Picture1 has its OpenGL
// context: the game made in that context (LoadGame), and one frame of it
// drawn ahead of the ticks (WarmUp). The window enables the frame timer
// after both.

#include "game/ports.h"
#include "game/random.h"
#include "game/state.h"

namespace kestrune {

class GlObjects;

// Start-up up to the timers: the OpenGL state, the new game's state (as
// every game without a window starts) and its display lists, compiled
// into objects, which keeps them.
void LoadGame(Form1State& state, UniformSource& random, GlObjects& objects);

// Draws one frame of a copy of the game, with the grid on and the six
// shells in the air (PutShellsInTheAir), into the back buffer, finished and
// not shown. A software rasteriser builds its code for each combination of
// state the first time it draws it, tens of milliseconds each: done once
// before the ticks start, no picture of the game waits for it (the first,
// the first shells', the first explosion's, the grid's). The game is left
// as it was: the copy cannot end, the generator is a copy of the game's,
// and the next frame sets every control of the panel anew.
void WarmUp(const Form1State& game, GlObjects& objects, Panel& panel, Host& host,
            SeededUniform random);

}  // namespace kestrune
