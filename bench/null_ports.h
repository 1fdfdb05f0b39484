#pragma once
// Ports that do nothing, for measuring the frame without a window: the panel
// reports the sliders' start values, the host ignores timers and messages.

#include "game/ports.h"

namespace kestrune {

class NullDraw final : public FrameDraw {
 public:
  void BeginFrame() override {}
  void LookAt(double, double, double, double, double, double) override {}
  void DrawTerrain(bool) override {}
  void DrawHull(Point3, float) override {}
  void DrawEnemyMarker(Point3, const HealthBar&) override {}
  void EnableBlend() override {}
  void DrawMarkerShell(Point3) override {}
  void DrawTrailLine(Point3, Point3, float) override {}
  void DrawArrowShell(ShellModel, Point3, float, float) override {}
  void DrawTrailTube(const TrailTube&) override {}
  void DrawFireball(Point3, double) override {}
  void Present() override {}
};

class NullPanel final : public Panel {
 public:
  void SetLabel1Caption(std::string_view) override {}
  void SetBar1X2(float) override {}
  void SetReloadLineX2(int, float) override {}
  void SetReadyVisible(int, bool) override {}
  int16_t HScrollValue(int slider) const override { return slider == 3 ? 250 : 50; }
};

class NullHost final : public Host {
 public:
  void SetTimerMainEnabled(bool) override {}
  void SetTimerWindEnabled(bool) override {}
  void ShowMessage(std::string_view) override {}
  void Unload() override {}
};

}  // namespace kestrune
