// SPDX-License-Identifier: MIT
#pragma once
// The head-up panel below the drawing surface: the drawn elements (shapes,
// lines and labels) painted in one widget, and the three camera sliders.
// The frame sets values through Panel; ShowChanges, after the frame,
// repaints only what changed on screen.

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/ports.h"

class QScrollBar;

namespace kestrune {

class PanelView final : public QWidget, public Panel {
 public:
  // Covers the window from y = PanelTop to its bottom edge.
  explicit PanelView(QWidget* form);

  void SetLabel1Caption(std::string_view text) override;
  void SetBar1X2(float x2) override;
  void SetReloadLineX2(int weapon, float x2) override;
  void SetReadyVisible(int weapon, bool visible) override;
  int16_t HScrollValue(int slider) const override;
  // HScroll1..3 moved to value, as a replay moves them.
  void SetHScrollValue(int slider, int16_t value);
  // moved(slider, value) runs whenever HScroll1..3 takes a new value.
  void OnSliderMoved(const std::function<void(int, int16_t)>& moved);

  // Repaints the parts whose drawn look differs from what is on screen.
  void ShowChanges();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // What the drawn elements show; line ends in whole pixels.
  struct Look {
    std::string Label1Caption;
    int Bar1X2 = 0;
    std::array<int, 3> LineX2{};
    std::array<bool, 3> ReadyVisible{};
  };
  // Schedules a repaint of a rectangle given in window coordinates.
  void Repaint(const QRect& formRect);

  Look set_;    // as the frame last set it
  Look shown_;  // as painted
  std::array<QScrollBar*, 3> hScroll_{};
  QFont label1Font_;
  QFont readyFont_;
  // Where each "Ready" is drawn: its layout rectangle and whatever of the
  // text reaches below it (the descender of its y).
  std::array<QRect, 3> readyInk_{};
};

}  // namespace kestrune
