// The reference for the game's tick rate: a bare periodic 4 ms
// Qt::PreciseTimer that does nothing but note when it fired, in the same
// kind of process as the game (a Qt GUI application on the same X server).
// The times go where the game's do, to the file named by
// KESTRUNE_TICK_TRACE, in the same form; bench/window_bench.sh reads both.
//   KESTRUNE_TICK_TRACE=FILE kestrune_qt_timer_bench SECONDS

#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "app/tick_trace.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 0;
  if (seconds <= 0) {
    std::fputs("usage: KESTRUNE_TICK_TRACE=FILE kestrune_qt_timer_bench SECONDS\n", stderr);
    return EXIT_FAILURE;
  }
  kestrune::TickTrace trace;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&trace] { trace.Tick(); });
  tick.start(4);
  QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, [&] {
    trace.Write();
    app.quit();
  });
  return app.exec();
}
