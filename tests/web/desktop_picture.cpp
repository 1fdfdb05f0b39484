// SPDX-License-Identifier: MIT
// The desktop's picture of a recorded game at one tick, for the browser
// tests to hold the page's picture against:
//
//   kestrune_desktop_picture RECORDING TICKS OUT.ppm
//
// plays the recording's first TICKS ticks as --verify does and draws the
// frame of the last with the desktop's OpenGL drawing, in a window of
// Picture1's format on the X display; OUT.ppm gets the 640 x 480 picture,
// top row first.

#include <GL/gl.h>
#include <GL/glut.h>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/picture_format.h"
#include "app/recording_file.h"
#include "app/startup.h"
#include "game/random.h"
#include "game/recording.h"
#include "game/replay.h"
#include "game/simulation.h"
#include "game/window_size.h"
#include "render/render.h"

int main(int argc, char** argv) {
  using namespace kestrune;
  if (argc != 4) {
    std::fputs("usage: kestrune_desktop_picture RECORDING TICKS OUT.ppm\n", stderr);
    return 2;
  }
  std::string error;
  const std::optional<Recording> recording = ReadRecording(argv[1], error);
  if (!recording) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  const long ticks = std::strtol(argv[2], nullptr, 10);

  glutInit(&argc, argv);  // for the fireballs' spheres
  QGuiApplication app(argc, argv);
  QWindow window;
  window.setSurfaceType(QSurface::OpenGLSurface);
  window.setFormat(Picture1Format());
  window.resize(PictureWidth, PictureHeight);
  window.show();
  QGuiApplication::processEvents();
  QOpenGLContext context;
  context.setFormat(Picture1Format());
  if (!context.create() || !context.makeCurrent(&window)) {
    std::fputs("no OpenGL context\n", stderr);
    return 1;
  }
  glDrawBuffer(GL_BACK);
  glReadBuffer(GL_BACK);

  Form1State state;
  SeededUniform random(recording->Seed);
  GlObjects objects(CurrentContextProc);
  LoadGame(state, random, objects);
  FinishWithoutShowing finish;
  GlFrameDraw screen(objects, finish);
  NullDraw nothing;
  HeadlessPanel panel;
  HeadlessHost host;
  Simulation quiet(state, nothing, panel, host, random);
  Simulation drawn(state, screen, panel, host, random);
  Replayer replayer(*recording, state, panel);
  if (replayer.RunTick(0, quiet)) return 1;
  for (long t = 1; t <= ticks && !host.Ended; ++t) {
    (t == ticks ? drawn : quiet).TimerMain_Timer();
    if (t < ticks && replayer.RunTick(t, quiet)) return 1;
  }

  std::vector<unsigned char> rgb(3 * PictureWidth * PictureHeight);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, PictureWidth, PictureHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  std::FILE* out = std::fopen(argv[3], "wb");
  if (out == nullptr) return 1;
  std::fprintf(out, "P6\n%d %d\n255\n", PictureWidth, PictureHeight);
  for (int y = PictureHeight - 1; y >= 0; --y) {
    std::fwrite(&rgb[3 * PictureWidth * y], 1, 3 * PictureWidth, out);
  }
  objects.Release();
  return std::fclose(out) == 0 ? 0 : 1;
}
