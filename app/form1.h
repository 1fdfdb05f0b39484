// SPDX-License-Identifier: MIT
#pragma once
// The game window Form1: the OpenGL drawing surface Picture1, the panel, the
// two timers, the key preview, start-up and shutdown. It owns the game state
// for the whole run.

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "app/key_events.h"
#include "app/platform_x11.h"
#include "app/sound.h"
#include "app/tick_schedule.h"
#include "app/tick_trace.h"
#include "game/picture.h"
#include "game/ports.h"
#include "game/random.h"
#include "game/recording.h"
#include "game/replay.h"
#include "game/state.h"
#include "render/render.h"

class QOpenGLContext;
class QScreen;
class QWindow;

namespace kestrune {

class PanelView;

class Form1 final : public QWidget, public Host, private SwapTarget {
 public:
  // seed: where the game's random sequence starts; pace: TimerMain's ticks
  // per second. recorder, when open, gets every input and the end of the
  // game. replay, if given (with its seed), steers the game instead of the
  // player's keys and sliders. trace, open or not, gets the times of the
  // ticks and pictures. muted: the game starts without sound.
  Form1(uint32_t seed, int pace, Recorder& recorder, const Recording* replay, TickTrace& trace,
        bool muted);
  ~Form1() override;

  // Start-up: the context, the light, the terrain, the lists, the game
  // state, and last the frame timer. Ends the program when OpenGL cannot
  // be set up on Picture1.
  void Form_Load();
  // Shows the window in the middle of the screen with the keyboard on Picture1.
  void ShowCentred();

  void SetTimerMainEnabled(bool enabled) override;
  void SetTimerWindEnabled(bool enabled) override;
  void GameOver(Outcome outcome) override;
  void ShowMessage(std::string_view text) override;
  [[noreturn]] void Unload() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The key preview: every key of this window, whichever control has focus.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Creates RenderContext on Picture1 and makes it current; false (after
  // the failure message) when no GLX context can be had.
  bool SetupPixelFormat();
  // Completes the recording, releases the OpenGL objects and the context,
  // stops both timers and ends the program with the given status, or with
  // 1 instead of 0 when the recording or the tick trace could not be written.
  [[noreturn]] void Form_Unload(int exitStatus);
  // The recording's last line; a write that fails is named on stderr.
  void EndRecording(Outcome outcome);
  // A write of the recording that has failed is named on stderr, once.
  void SayRecordingFailure();
  // The program ends by exit() instead of Form_Unload: Qt and Xlib end it
  // so, with status 1, when the connection to the X server is lost.
  static void EndedByExit();
  // TimerMain's tick is due: the frame, then the timer set for the next.
  void TimerMainDue();
  // One frame; its picture drawn and shown only when picture is true, its
  // fireballs otherwise kept for the next picture.
  void TimerMain_Timer(bool picture);
  // RenderContext current on Picture1, its viewport following the scale.
  void MakePictureCurrent();
  // The viewport, when the window's device pixel ratio has changed.
  void FollowPixelRatio();
  // Whether Picture1 can be seen: shown, not minimized, not unmapped.
  bool PictureSeen() const;
  // Picture1 was exposed (uncovered, restored, scaled) or hidden: a picture
  // at the next tick while the frame timer runs, else the last one again.
  void PictureExposed();
  // The picture rate of the screen the window is on, now and on every change.
  void FollowScreen(QScreen* screen);
  void TimerWind_Timer();
  void FocusWindowChanged(QWindow* focus);
  // P or Pause pressed: the game stops between two ticks, or goes on. While
  // it stands no tick runs, the wind timer waits and the game's keys do
  // nothing; pausing lets the held keys go, as a focus loss does.
  void TogglePause();
  // The window's title: the game's name, then what holds it.
  QString WindowTitle() const;
  // M: sound off, or on again.
  void ToggleMute();
  // The replay's events after replayTicks_ frames; the sliders shown as
  // they are recorded. Ends the program when the replay has run out, or
  // plays back differently.
  void ReplayTick();
  [[noreturn]] void ReplayDiffers(int64_t tick);
  void SwapBuffers() override;

  Form1State state_;
  KeyEvents keyEvents_;
  QWindow* picture1_;
  QWidget* picture1Container_;
  PanelView* panel_;
  std::unique_ptr<QOpenGLContext> renderContext_;
  // TimerMain: one shot at a time, set anew after each frame for the
  // schedule's next deadline, and only while enabled.
  QTimer timerMain_;
  TickSchedule timerMainSchedule_;
  bool timerMainEnabled_ = false;
  QTimer timerWind_;
  bool paused_ = false;
  int windLeftMs_ = -1;  // of the wind timer's interval when paused; -1 if it was off
  uint64_t pauseKeyReleased_ = 0;  // the time stamp of the last release of P or Pause
  GlObjects glObjects_;
  GlFrameDraw draw_;
  FireballKeeper keptFireballs_;  // the frames whose picture is not shown
  PictureRecorder picture_{keptFireballs_, draw_};
  NullDraw noDraw_;  // the wind timer's
  uint32_t seed_;
  std::optional<SeededUniform> random_;  // seeded by start-up
  Recorder& recorder_;
  HeadlessPanel replaySliders_;
  std::optional<Replayer> replayer_;
  int64_t replayTicks_ = 0;  // frames run
  bool inFrame_ = false;
  double viewportPixelRatio_ = 1;  // as InitGL leaves it
  bool pictureSeen_ = false;  // as the last expose event left it
  QMetaObject::Connection refreshRateChanged_;
  // The window destroyed by another client ends the game as its close does.
  DestroyWatch destroyWatch_{[this] { close(); }};
  TickTrace& trace_;
  OpenAlSound sound_;
};

}  // namespace kestrune
