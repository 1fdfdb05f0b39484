#pragma once
// The drawing surface's format, as the window asks for it: fixed-function
// OpenGL, a depth buffer, no alpha, double buffered, no wait for the retrace.

#include <QSurfaceFormat>

namespace kestrune {

inline QSurfaceFormat PictureFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(16);
  format.setAlphaBufferSize(0);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  format.setSwapInterval(0);
  return format;
}

}  // namespace kestrune
