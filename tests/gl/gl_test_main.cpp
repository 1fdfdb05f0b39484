// SPDX-License-Identifier: MIT
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWindow>

#include "app/picture_format.h"
#include "gl_test.h"

namespace kestrune::gltest {
namespace {

QWindow* window = nullptr;

}  // namespace

GlTest::GlTest() = default;
GlTest::~GlTest() = default;

void GlTest::SetUp() { FreshContext(); }

void GlTest::FreshContext() {
  if (context_) context_->doneCurrent();
  context_ = std::make_unique<QOpenGLContext>();
  context_->setFormat(Picture1Format());
  ASSERT_TRUE(context_->create());
  ASSERT_TRUE(context_->makeCurrent(window));
  glDrawBuffer(GL_BACK);
  glReadBuffer(GL_BACK);
}

void GlTest::TearDown() {
  if (context_) context_->doneCurrent();
  context_.reset();
}

Image ReadImage() {
  Image image;
  image.Rgb.resize(3 * Width * Height);
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, Width, Height, GL_RGB, GL_UNSIGNED_BYTE, image.Rgb.data());
  return image;
}

float ReadDepth(int x, int y) {
  float depth = -1;
  glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  return depth;
}

Matrix ModelView() {
  Matrix m;
  glGetFloatv(GL_MODELVIEW_MATRIX, m.M);
  return m;
}

void ExpectSameMatrix(const Matrix& expected, const Matrix& actual) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(expected.M[i], actual.M[i], 1e-4) << "element " << i;
}

}  // namespace kestrune::gltest

int main(int argc, char** argv) {
  // glutSolidSphere ends the program unless glutInit has run.
  glutInit(&argc, argv);
  testing::InitGoogleTest(&argc, argv);
  QGuiApplication app(argc, argv);
  QWindow window;
  window.setSurfaceType(QSurface::OpenGLSurface);
  window.setFormat(kestrune::Picture1Format());
  window.resize(kestrune::gltest::Width, kestrune::gltest::Height);
  window.show();
  QGuiApplication::processEvents();
  kestrune::gltest::window = &window;
  return RUN_ALL_TESTS();
}
