// SPDX-License-Identifier: MIT
// The game in the browser: what the desktop's window does, for the page
// (web/index.html, web/page.js). The page hands in its keys, focus,
// sliders and animation frames; the game runs its ticks on the same
// schedule as the desktop, draws the last tick of each animation frame with
// WebGL, records every game in memory for the page to save, and leaves
// the panel and the end of the game in Status() for the page to show.

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/tick_schedule.h"
#include "game/drawing.h"
#include "game/keyboard.h"
#include "game/picture.h"
#include "game/ports.h"
#include "game/random.h"
#include "game/recording.h"
#include "game/replay.h"
#include "game/simulation.h"
#include "game/state.h"
#include "game/window_size.h"
#include "web/webgl_draw.h"

namespace kestrune {

namespace {

constexpr char Canvas[] = "#picture";
constexpr auto TimerWindInterval = std::chrono::milliseconds(5000);
constexpr int16_t PauseKey = 19, PKey = 80;
// Half of TickSchedule::MaxLag: ticks this late are run without waiting
// for an animation frame.
constexpr auto CatchUpAfter = TickSchedule::MaxLag / 2;

// The panel as the page shows it: the frame's values kept for Status().
class PagePanel final : public Panel {
 public:
  void SetLabel1Caption(std::string_view text) override { Label1.assign(text); }
  void SetBar1X2(float x2) override { Bar1X2 = x2; }
  void SetReloadLineX2(int weapon, float x2) override { LineX2[weapon - 1] = x2; }
  void SetReadyVisible(int weapon, bool visible) override { Ready[weapon - 1] = visible; }
  int16_t HScrollValue(int slider) const override { return Sliders[slider - 1]; }

  std::string Label1;
  float Bar1X2 = Bar1Left + BarLength;
  std::array<float, 3> LineX2{ReloadLineLeft + BarLength, ReloadLineLeft + BarLength,
                              ReloadLineLeft + BarLength};
  std::array<bool, 3> Ready{true, true, true};
  std::array<int16_t, 3> Sliders{HScrollRanges[0].First, HScrollRanges[1].First,
                                 HScrollRanges[2].First};
};

// A recording kept in memory, whole lines at a time, for the page's save link.
class PageRecording final : public RecordingSink {
 public:
  bool Append(std::string_view lines, std::string&) override {
    Text.append(lines);
    return true;
  }
  bool Keep(std::string&) override { return true; }
  void Discard() override { Text.clear(); }
  bool Close(std::string&) override { return true; }

  std::string Text;
};

// JSON's string: quotes, backslashes and control characters escaped.
void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

// One game on the page, from its start to its end box.
class Game final : public Host {
 public:
  // pace: ticks a second; a replay's is its recording's unless given.
  Game(WebGl& gl, uint32_t seed, std::optional<int> pace, std::optional<Recording> replay)
      : draw_(gl),
        gl_(gl),
        seed_(seed),
        random_(seed),
        replay_(std::move(replay)),
        schedule_(pace.value_or(replay_ ? replay_->Pace : TickSchedule::DefaultPace)) {
    if (replay_) replayer_.emplace(*replay_, state_, replaySliders_);
  }

  // Start-up: the game state, the terrain's buffers, the recording's head;
  // the error line when the recording cannot be written.
  bool Load(std::string& error) {
    StartGame(state_, random_);
    gl_.LoadTerrain(state_.HeightMap);
    if (!replayer_) {
      if (!recorder_.Open(recording_, seed_, schedule_.Pace(), KESTRUNE_VERSION, error) ||
          !recorder_.Started(state_, error)) {
        return false;
      }
    } else {
      ReplayTick();
    }
    const auto now = TickSchedule::Clock::now();
    windDue_ = now + TimerWindInterval;
    SetTimerMainEnabled(true);
    return true;
  }

  // An animation frame: the ticks due, the last of them drawn, and the
  // wind when its time has come.
  void AnimationFrame() {
    if (!running_) return;
    const auto now = TickSchedule::Clock::now();
    if (!replayer_ && now >= windDue_) {
      windDue_ = std::max(windDue_ + TimerWindInterval, now);
      recorder_.Wind();
      Simulation(state_, noDraw_, panel_, *this, random_).TimerWind_Timer();
    }
    while (running_ && !ended_ && schedule_.Wait(now).count() == 0) {
      const bool picture = schedule_.Advance(now);
      Tick(picture);
    }
  }

  // Between animation frames: ticks overdue by more than CatchUpAfter run
  // undrawn (their fireballs kept for the next picture), so that a
  // browser slow to give animation frames does not lose ticks.
  void CatchUp() {
    const auto now = TickSchedule::Clock::now();
    while (running_ && !ended_ && schedule_.Wait(now - CatchUpAfter).count() == 0) {
      schedule_.Advance(now);
      Tick(false);
    }
  }

  void Key(bool down, int16_t code, int16_t shift, bool repeat) {
    if (code == PauseKey || code == PKey) {
      if (down && !repeat) TogglePause();
      return;
    }
    if (replayer_ || paused_ || ended_) return;
    if (down) {
      recorder_.KeyDown(code, shift, repeat);
      Form_KeyDown(state_, code, shift, repeat);
    } else {
      recorder_.KeyUp(code, shift);
      Form_KeyUp(state_, code, shift);
    }
  }

  void FocusLost() {
    if (replayer_ || ended_) return;
    recorder_.FocusLost();
    Form_LostFocus(state_);
  }

  void Slider(int slider, int16_t value) {
    if (replayer_ || ended_ || slider < 1 || slider > 3) return;
    const SliderRange& range = HScrollRanges[slider - 1];
    value = std::clamp(value, range.Minimum, range.Maximum);
    if (panel_.Sliders[slider - 1] == value) return;
    panel_.Sliders[slider - 1] = value;
    recorder_.Slider(slider, value);
  }

  void TogglePause() {
    if (ended_) return;
    paused_ = !paused_;
    if (paused_) {
      // Held keys are let go, as when the page loses the keyboard.
      FocusLost();
      pausedAt_ = TickSchedule::Clock::now();
      SetTimerMainEnabled(false);
    } else {
      windDue_ += TickSchedule::Clock::now() - pausedAt_;
      SetTimerMainEnabled(true);
    }
  }

  // The recording so far; empty for a replay.
  const std::string& RecordingText() {
    if (!replayer_) recorder_.Flush();
    return recording_.Text;
  }

  std::string Status() const {
    std::string out = "{\"label\":";
    AppendJsonString(out, panel_.Label1);
    char numbers[160];
    std::snprintf(numbers, sizeof numbers,
                  ",\"bar\":%g,\"lines\":[%g,%g,%g],\"ready\":[%d,%d,%d],\"sliders\":[%d,%d,%d]",
                  double(panel_.Bar1X2), double(panel_.LineX2[0]), double(panel_.LineX2[1]),
                  double(panel_.LineX2[2]), panel_.Ready[0], panel_.Ready[1], panel_.Ready[2],
                  panel_.Sliders[0], panel_.Sliders[1], panel_.Sliders[2]);
    out += numbers;
    std::snprintf(numbers, sizeof numbers,
                  ",\"ticks\":%lld,\"pictures\":%lld,\"paused\":%d,\"ended\":%d,\"replay\":%d,"
                  "\"seed\":%u,\"pace\":%d,\"message\":",
                  static_cast<long long>(ticks_), static_cast<long long>(pictures_), paused_,
                  ended_, replayer_.has_value(), seed_, schedule_.Pace());
    out += numbers;
    AppendJsonString(out, message_);
    return out + "}";
  }

  // Host: the end of the game, or of its replay.
  void SetTimerMainEnabled(bool enabled) override {
    running_ = enabled;
    if (enabled) schedule_.Start(TickSchedule::Clock::now(), {});
  }
  void SetTimerWindEnabled(bool) override {}
  void GameOver(Outcome outcome) override {
    if (!inFrame_) return;
    std::string error;
    if (!replayer_ && !recorder_.End(state_, outcome, error)) {
      End("The game could not be recorded: " + error);
    } else if (replayer_ && !replayer_->EndsAs(ticks_ + 1, outcome)) {
      ReplayDiffers(ticks_ + 1);
    }
  }
  void ShowMessage(std::string_view text) override {
    if (!ended_) End(std::string(text));
  }
  void Unload() override { End(message_); }

 private:
  void Tick(bool picture) {
    inFrame_ = true;
    Simulation(state_, picture ? static_cast<FrameDraw&>(picture_) : keptFireballs_, panel_,
               *this, random_)
        .TimerMain_Timer();
    inFrame_ = false;
    if (ended_) return;
    ++ticks_;
    if (picture) ++pictures_;
    if (replayer_) {
      ReplayTick();
    } else {
      recorder_.FrameDone(state_);
    }
  }

  void ReplayTick() {
    Simulation simulation(state_, noDraw_, panel_, *this, random_);
    if (const std::optional<int64_t> differs = replayer_->RunTick(ticks_, simulation)) {
      ReplayDiffers(*differs);
      return;
    }
    for (int slider = 1; slider <= 3; ++slider) {
      panel_.Sliders[slider - 1] = replaySliders_.HScrollValue(slider);
    }
    // A recording of a game closed or cut short ends after its last event.
    if (replayer_->Done() && !ended_) End("The replay has ended.");
  }

  void ReplayDiffers(int64_t tick) {
    End("This replay " + PartingText(replayer_->LastMatch(), tick, replayer_->PartedAtEnd()) +
        ".");
  }

  void End(std::string message) {
    ended_ = true;
    running_ = false;
    message_ = std::move(message);
  }

  Form1State state_;
  WebGlFrameDraw draw_;
  WebGl& gl_;
  FireballKeeper keptFireballs_;
  PictureRecorder picture_{keptFireballs_, draw_};
  NullDraw noDraw_;
  PagePanel panel_;
  uint32_t seed_;
  SeededUniform random_;
  PageRecording recording_;
  Recorder recorder_;
  std::optional<Recording> replay_;
  HeadlessPanel replaySliders_;
  std::optional<Replayer> replayer_;
  TickSchedule schedule_;
  TickSchedule::Clock::time_point windDue_{}, pausedAt_{};
  int64_t ticks_ = 0, pictures_ = 0;
  bool running_ = false, paused_ = false, ended_ = false, inFrame_ = false;
  std::string message_;
};

// The page's one WebGL context and its game.
struct Page {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE Context = 0;
  std::unique_ptr<WebGl> Gl;
  std::unique_ptr<Game> Current;
  double PixelRatio = 0;
  std::string Error;
  std::string StatusText;
};
Page page;

// The canvas in device pixels, sharp at any ratio; the viewport with it.
void FollowPixelRatio() {
  const double ratio = emscripten_get_device_pixel_ratio();
  if (ratio == page.PixelRatio) return;
  page.PixelRatio = ratio;
  const int width = static_cast<int>(std::lround(PictureWidth * ratio));
  const int height = static_cast<int>(std::lround(PictureHeight * ratio));
  emscripten_set_canvas_element_size(Canvas, width, height);
  page.Gl->Viewport(width, height, ratio);
}

// The context, made once: as the desktop's picture, no alpha (blending
// reads the destination's alpha as 1), a depth buffer, no multisampling.
bool MakeContext() {
  if (page.Gl) return true;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = false;
  attributes.depth = true;
  attributes.stencil = false;
  attributes.antialias = false;
  attributes.majorVersion = 1;
  page.Context = emscripten_webgl_create_context(Canvas, &attributes);
  if (page.Context <= 0 || emscripten_webgl_make_context_current(page.Context) != 0) {
    page.Error = "OpenGL Initialiazation Failed.";
    return false;
  }
  page.Gl = std::make_unique<WebGl>();
  FollowPixelRatio();
  return true;
}

// A whole number from text, as the desktop's command line takes its
// numbers; nothing when the text is anything else.
std::optional<uint32_t> WholeNumber(std::string_view text) {
  uint32_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return {};
  return n;
}

// The pace's text, empty for none; false with the error line when it is
// not one of the paces the game runs.
bool ReadPace(std::string_view text, std::optional<int>& pace) {
  if (text.empty()) return true;
  const std::optional<uint32_t> n = WholeNumber(text);
  if (!n || *n < uint32_t{TickSchedule::SlowestPace} || *n > uint32_t{TickSchedule::FastestPace}) {
    page.Error = "?pace takes a whole number of ticks a second from " +
                 std::to_string(TickSchedule::SlowestPace) + " to " +
                 std::to_string(TickSchedule::FastestPace) + ", not '" + std::string(text) + "'";
    return false;
  }
  pace = static_cast<int>(*n);
  return true;
}

int Start(uint32_t seed, std::optional<int> pace, std::optional<Recording> replay) {
  page.Current.reset();
  if (!MakeContext()) return 1;
  auto game = std::make_unique<Game>(*page.Gl, seed, pace, std::move(replay));
  if (!game->Load(page.Error)) return 1;
  page.Current = std::move(game);
  return 0;
}

}  // namespace

}  // namespace kestrune

using kestrune::page;

extern "C" {

// A new game from the seed's text (as --seed takes it), or from clockSeed
// when it is empty, at the pace's (as --pace takes it; empty for the
// default). 0, or 1 with the line kestrune_error() gives.
EMSCRIPTEN_KEEPALIVE int kestrune_new_game(const char* seedText, const char* paceText,
                                           double clockSeed) {
  page.Error.clear();
  page.Current.reset();
  const std::string_view text = seedText;
  std::optional<uint32_t> seed = static_cast<uint32_t>(clockSeed);
  if (!text.empty()) seed = kestrune::WholeNumber(text);
  if (!seed) {
    page.Error = "?seed takes a number from 0 to 4294967295, not '" + std::string(text) + "'";
    return 1;
  }
  std::optional<int> pace;
  if (!kestrune::ReadPace(paceText, pace)) return 1;
  return kestrune::Start(*seed, pace, std::nullopt);
}

// Replays the recording text, read from a file of that name, at its own
// pace or the one given.
EMSCRIPTEN_KEEPALIVE int kestrune_replay(const char* name, const char* text, int length,
                                         const char* paceText) {
  page.Error.clear();
  page.Current.reset();
  std::optional<int> pace;
  if (!kestrune::ReadPace(paceText, pace)) return 1;
  std::optional<kestrune::Recording> recording = kestrune::ParseRecording(
      std::string_view(text, static_cast<std::size_t>(length)), name, page.Error);
  if (!recording) return 1;
  const uint32_t seed = recording->Seed;
  return kestrune::Start(seed, pace, std::move(recording));
}

EMSCRIPTEN_KEEPALIVE const char* kestrune_error() { return page.Error.c_str(); }

EMSCRIPTEN_KEEPALIVE void kestrune_animation_frame() {
  if (!page.Current) return;
  kestrune::FollowPixelRatio();
  page.Current->AnimationFrame();
}

EMSCRIPTEN_KEEPALIVE void kestrune_catch_up() {
  if (page.Current) page.Current->CatchUp();
}

EMSCRIPTEN_KEEPALIVE void kestrune_key(int down, int code, int shift, int repeat) {
  if (page.Current && code > 0 && code < 256) {
    page.Current->Key(down != 0, static_cast<int16_t>(code), static_cast<int16_t>(shift & 7),
                      repeat != 0);
  }
}

EMSCRIPTEN_KEEPALIVE void kestrune_focus_lost() {
  if (page.Current) page.Current->FocusLost();
}

EMSCRIPTEN_KEEPALIVE void kestrune_slider(int slider, int value) {
  if (page.Current) {
    page.Current->Slider(slider, static_cast<int16_t>(std::clamp(value, -32768, 32767)));
  }
}

EMSCRIPTEN_KEEPALIVE void kestrune_pause() {
  if (page.Current) page.Current->TogglePause();
}

// The game's recording so far, as the file it saves to holds it.
EMSCRIPTEN_KEEPALIVE const char* kestrune_recording() {
  if (!page.Current) return "";
  return page.Current->RecordingText().c_str();
}

// The panel, the game's progress and its end, as JSON.
EMSCRIPTEN_KEEPALIVE const char* kestrune_status() {
  page.StatusText = page.Current ? page.Current->Status() : "null";
  return page.StatusText.c_str();
}

}  // extern "C"
