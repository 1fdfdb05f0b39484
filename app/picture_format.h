// SPDX-License-Identifier: MIT
#pragma once
// Picture1's OpenGL, shared with the OpenGL tests and the frame benchmark
// so that they draw as the game draws: its pixel format, double-buffered RGB
// with no alpha (so that GL_DST_ALPHA reads as 1), a depth buffer of at
// least 16 bits, fixed-function OpenGL, and no wait for the vertical
// retrace; and the lookup of its context's entry points.

#include <QOpenGLContext>
#include <QSurfaceFormat>

namespace kestrune {

inline QSurfaceFormat Picture1Format() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setAlphaBufferSize(0);
  format.setDepthBufferSize(16);
  format.setSwapInterval(0);
  return format;
}

// An entry point of the context current on this thread, by name: the
// resolver GlObjects finds buffer objects and multi-draw with.
inline QFunctionPointer CurrentContextProc(const char* name) {
  return QOpenGLContext::currentContext()->getProcAddress(name);
}

}  // namespace kestrune
