// SPDX-License-Identifier: MIT
// Kestrune: a tank artillery duel in one window.

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>

#include <malloc.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/display_scale.h"
#include "app/exit_status.h"
#include "app/form1.h"
#include "app/platform_x11.h"
#include "app/recording_file.h"
#include "app/say.h"
#include "app/tick_schedule.h"
#include "app/tick_trace.h"
#include "game/recording.h"

namespace {

// The signals that ask a program to end, rather than kill it: the
// terminal closed (SIGHUP), SIGTERM, Ctrl+C (SIGINT), Ctrl+\ (SIGQUIT), the
// user's own two, and a reader gone from a pipe (SIGPIPE). Each ends the
// game as closing its window does, its recording completed. They are
// blocked in every thread (the threads started later inherit the mask)
// and read from a signalfd by the event loop, so the shutdown runs on the
// user-interface thread as always. -1 when that cannot be set up.
int BlockTerminationSignals() {
  sigset_t blocked;
  sigemptyset(&blocked);
  for (const int signal : {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE}) {
    sigaddset(&blocked, signal);
  }
  if (pthread_sigmask(SIG_BLOCK, &blocked, nullptr) != 0) return -1;
  return signalfd(-1, &blocked, SFD_NONBLOCK | SFD_CLOEXEC);
}

uint32_t ClockSeed() {
  const auto ticks = static_cast<uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count());
  return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}

}  // namespace

using kestrune::ExitFailure;
using kestrune::ExitUsage;

int main(int argc, char** argv) {
  // --help, --version and --verify answer on the terminal without a
  // display, and an argument the game does not take ends it before any
  // window. Qt's own options (-display, -platform...) are not taken either:
  // the display is DISPLAY's, for Qt and GLUT alike, and the platform is
  // X11 (below).
  kestrune::GameOptions options;
  if (const auto status = kestrune::AnswerCommandLine(argc, argv, options)) return *status;
  // The files first, before any signal is blocked: a recording to replay
  // is read whole, the tick trace and a recording to write are opened,
  // and a file that will not do ends the game before its window. None of
  // them waits in opening (a named pipe is refused, not waited on).
  std::optional<kestrune::Recording> replay;
  std::string error;
  if (options.ReplayPath != nullptr) {
    replay = kestrune::ReadRecording(options.ReplayPath, error);
    if (!replay) {
      kestrune::Say(error);
      return ExitUsage;
    }
  }
  kestrune::TickTrace trace;
  if (!trace.Open()) return ExitUsage;
  // The game's random sequence starts from the replay's seed, --seed or
  // the clock; it runs at --pace, else the replay's pace, else the
  // default. A recording holds both. It is written to a new file, which
  // takes the name asked for once the game has started.
  const uint32_t seed = replay ? replay->Seed : options.Seed.value_or(ClockSeed());
  const int pace =
      options.Pace.value_or(replay ? replay->Pace : kestrune::TickSchedule::DefaultPace);
  kestrune::RecordingFile recordingFile;
  kestrune::Recorder recorder;
  if (options.RecordPath != nullptr &&
      (!recordingFile.Create(options.RecordPath, options.Overwrite, error) ||
       !recorder.Open(recordingFile, seed, pace, KESTRUNE_VERSION, error))) {
    kestrune::Say(error);
    return ExitUsage;
  }
  // A size limit (ulimit -f) fails the write that passes it, which the
  // recording and the trace report, instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // The libraries that draw and show the pictures allocate and free about
  // 1.5 MB of scratch for each. Freed at the top of the heap, glibc would
  // give it back to the system at once, and the next picture would fault
  // every page of it in again, zeroed: a tenth of the game's CPU time. The
  // heap keeps what it has instead, up to 32 MB (its peak is the same
  // either way).
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
  // The game needs X11: GLX binds OpenGL to the window, and GLUT opens the
  // same display. On a Wayland desktop that is XWayland.
  std::optional<kestrune::DisplayProbe> probe(std::in_place);
  if (probe->ScreenMissing()) {
    kestrune::SayFormatted("DISPLAY names screen %d, which the X display does not have",
                           probe->Screen());
    return ExitFailure;
  }
  if (!probe->Connected()) {
    kestrune::Say(qEnvironmentVariableIsEmpty("DISPLAY")
                      ? "needs an X display, and DISPLAY names none"
                      : "needs an X display, and cannot open the one DISPLAY names");
    return ExitFailure;
  }
  // A signal from here on waits until the event loop runs.
  const int terminations = BlockTerminationSignals();
  if (terminations < 0) {
    kestrune::Say(std::string("cannot catch the signals that end the game: ") +
                  std::strerror(errno));
    return ExitFailure;
  }
  // The window lives on X11 whatever QT_QPA_PLATFORM names: any other
  // platform would play the game out of sight, or abort on a missing plugin.
  qputenv("QT_QPA_PLATFORM", "xcb");
  // It is laid out in its own pixels and scaled as the desktop asks, as far
  // as the screen has room for it.
  const double askedScale = kestrune::TakeScaleFactor();
  std::optional<QApplication> app(std::in_place, argc, argv);
  const auto scale = kestrune::WindowScaleFactor(*app->primaryScreen(), askedScale);
  if (!scale) return ExitFailure;
  if (*scale != 1) {
    app.reset();
    qputenv("QT_SCALE_FACTOR", QByteArray::number(*scale, 'g', 17));
    app.emplace(argc, argv);
  }
  probe.reset();
  kestrune::Form1 form(seed, pace, recorder, replay ? &*replay : nullptr, trace, options.Mute);
  bool started = false;
  QSocketNotifier signalNotifier(terminations, QSocketNotifier::Read);
  QObject::connect(&signalNotifier, &QSocketNotifier::activated, &form, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!started && box == nullptr) {
      // Only start-up's failure message runs an event loop before the
      // game has started: leave the signal to the game's loop.
      signalNotifier.setEnabled(false);
      return;
    }
    signalfd_siginfo caught[4];
    while (read(terminations, caught, sizeof caught) > 0) {
    }
    if (started) {
      // The way out of a game, status 0, even from inside a message box:
      // the close reaches the window whatever is modal.
      form.close();
    } else {
      // Start-up failed and says so: dismissing its message ends the
      // program on the failure's own path, with its non-zero status.
      box->reject();
    }
  });
  form.Form_Load();
  started = true;
  signalNotifier.setEnabled(true);
  form.ShowCentred();
  return app->exec();
}
