#pragma once
// Ports that do nothing, for measuring the frame without a window (with
// NullDraw): the panel reports the sliders' start values, the host ignores
// timers and messages.

#include "game/ports.h"

namespace kestrune {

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
