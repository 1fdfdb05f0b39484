// SPDX-License-Identifier: MIT
#pragma once
// Test doubles for the frame's ports and the random generator.
//
//   RecordingDraw   every FrameDraw call, in order, as a variant of call records
//   FakePanel       the panel's controls as plain fields, sliders settable
//   FakeHost        timers, messages and unloads, in order, as a log of strings
//   ScriptedUniform a generator that plays back a list, then a fixed value

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "game/ports.h"
#include "game/state.h"
#include "math/records.h"

namespace kestrune::fakes {

// One record per FrameDraw operation; the fields are its arguments.
namespace call {
struct BeginFrame {
  static constexpr std::string_view Name = "BeginFrame";
  friend bool operator==(const BeginFrame&, const BeginFrame&) = default;
};
struct LookAt {
  static constexpr std::string_view Name = "LookAt";
  double EyeX, EyeY, EyeZ, CenterX, CenterY, CenterZ;
  friend bool operator==(const LookAt&, const LookAt&) = default;
};
struct DrawTerrain {
  static constexpr std::string_view Name = "DrawTerrain";
  bool GridShown;
  friend bool operator==(const DrawTerrain&, const DrawTerrain&) = default;
};
struct DrawHull {
  static constexpr std::string_view Name = "DrawHull";
  Point3 At;
  float AngleDeg;
  friend bool operator==(const DrawHull&, const DrawHull&) = default;
};
struct DrawEnemyMarker {
  static constexpr std::string_view Name = "DrawEnemyMarker";
  Point3 Point;
  HealthBar Bar;
  friend bool operator==(const DrawEnemyMarker&, const DrawEnemyMarker&) = default;
};
struct EnableBlend {
  static constexpr std::string_view Name = "EnableBlend";
  friend bool operator==(const EnableBlend&, const EnableBlend&) = default;
};
struct DrawMarkerShell {
  static constexpr std::string_view Name = "DrawMarkerShell";
  Point3 At;
  friend bool operator==(const DrawMarkerShell&, const DrawMarkerShell&) = default;
};
struct DrawTrailLine {
  static constexpr std::string_view Name = "DrawTrailLine";
  Point3 From, To;
  float Alpha;
  friend bool operator==(const DrawTrailLine&, const DrawTrailLine&) = default;
};
struct DrawArrowShell {
  static constexpr std::string_view Name = "DrawArrowShell";
  ShellModel Model;
  Point3 At;
  float YawDeg, PitchDeg;
  friend bool operator==(const DrawArrowShell&, const DrawArrowShell&) = default;
};
struct DrawTrailTube {
  static constexpr std::string_view Name = "DrawTrailTube";
  TrailTube Tube;
  friend bool operator==(const DrawTrailTube&, const DrawTrailTube&) = default;
};
struct DrawFireball {
  static constexpr std::string_view Name = "DrawFireball";
  Point3 At;
  double Radius;
  friend bool operator==(const DrawFireball&, const DrawFireball&) = default;
};
struct Present {
  static constexpr std::string_view Name = "Present";
  friend bool operator==(const Present&, const Present&) = default;
};
}  // namespace call

using DrawCall = std::variant<call::BeginFrame, call::LookAt, call::DrawTerrain, call::DrawHull,
                              call::DrawEnemyMarker, call::EnableBlend, call::DrawMarkerShell,
                              call::DrawTrailLine, call::DrawArrowShell, call::DrawTrailTube,
                              call::DrawFireball, call::Present>;

inline std::string_view NameOf(const DrawCall& c) {
  return std::visit([](const auto& k) { return std::remove_cvref_t<decltype(k)>::Name; }, c);
}

class RecordingDraw final : public FrameDraw {
 public:
  std::vector<DrawCall> Calls;

  // The calls of one kind, in order: Find<call::DrawFireball>().
  template <typename Kind>
  std::vector<Kind> Find() const {
    std::vector<Kind> found;
    for (const DrawCall& c : Calls) {
      if (const Kind* k = std::get_if<Kind>(&c)) found.push_back(*k);
    }
    return found;
  }
  template <typename Kind>
  std::size_t Count() const {
    return Find<Kind>().size();
  }
  // The names of all calls, in order, for checking the sequence.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const DrawCall& c : Calls) names.emplace_back(NameOf(c));
    return names;
  }
  void Clear() { Calls.clear(); }

  void BeginFrame() override { Calls.emplace_back(call::BeginFrame{}); }
  void LookAt(double eyeX, double eyeY, double eyeZ, double centerX, double centerY,
              double centerZ) override {
    Calls.emplace_back(call::LookAt{eyeX, eyeY, eyeZ, centerX, centerY, centerZ});
  }
  void DrawTerrain(bool gridShown) override { Calls.emplace_back(call::DrawTerrain{gridShown}); }
  void DrawHull(Point3 at, float angleDeg) override {
    Calls.emplace_back(call::DrawHull{at, angleDeg});
  }
  void DrawEnemyMarker(Point3 point, const HealthBar& bar) override {
    Calls.emplace_back(call::DrawEnemyMarker{point, bar});
  }
  void EnableBlend() override { Calls.emplace_back(call::EnableBlend{}); }
  void DrawMarkerShell(Point3 at) override { Calls.emplace_back(call::DrawMarkerShell{at}); }
  void DrawTrailLine(Point3 from, Point3 to, float alpha) override {
    Calls.emplace_back(call::DrawTrailLine{from, to, alpha});
  }
  void DrawArrowShell(ShellModel model, Point3 at, float yawDeg, float pitchDeg) override {
    Calls.emplace_back(call::DrawArrowShell{model, at, yawDeg, pitchDeg});
  }
  void DrawTrailTube(const TrailTube& tube) override {
    Calls.emplace_back(call::DrawTrailTube{tube});
  }
  void DrawFireball(Point3 at, double radius) override {
    Calls.emplace_back(call::DrawFireball{at, radius});
  }
  void Present() override { Calls.emplace_back(call::Present{}); }
};

// The panel as the layout leaves it: full health bar and reload lines,
// "Ready" shown, sliders at 50, 50, 250.
class FakePanel final : public Panel {
 public:
  std::string Label1Caption;
  float Bar1X2 = 196;
  OneBased<float, 3> ReloadLineX2{{404, 404, 404}};  // Line2..Line4
  OneBased<bool, 3> ReadyVisible{{true, true, true}};
  OneBased<int16_t, 3> HScroll{{50, 50, 250}};  // set these to move the free camera

  void SetLabel1Caption(std::string_view text) override { Label1Caption = text; }
  void SetBar1X2(float x2) override { Bar1X2 = x2; }
  void SetReloadLineX2(int weapon, float x2) override { ReloadLineX2(weapon) = x2; }
  void SetReadyVisible(int weapon, bool visible) override { ReadyVisible(weapon) = visible; }
  int16_t HScrollValue(int slider) const override { return HScroll(slider); }
};

// The window's side effects, in order: "TimerMain on", "TimerWind off",
// "Message: You Win!", "Unload".
class FakeHost final : public Host {
 public:
  std::vector<std::string> Log;
  int Unloads = 0;

  std::vector<std::string> Messages() const {
    std::vector<std::string> shown;
    for (const std::string& entry : Log) {
      if (entry.starts_with(MessagePrefix)) shown.push_back(entry.substr(MessagePrefix.size()));
    }
    return shown;
  }

  void SetTimerMainEnabled(bool enabled) override {
    Log.push_back(enabled ? "TimerMain on" : "TimerMain off");
  }
  void SetTimerWindEnabled(bool enabled) override {
    Log.push_back(enabled ? "TimerWind on" : "TimerWind off");
  }
  void ShowMessage(std::string_view text) override {
    Log.push_back(std::string(MessagePrefix) + std::string(text));
  }
  void Unload() override {
    ++Unloads;
    Log.push_back("Unload");
  }

 private:
  static constexpr std::string_view MessagePrefix = "Message: ";
};

// Plays back Values, then returns Then for ever; Draws counts every call.
class ScriptedUniform final : public UniformSource {
 public:
  explicit ScriptedUniform(std::vector<float> values = {}, float then = 0.5f)
      : Values(std::move(values)), Then(then) {}

  std::vector<float> Values;
  float Then;
  std::size_t Draws = 0;

  float Next() override {
    const float r = Draws < Values.size() ? Values[Draws] : Then;
    ++Draws;
    return r;
  }
};

}  // namespace kestrune::fakes
