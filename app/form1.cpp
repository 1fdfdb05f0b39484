// SPDX-License-Identifier: MIT
#include "app/form1.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QScreen>
#include <QWindow>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/display_scale.h"
#include "app/exit_status.h"
#include "app/panel.h"
#include "app/picture_format.h"
#include "app/picture_rate.h"
#include "app/platform_x11.h"
#include "app/say.h"
#include "app/startup.h"
#include "game/key_codes.h"
#include "game/keyboard.h"
#include "game/simulation.h"
#include "game/window_size.h"

namespace kestrune {

namespace {

constexpr auto TimerWindInterval = std::chrono::milliseconds(5000);
// The game's name: the message boxes' title, and the window's while
// nothing holds the game.
const QString Caption = QStringLiteral("Kestrune");

// The game window, for the end of a program that does not go through it.
Form1* livingForm = nullptr;

// The keys that pause the game and let it go on: they never reach the game.
bool IsPauseKey(int qtKey) { return qtKey == Qt::Key_P || qtKey == Qt::Key_Pause; }

// The virtual key codes the key handlers know; 0 for any other key.
int16_t VirtualKeyCode(int qtKey) {
  switch (qtKey) {
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Down: return Key::Down;
    default: break;
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<int16_t>(qtKey);  // 65..90
  return 0;
}

// The modifier state as the key handlers receive it: 1 Shift, 2 Ctrl, 4 Alt.
int16_t ShiftState(Qt::KeyboardModifiers modifiers) {
  return static_cast<int16_t>((modifiers & Qt::ShiftModifier ? 1 : 0) |
                              (modifiers & Qt::ControlModifier ? 2 : 0) |
                              (modifiers & Qt::AltModifier ? 4 : 0));
}

// The icon from the desktop's theme, as installed; else the one built in,
// at each size the package installs.
const QString IconName = QStringLiteral("kestrune");
QIcon BuiltInIcon() {
  QIcon icon;
  for (const QFileInfo& file : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files)) {
    icon.addFile(file.filePath());
  }
  return icon;
}

}  // namespace

Form1::Form1(uint32_t seed, int pace, Recorder& recorder, const Recording* replay,
             TickTrace& trace, bool muted)
    : picture1_(new QWindow),
      timerMainSchedule_(pace),
      glObjects_(CurrentContextProc),
      draw_(glObjects_, *this),
      seed_(seed),
      recorder_(recorder),
      trace_(trace),
      sound_(muted) {
  livingForm = this;
  std::atexit(EndedByExit);  // one window, made once
  if (replay != nullptr) replayer_.emplace(*replay, state_, replaySliders_);
  keyEvents_.SoundTo(sound_);
  setWindowTitle(WindowTitle());
  setWindowIcon(QIcon::fromTheme(IconName, BuiltInIcon()));
  setFixedSize(FormWidth, FormHeight);

  picture1_->setSurfaceType(QSurface::OpenGLSurface);
  picture1_->setFormat(Picture1Format());
  picture1Container_ = QWidget::createWindowContainer(picture1_, this);
  picture1Container_->setGeometry(0, 0, PictureWidth, PictureHeight);
  picture1Container_->setFocusPolicy(Qt::StrongFocus);
  FollowScreen(picture1_->screen());
  connect(picture1_, &QWindow::screenChanged, this, [this](QScreen* s) { FollowScreen(s); });
  panel_ = new PanelView(this);
  panel_->OnSliderMoved([this](int slider, int16_t value) { recorder_.Slider(slider, value); });

  timerMain_.setTimerType(Qt::PreciseTimer);
  timerMain_.setSingleShot(true);
  connect(&timerMain_, &QTimer::timeout, this, [this] { TimerMainDue(); });
  timerWind_.setInterval(TimerWindInterval);
  connect(&timerWind_, &QTimer::timeout, this, [this] {
    // After a pause the timer ran out what was left of its interval.
    if (timerWind_.interval() != TimerWindInterval.count()) {
      timerWind_.setInterval(TimerWindInterval);
    }
    TimerWind_Timer();
  });
  // Runs from the window's creation; a replay has its wind recorded.
  if (!replayer_) timerWind_.start();

  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::focusWindowChanged, this,
          [this](QWindow* focus) { FocusWindowChanged(focus); });
}

Form1::~Form1() { livingForm = nullptr; }

void Form1::Form_Load() {
  // The context on Picture1's window.
  picture1_->create();
  if (!SetupPixelFormat()) {
    renderContext_.reset();
    Form_Unload(ExitFailure);
  }
  InitGlut();
  // The new game: the program's one random sequence, seeded once, makes
  // its terrain, then its OpenGL objects.
  random_.emplace(seed_);
  LoadGame(state_, *random_, glObjects_);
  if (recorder_.IsOpen()) {
    // The game has started: the recording takes its file now, or the
    // game ends before its window shows.
    std::string error;
    if (!recorder_.Started(state_, error)) {
      Say(error);
      Form_Unload(ExitUsage);
    }
    keyEvents_.RecordTo(recorder_);
  }
  if (replayer_) ReplayTick();
  FollowPixelRatio();
  WarmUp(state_, glObjects_, *panel_, *this, *random_);
  // The ticks begin.
  SetTimerMainEnabled(true);
}

void Form1::ShowCentred() {
  move(screen()->availableGeometry().center() - rect().center());
  show();
  destroyWatch_.Watch(*this);
  activateWindow();
  picture1Container_->setFocus();  // Picture1 is first in the tab order
}

bool Form1::SetupPixelFormat() {
  renderContext_ = std::make_unique<QOpenGLContext>();
  renderContext_->setFormat(picture1_->requestedFormat());
  if (renderContext_->create() && renderContext_->makeCurrent(picture1_) &&
      IsGlxContext(*renderContext_)) {
    return true;
  }
  // Said on the terminal too, for whoever started the game from one or
  // reads its log.
  constexpr char Failed[] = "OpenGL Initialiazation Failed.";
  Say(Failed);
  QMessageBox box(QMessageBox::Critical, Caption, QString::fromLatin1(Failed), QMessageBox::Ok);
  DrawAtAnyScale(box);
  box.exec();
  return false;
}

void Form1::Form_Unload(int exitStatus) {
  // A game that has started and not ended: closed. One that has not
  // started leaves no recording.
  EndRecording(Outcome::Closed);
  if (renderContext_ != nullptr) {
    if (QOpenGLContext::currentContext() == renderContext_.get() ||
        renderContext_->makeCurrent(picture1_)) {
      glObjects_.Release();
    }
    renderContext_->doneCurrent();
    renderContext_.reset();
  }
  timerWind_.stop();
  SetTimerMainEnabled(false);
  if ((!trace_.Write() || recorder_.Failed()) && exitStatus == ExitNormal) {
    exitStatus = ExitFailure;
  }
  // The program ends here: no further event runs, and whatever led here
  // (a frame, the close of the window) does not go on.
  std::fflush(nullptr);
  std::_Exit(exitStatus);
}

void Form1::EndRecording(Outcome outcome) {
  SayRecordingFailure();
  std::string error;
  if (!recorder_.End(state_, outcome, error)) Say(error);
}

void Form1::SayRecordingFailure() {
  std::string error;
  if (recorder_.TakeFailure(error)) {
    Say(error + "; the recording ends with its last whole line, and the game goes on unrecorded");
  }
}

void Form1::EndedByExit() {
  Form1* const form = livingForm;
  if (form == nullptr) return;
  livingForm = nullptr;
  // Between frames, the state is the last frame's. Inside a frame, only
  // its picture speaks to the X server, and the picture comes last: the
  // frame has run, and is counted before the end.
  if (form->inFrame_) form->recorder_.FrameDone(form->state_);
  form->EndRecording(Outcome::Closed);
}

void Form1::SetTimerMainEnabled(bool enabled) {
  timerMainEnabled_ = enabled;
  if (enabled) {
    const auto now = TickSchedule::Clock::now();
    timerMainSchedule_.Start(now, PictureInterval(picture1_->screen()));
    timerMain_.start(timerMainSchedule_.Wait(now));
  } else {
    timerMain_.stop();
  }
}

void Form1::SetTimerWindEnabled(bool enabled) {
  if (enabled) {
    timerWind_.start();
  } else {
    timerWind_.stop();
  }
}

void Form1::GameOver(Outcome outcome) {
  // The recording is complete before the box shows, and a replay must end
  // the same way.
  if (!inFrame_) return;
  EndRecording(outcome);
  if (replayer_ && !replayer_->EndsAs(replayTicks_ + 1, outcome)) ReplayDiffers(replayTicks_ + 1);
}

void Form1::ShowMessage(std::string_view text) {
  QMessageBox box(QMessageBox::NoIcon, Caption,
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                  QMessageBox::Ok, this);
  DrawAtAnyScale(box);
  box.exec();
}

void Form1::Unload() { Form_Unload(ExitNormal); }

void Form1::closeEvent(QCloseEvent* /*event*/) { Form_Unload(ExitNormal); }

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Expose && (watched == picture1_ || watched == windowHandle())) {
    PictureExposed();
  }
  // Keys reach a window first, then its focused widget: looking only at
  // this window's two native windows sees each key once.
  if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWindowType() &&
      (watched == picture1_ || watched == windowHandle())) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    // M: the window's own key, in play, paused and in a replay alike; the
    // game never sees it.
    if (key->key() == Qt::Key_M) {
      if (type == QEvent::KeyPress && !key->isAutoRepeat()) ToggleMute();
      return false;
    }
    if (IsPauseKey(key->key())) {
      // A held key repeats; X11 may send a repeat as a release and a press
      // with one time stamp, which Qt cannot always flag.
      if (type == QEvent::KeyRelease) {
        pauseKeyReleased_ = key->timestamp();
      } else if (!key->isAutoRepeat() &&
                 (key->timestamp() == 0 || key->timestamp() != pauseKeyReleased_)) {
        TogglePause();
      }
      return false;
    }
    const int16_t code = VirtualKeyCode(key->key());
    if (code != 0 && !replayer_ && !paused_) {
      const int16_t shift = ShiftState(key->modifiers());
      if (type == QEvent::KeyPress) {
        keyEvents_.Press(state_, code, shift, key->timestamp(), key->isAutoRepeat());
      } else {
        keyEvents_.Release(state_, code, shift, key->timestamp(), key->isAutoRepeat());
      }
    }
  }
  return false;  // the focused control still gets the key
}

void Form1::TimerMainDue() {
  trace_.Tick();
  const bool pictureDue = timerMainSchedule_.Advance(TickSchedule::Clock::now());
  const bool seen = PictureSeen();
  // Nobody sees the blasts of the ticks the window cannot show.
  if (!seen) keptFireballs_.Clear();
  TimerMain_Timer(pictureDue && seen);
  // Set only now, so that no frame starts inside another (a message box
  // shown inside a frame runs the event loop), and not at all once the
  // frame has switched the timer off.
  if (timerMainEnabled_) timerMain_.start(timerMainSchedule_.Wait(TickSchedule::Clock::now()));
}

void Form1::TimerMain_Timer(bool picture) {
  if (picture) MakePictureCurrent();
  inFrame_ = true;
  Simulation(state_, picture ? static_cast<FrameDraw&>(picture_) : keptFireballs_, *panel_, *this,
             *random_, sound_)
      .TimerMain_Timer();
  inFrame_ = false;
  recorder_.FrameDone(state_);
  SayRecordingFailure();
  keyEvents_.FrameDone(state_);
  if (replayer_) {
    ++replayTicks_;
    ReplayTick();
  }
  if (picture) panel_->ShowChanges();
}

void Form1::MakePictureCurrent() {
  if (QOpenGLContext::currentContext() != renderContext_.get()) renderContext_->makeCurrent(picture1_);
  FollowPixelRatio();
}

void Form1::FollowPixelRatio() {
  const double ratio = picture1_->devicePixelRatio();
  if (ratio == viewportPixelRatio_) return;
  viewportPixelRatio_ = ratio;
  ScaleViewport(PictureWidth, PictureHeight, ratio);
}

bool Form1::PictureSeen() const {
  const QWindow* form = windowHandle();
  return form != nullptr && form->isExposed() && picture1_->isExposed();
}

void Form1::PictureExposed() {
  const bool seen = PictureSeen();
  if (seen && !pictureSeen_) trace_.Seen();
  pictureSeen_ = seen;
  if (!seen || renderContext_ == nullptr) return;
  if (timerMainEnabled_ && !paused_) {
    timerMainSchedule_.PictureAtNextTick();
  } else {
    // The timer has stopped at the game's end (its message box is up), for
    // a pause, or not started yet: the last picture, if any, is all there
    // is to show.
    // A frame cut short by the message box has drawn nothing on the screen.
    MakePictureCurrent();
    picture_.DrawAgain();
  }
}

void Form1::FollowScreen(QScreen* screen) {
  disconnect(refreshRateChanged_);
  if (screen != nullptr) {
    refreshRateChanged_ = connect(screen, &QScreen::refreshRateChanged, this, [this] {
      timerMainSchedule_.SetPictureInterval(PictureInterval(picture1_->screen()));
    });
  }
  timerMainSchedule_.SetPictureInterval(PictureInterval(screen));
}

void Form1::TimerWind_Timer() {
  // Before start-up has made the game (its failure message is showing) or
  // inside a frame, there is no wind to change.
  if (!random_ || inFrame_) return;
  recorder_.Wind();
  Simulation(state_, noDraw_, *panel_, *this, *random_).TimerWind_Timer();
}

void Form1::TogglePause() {
  if (!paused_) {
    // Not before the game has started, nor after it has ended.
    if (!timerMainEnabled_) return;
    paused_ = true;
    timerMain_.stop();
    windLeftMs_ = timerWind_.isActive() ? timerWind_.remainingTime() : -1;
    timerWind_.stop();
    if (!replayer_) {
      recorder_.FocusLost();
      Form_LostFocus(state_);
    }
  } else {
    paused_ = false;
    // The ticks start afresh: the first one interval from now, drawn.
    const auto now = TickSchedule::Clock::now();
    timerMainSchedule_.Start(now, PictureInterval(picture1_->screen()));
    if (timerMainEnabled_) timerMain_.start(timerMainSchedule_.Wait(now));
    if (windLeftMs_ >= 0) timerWind_.start(windLeftMs_);
  }
  setWindowTitle(WindowTitle());
}

QString Form1::WindowTitle() const {
  QString title = Caption;
  if (paused_) title += QStringLiteral(" \u2014 Paused");
  if (sound_.Muted()) title += QStringLiteral(" \u2014 Muted");
  return title;
}

void Form1::FocusWindowChanged(QWindow* focus) {
  if (focus != picture1_ && focus != windowHandle() && !replayer_) {
    recorder_.FocusLost();
    Form_LostFocus(state_);
  }
}

void Form1::ToggleMute() {
  sound_.SetMuted(!sound_.Muted());
  setWindowTitle(WindowTitle());
}

void Form1::ReplayTick() {
  Simulation simulation(state_, noDraw_, *panel_, *this, *random_, sound_);
  if (const std::optional<int64_t> differs = replayer_->RunTick(replayTicks_, simulation)) {
    ReplayDiffers(*differs);
  }
  for (int slider = 1; slider <= 3; ++slider) {
    panel_->SetHScrollValue(slider, replaySliders_.HScrollValue(slider));
  }
  if (replayer_->Done()) Form_Unload(ExitNormal);  // cut short or closed
}

void Form1::ReplayDiffers(int64_t tick) {
  timerWind_.stop();
  SetTimerMainEnabled(false);
  const std::string text =
      "This replay " + PartingText(replayer_->LastMatch(), tick, replayer_->PartedAtEnd()) + ".";
  Say(text);  // for a replay run from a terminal
  ShowMessage(text);
  Form_Unload(ExitFailure);
}

void Form1::SwapBuffers() {
  if (!picture1_->isExposed()) return;
  renderContext_->swapBuffers(picture1_);
  trace_.Picture();
}

}  // namespace kestrune
