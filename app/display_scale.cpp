// SPDX-License-Identifier: MIT
#include "app/display_scale.h"

#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "app/say.h"
#include "game/window_size.h"

namespace kestrune {

namespace {

constexpr char ScaleFactorVariable[] = "QT_SCALE_FACTOR";
// Room for the frame a window manager puts around the window, its borders
// and its title bar, whatever their scale: the window takes at most this
// share of the screen's available width and height.
constexpr double WindowShare = 0.9;
// Below half its size the window's 9-pixel labels and bars are lost: the
// smallest scale it is shown at.
constexpr double SmallestScale = 0.5;

// The painter with the scale it lacks, for as long as this lives.
class ScaledBelowOne {
 public:
  explicit ScaledBelowOne(QPainter* painter) : painter_(painter) {
    if (painter_ == nullptr) return;
    painter_->save();
    if (!ScaleBelowOne(*painter_)) {
      painter_->restore();
      painter_ = nullptr;
    }
  }
  ~ScaledBelowOne() {
    if (painter_ != nullptr) painter_->restore();
  }
  ScaledBelowOne(const ScaledBelowOne&) = delete;
  ScaledBelowOne& operator=(const ScaledBelowOne&) = delete;

 private:
  QPainter* painter_;
};

// Every drawing entry of the style, scaled where Qt left the scale out.
// What the wrapped style draws through its proxy comes back here with the
// scale in place, and is left as it is.
class AnyScaleStyle final : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const ScaledBelowOne scaled(painter);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const ScaledBelowOne scaled(painter);
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    const ScaledBelowOne scaled(painter);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
  }
  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                    bool enabled, const QString& text, QPalette::ColorRole role) const override {
    const ScaledBelowOne scaled(painter);
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
  }
  void drawItemPixmap(QPainter* painter, const QRect& rect, int alignment,
                      const QPixmap& pixmap) const override {
    const ScaledBelowOne scaled(painter);
    QProxyStyle::drawItemPixmap(painter, rect, alignment, pixmap);
  }
};

}  // namespace

bool ScaleBelowOne(QPainter& painter) {
  const qreal ratio = painter.device()->devicePixelRatio();
  const QTransform device = painter.deviceTransform();
  if (ratio >= 1 || device.m11() != 1 || device.m22() != 1) return false;
  // The device transform is then the widget's offset in the window alone.
  painter.translate(QPointF(device.dx(), device.dy()) * (ratio - 1));
  painter.scale(ratio, ratio);
  return true;
}

void DrawAtAnyScale(QWidget& widget) {
  // One for the program's life, over the application's style.
  static AnyScaleStyle* const style = new AnyScaleStyle;
  for (QWidget* child : widget.findChildren<QWidget*>()) child->setStyle(style);
  widget.setStyle(style);
}

double TakeScaleFactor() {
  const QByteArray text = qgetenv(ScaleFactorVariable).trimmed();
  qunsetenv(ScaleFactorVariable);
  if (text.isEmpty()) return 1;
  bool number = false;
  const double factor = text.toDouble(&number);  // as Qt reads it
  if (number && std::isfinite(factor) && factor > 0) return factor;
  Say("QT_SCALE_FACTOR is not a finite number above zero; ignored");
  return 1;
}

std::optional<double> WindowScaleFactor(const QScreen& screen, double asked) {
  const double desktop = screen.devicePixelRatio();
  // The available area in the screen's own pixels, at least: Qt gives it in
  // its scaled pixels, rounded to whole ones.
  const QRect area = screen.availableGeometry();
  const double width = (area.width() - 0.5) * desktop, height = (area.height() - 0.5) * desktop;
  const double largest =
      WindowShare * std::min(width / FormWidth, height / FormHeight);
  if (largest < SmallestScale) {
    SayFormatted("the screen is too small for the game's window, even at half its size "
                 "(%.0f x %.0f pixels free)",
                 area.width() * desktop, area.height() * desktop);
    return std::nullopt;
  }
  const double wanted = asked * desktop;
  const double scale = std::clamp(wanted, SmallestScale, largest);
  if (scale < wanted) {
    SayFormatted("display scale %.3g lowered to %.3g, the largest at which the window fits "
                 "on the screen",
                 wanted, scale);
  } else if (scale > wanted) {
    SayFormatted("display scale %.3g raised to %.3g, the smallest at which the window can "
                 "be seen",
                 wanted, scale);
  }
  return scale / desktop;
}

}  // namespace kestrune
