// SPDX-License-Identifier: MIT
#include "app/panel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "app/display_scale.h"
#include "game/recording.h"
#include "game/window_size.h"

namespace kestrune {

namespace {

// Positions in window pixels (the window is laid out at 96 dpi, 15 twips
// per pixel).
constexpr int PanelWidth = PictureWidth;
constexpr QRect Line1Rect(0, PanelTop, PanelWidth, 1);
constexpr QRect Shape1Rect(0, PanelTop + 1, PanelWidth, PanelHeight - 1);
constexpr QRect Shape2Rect(24, 488, 177, 9);
constexpr std::array<QRect, 3> IndicatorRects{QRect(232, 488, 177, 9), QRect(232, 504, 177, 9),
                                              QRect(232, 520, 177, 9)};
constexpr int Bar1Y = 492, Bar1FirstX2 = Bar1Left + BarLength;
constexpr int ReloadLineFirstX2 = ReloadLineLeft + BarLength;
constexpr std::array<int, 3> ReloadLineY{492, 508, 524};
constexpr std::array<QRect, 3> ReadyRects{QRect(416, 488, 33, 9), QRect(416, 504, 41, 9),
                                          QRect(416, 520, 33, 9)};
constexpr QRect Label1Rect(24, 504, 177, 25);

// HScroll1..3: left 464, 161 x 9, small change 1, large change 10; their
// ranges HScrollRanges.
constexpr std::array<int, 3> SliderTops{488, 504, 520};
constexpr int SliderLeft = 464, SliderWidth = 161, SliderHeight = 9;

const QString ReadyText = QStringLiteral("Ready");

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor PanelGrey(128, 128, 128);
const QColor BoxGrey(112, 112, 112);
const QColor Red(255, 0, 0);
const QColor Orange(255, 160, 0);

// A 3-pixel horizontal line centred on row y, from x1 up to x2 (the end
// pixel excluded, as line drawing does); empty when x1 = x2.
QRect WideLine(int x1, int y, int x2) {
  return QRect(std::min(x1, x2), y - 1, std::abs(x2 - x1), 3);
}

// A rectangle shape: solid fill inside a one-pixel black border.
void DrawBox(QPainter& painter, const QRect& rect, const QColor& fill) {
  painter.fillRect(rect, Black);
  painter.fillRect(rect.adjusted(1, 1, -1, -1), fill);
}

int Pixel(float x) { return static_cast<int>(std::nearbyint(double(x))); }

}  // namespace

// HScroll1..3. The keys of a focused slider are the desktop's for a
// horizontal slider: Right and Down raise it by its small change, Left and
// Up lower it; Page Down raises it by its large change, Page Up lowers it;
// Home and End take it to its ends. (A QScrollBar takes Left and Right the
// other way round.)
class HScrollBar final : public QScrollBar {
 public:
  explicit HScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    SliderAction action = SliderNoAction;
    switch (event->key()) {
      case Qt::Key_Right:
      case Qt::Key_Down: action = SliderSingleStepAdd; break;
      case Qt::Key_Left:
      case Qt::Key_Up: action = SliderSingleStepSub; break;
      case Qt::Key_PageDown: action = SliderPageStepAdd; break;
      case Qt::Key_PageUp: action = SliderPageStepSub; break;
      case Qt::Key_Home: action = SliderToMinimum; break;
      case Qt::Key_End: action = SliderToMaximum; break;
      default: QScrollBar::keyPressEvent(event); return;
    }
    triggerAction(action);
    event->accept();
  }
};

PanelView::PanelView(QWidget* form) : QWidget(form) {
  setGeometry(0, PanelTop, PanelWidth, PanelHeight);
  // Not marked opaque, though it paints every pixel: below a display scale
  // of 1 Qt would then paint the window's background over parts of it.
  setAutoFillBackground(false);

  // The layout's 7.5 pt and 6.75 pt at 96 dpi. The faces are rarely
  // installed; fontconfig picks the nearest.
  label1Font_.setFamilies({QStringLiteral("SimSun"), QStringLiteral("NSimSun")});
  label1Font_.setStyleHint(QFont::Serif);
  label1Font_.setPixelSize(10);
  readyFont_.setFamilies({QStringLiteral("MS Gothic")});
  readyFont_.setStyleHint(QFont::SansSerif);
  readyFont_.setPixelSize(9);
  readyFont_.setBold(true);

  const QFontMetrics readyMetrics(readyFont_);
  for (size_t i = 0; i < 3; ++i) {
    readyInk_[i] = ReadyRects[i].united(
        readyMetrics.boundingRect(ReadyRects[i], Qt::AlignLeft | Qt::AlignTop, ReadyText)
            .adjusted(0, 0, 1, 1));
  }

  for (Look* look : {&set_, &shown_}) {
    look->Label1Caption.reserve(256);  // the frame's captions fit: no allocation per tick
    look->Bar1X2 = Bar1FirstX2;
    look->LineX2.fill(ReloadLineFirstX2);
    look->ReadyVisible.fill(true);
  }

  // Created in tab order: HScroll1, HScroll2, HScroll3.
  for (size_t i = 0; i < SliderTops.size(); ++i) {
    auto* slider = new HScrollBar(this);
    slider->setGeometry(SliderLeft, SliderTops[i] - PanelTop, SliderWidth, SliderHeight);
    slider->setRange(HScrollRanges[i].Minimum, HScrollRanges[i].Maximum);
    slider->setValue(HScrollRanges[i].First);
    slider->setSingleStep(1);
    slider->setPageStep(10);
    slider->setFocusPolicy(Qt::StrongFocus);  // a click gives it the keyboard
    DrawAtAnyScale(*slider);
    hScroll_[i] = slider;
  }
}

void PanelView::SetLabel1Caption(std::string_view text) { set_.Label1Caption.assign(text); }

void PanelView::SetBar1X2(float x2) { set_.Bar1X2 = Pixel(x2); }

void PanelView::SetReloadLineX2(int weapon, float x2) { set_.LineX2[weapon - 1] = Pixel(x2); }

void PanelView::SetReadyVisible(int weapon, bool visible) {
  set_.ReadyVisible[weapon - 1] = visible;
}

int16_t PanelView::HScrollValue(int slider) const {
  return static_cast<int16_t>(hScroll_[slider - 1]->value());
}

void PanelView::SetHScrollValue(int slider, int16_t value) {
  hScroll_[slider - 1]->setValue(value);
}

void PanelView::OnSliderMoved(const std::function<void(int, int16_t)>& moved) {
  for (size_t i = 0; i < hScroll_.size(); ++i) {
    connect(hScroll_[i], &QScrollBar::valueChanged, this,
            [moved, i](int value) { moved(static_cast<int>(i) + 1, static_cast<int16_t>(value)); });
  }
}

void PanelView::ShowChanges() {
  if (set_.Label1Caption != shown_.Label1Caption) {
    shown_.Label1Caption = set_.Label1Caption;
    Repaint(Label1Rect);
  }
  if (set_.Bar1X2 != shown_.Bar1X2) {
    Repaint(WideLine(shown_.Bar1X2, Bar1Y, set_.Bar1X2));
    shown_.Bar1X2 = set_.Bar1X2;
  }
  for (size_t i = 0; i < 3; ++i) {
    if (set_.LineX2[i] != shown_.LineX2[i]) {
      Repaint(WideLine(shown_.LineX2[i], ReloadLineY[i], set_.LineX2[i]));
      shown_.LineX2[i] = set_.LineX2[i];
    }
    if (set_.ReadyVisible[i] != shown_.ReadyVisible[i]) {
      shown_.ReadyVisible[i] = set_.ReadyVisible[i];
      Repaint(readyInk_[i]);
    }
  }
}

void PanelView::Repaint(const QRect& formRect) { update(formRect.translated(0, -PanelTop)); }

void PanelView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  ScaleBelowOne(painter);  // below a device pixel ratio of 1
  painter.translate(0, -PanelTop);
  // Back to front: a later element of the window description lies behind
  // an earlier one.
  painter.fillRect(Line1Rect, White);
  DrawBox(painter, Shape1Rect, PanelGrey);
  for (const QRect& indicator : IndicatorRects) DrawBox(painter, indicator, BoxGrey);
  DrawBox(painter, Shape2Rect, BoxGrey);
  painter.fillRect(WideLine(Bar1Left, Bar1Y, shown_.Bar1X2), Red);
  for (size_t i = 0; i < 3; ++i) {
    painter.fillRect(WideLine(ReloadLineLeft, ReloadLineY[i], shown_.LineX2[i]), Orange);
  }
  painter.setPen(Black);
  painter.setFont(readyFont_);
  for (size_t i = 0; i < 3; ++i) {
    if (shown_.ReadyVisible[i]) {
      // Not clipped to its rectangle, which the text's descender outgrows.
      painter.drawText(ReadyRects[i], Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, ReadyText);
    }
  }
  painter.setFont(label1Font_);
  painter.drawText(Label1Rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QString::fromUtf8(shown_.Label1Caption.data(),
                                     static_cast<qsizetype>(shown_.Label1Caption.size())));
}

}  // namespace kestrune
