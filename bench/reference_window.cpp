// SPDX-License-Identifier: MIT
// The reference of bench/window_bench.sh: the least a window like the
// game's costs on this machine. A Qt Widgets window holds a 640 x 480
// QWindow with the game's OpenGL surface format, as Form1 holds Picture1;
// its tick runs on the game's schedule (app/tick_schedule.h), and the
// picture's tick clears the window and swaps, at the rate the game's
// pictures follow; the other ticks do nothing. It keeps the game's trace
// (KESTRUNE_TICK_TRACE, app/tick_trace.h), so that the script measures
// both programs the same way: ticks, pictures, CPU time and memory.
// Prints the refresh rate Qt reports for the screen and the rate of the
// pictures, then runs until its window is closed; --pace N ticks a second
// as the game's option, 64 without:
//   KESTRUNE_TICK_TRACE=FILE kestrune_reference_window [--pace N]

#include <GL/gl.h>

#include <QApplication>
#include <QOpenGLContext>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/exit_status.h"
#include "app/picture_format.h"
#include "app/picture_rate.h"
#include "app/tick_schedule.h"
#include "app/tick_trace.h"
#include "game/window_size.h"

int main(int argc, char** argv) {
  using namespace kestrune;
  int pace = TickSchedule::DefaultPace;
  if (argc == 3 && std::strcmp(argv[1], "--pace") == 0) {
    pace = std::atoi(argv[2]);
  } else if (argc != 1) {
    pace = 0;
  }
  if (pace < TickSchedule::SlowestPace || pace > TickSchedule::FastestPace) {
    std::fputs("usage: kestrune_reference_window [--pace N]\n", stderr);
    return 2;
  }
  QApplication app(argc, argv);
  QWidget form;
  form.setWindowTitle(QStringLiteral("Kestrune reference"));
  form.setFixedSize(PictureWidth, PictureHeight);
  auto* picture = new QWindow;
  picture->setSurfaceType(QSurface::OpenGLSurface);
  picture->setFormat(Picture1Format());
  QWidget::createWindowContainer(picture, &form)->setGeometry(0, 0, PictureWidth, PictureHeight);
  picture->create();
  QOpenGLContext context;
  context.setFormat(picture->requestedFormat());
  if (!context.create() || !context.makeCurrent(picture)) {
    std::fputs("kestrune_reference_window: no OpenGL context\n", stderr);
    return ExitFailure;
  }
  const QScreen* screen = picture->screen();
  std::printf("screen refresh rate %.2f Hz, pictures at %.2f Hz\n",
              screen != nullptr ? screen->refreshRate() : 0.0, PictureRate(screen));
  std::fflush(stdout);

  TickTrace trace;
  if (!trace.Open()) return ExitUsage;
  TickSchedule schedule(pace);
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setSingleShot(true);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    trace.Tick();
    if (schedule.Advance(TickSchedule::Clock::now())) {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      if (picture->isExposed()) {
        context.swapBuffers(picture);
        trace.Picture();
      }
    }
    tick.start(schedule.Wait(TickSchedule::Clock::now()));
  });
  const auto now = TickSchedule::Clock::now();
  schedule.Start(now, PictureInterval(screen));
  tick.start(schedule.Wait(now));
  form.show();
  const int status = app.exec();
  return trace.Write() ? status : ExitFailure;
}
