#include "app/form1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QScreen>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/panel.h"
#include "app/picture_format.h"
#include "app/picture_rate.h"
#include "app/platform_x11.h"
#include "app/startup.h"

namespace kestrune {

namespace {

constexpr auto TimerWindInterval = std::chrono::milliseconds(5000);
const QString Caption = QStringLiteral("Kestrune");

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

uint32_t ClockSeed() {
  const auto ticks = static_cast<uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count());
  return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}

}  // namespace

Form1::Form1()
    : picture1_(new QWindow), glObjects_(state_.Lists, CurrentContextProc), draw_(glObjects_, *this) {
  setWindowTitle(Caption);
  setFixedSize(FormWidth, FormHeight);

  picture1_->setSurfaceType(QSurface::OpenGLSurface);
  picture1_->setFormat(Picture1Format());
  picture1Container_ = QWidget::createWindowContainer(picture1_, this);
  picture1Container_->setGeometry(0, 0, PictureWidth, PictureHeight);
  picture1Container_->setFocusPolicy(Qt::StrongFocus);
  panel_ = new PanelView(this);

  timerMain_.setTimerType(Qt::PreciseTimer);
  timerMain_.setSingleShot(true);
  connect(&timerMain_, &QTimer::timeout, this, [this] { TimerMainDue(); });
  timerWind_.setInterval(TimerWindInterval);
  connect(&timerWind_, &QTimer::timeout, this, [this] { TimerWind_Timer(); });
  timerWind_.start();  // runs from the window's creation

  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::focusWindowChanged, this,
          [this](QWindow* focus) { FocusWindowChanged(focus); });
}

void Form1::Form_Load() {
  // 1. The context on Picture1's window.
  picture1_->create();
  if (!SetupPixelFormat()) {
    delete renderContext_;
    renderContext_ = nullptr;
    Form_Unload(EXIT_FAILURE);
  }
  InitGlut();
  // 2-11. The program's one random sequence, seeded once, feeds the terrain.
  random_.emplace(ClockSeed());
  LoadGame(state_, *random_, glObjects_);
  FollowPixelRatio();
  WarmUp(state_, glObjects_, *panel_, *this, *random_);
  // 12.
  SetTimerMainEnabled(true);
}

void Form1::ShowCentred() {
  move(screen()->availableGeometry().center() - rect().center());
  show();
  activateWindow();
  picture1Container_->setFocus();  // Picture1 is first in the tab order
}

bool Form1::SetupPixelFormat() {
  renderContext_ = new QOpenGLContext;
  renderContext_->setFormat(picture1_->requestedFormat());
  if (renderContext_->create() && renderContext_->makeCurrent(picture1_) &&
      IsGlxContext(*renderContext_)) {
    return true;
  }
  // Said on the terminal too, for whoever started the game from one or
  // reads its log.
  constexpr char Failed[] = "OpenGL Initialiazation Failed.";
  std::fprintf(stderr, "kestrune: %s\n", Failed);
  QMessageBox box(QMessageBox::Critical, Caption, QString::fromLatin1(Failed), QMessageBox::Ok);
  box.exec();
  return false;
}

void Form1::Form_Unload(int exitStatus) {
  if (renderContext_ != nullptr) {
    if (QOpenGLContext::currentContext() == renderContext_ ||
        renderContext_->makeCurrent(picture1_)) {
      glObjects_.Release();
    }
    renderContext_->doneCurrent();
    delete renderContext_;
    renderContext_ = nullptr;
  }
  timerWind_.stop();
  SetTimerMainEnabled(false);
  trace_.Write();
  // The program ends here: no further event runs, and whatever led here
  // (a frame, the close of the window) does not go on.
  std::fflush(nullptr);
  std::_Exit(exitStatus);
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

void Form1::ShowMessage(std::string_view text) {
  QMessageBox box(QMessageBox::NoIcon, Caption,
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                  QMessageBox::Ok, this);
  box.exec();
}

void Form1::Unload() { Form_Unload(EXIT_SUCCESS); }

void Form1::closeEvent(QCloseEvent* /*event*/) { Form_Unload(EXIT_SUCCESS); }

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Keys reach a window first, then its focused widget: looking only at
  // this window's two native windows sees each key once.
  if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWindowType() &&
      (watched == picture1_ || watched == windowHandle())) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    const int16_t code = VirtualKeyCode(key->key());
    if (code != 0) {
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
  TimerMain_Timer(timerMainSchedule_.Advance(TickSchedule::Clock::now()));
  // Set only now, so that no frame starts inside another (a message box
  // shown inside a frame runs the event loop), and not at all once the
  // frame has switched the timer off.
  if (timerMainEnabled_) timerMain_.start(timerMainSchedule_.Wait(TickSchedule::Clock::now()));
}

void Form1::TimerMain_Timer(bool picture) {
  if (picture) {
    if (QOpenGLContext::currentContext() != renderContext_) renderContext_->makeCurrent(picture1_);
    FollowPixelRatio();
  }
  inFrame_ = true;
  Simulation(state_, picture ? static_cast<FrameDraw&>(draw_) : noDraw_, *panel_, *this, *random_)
      .TimerMain_Timer();
  inFrame_ = false;
  keyEvents_.FrameDone(state_);
  if (picture) panel_->ShowChanges();
}

void Form1::FollowPixelRatio() {
  const double ratio = picture1_->devicePixelRatio();
  if (ratio == viewportPixelRatio_) return;
  viewportPixelRatio_ = ratio;
  ScaleViewport(PictureWidth, PictureHeight, ratio);
}

void Form1::TimerWind_Timer() {
  // Before start-up has made the game (its failure message is showing) or
  // inside a frame, there is no wind to change.
  if (!random_ || inFrame_) return;
  Simulation(state_, noDraw_, *panel_, *this, *random_).TimerWind_Timer();
}

void Form1::FocusWindowChanged(QWindow* focus) {
  if (focus != picture1_ && focus != windowHandle()) Form_LostFocus(state_);
}

void Form1::SwapBuffers() {
  if (!picture1_->isExposed()) return;
  renderContext_->swapBuffers(picture1_);
  trace_.Picture();
}

}  // namespace kestrune
