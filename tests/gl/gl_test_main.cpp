#include <GL/glut.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWindow>

#include "gl_test.h"
#include "render/render.h"
#include "surface_format.h"

namespace kestrune::gltest {
namespace {

QWindow* window = nullptr;

}  // namespace

void StartUpGLState() {
  FixGLState();
  InitGL(0, 0, Width, Height, 45, 0.1f, 5000);
  glLoadIdentity();
  glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);
  const auto of255 = [](int x) { return static_cast<float>(x / 255.0); };
  SetLight(250, 250, 900, TrueFlag, of255(100), of255(100), of255(100), of255(80), TrueFlag,
           of255(100), of255(100), of255(100), of255(40), FalseFlag, 0, 0, 0, 0, FalseFlag, 0, 0,
           0, 0, 0, 0.1f, 0, 0);
  EnableLighting();
  EnableLight0();
}

GlTest::GlTest() = default;
GlTest::~GlTest() = default;

void GlTest::SetUp() { FreshContext(); }

void GlTest::FreshContext() {
  if (context_) context_->doneCurrent();
  context_ = std::make_unique<QOpenGLContext>();
  context_->setFormat(PictureFormat());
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
  window.setFormat(kestrune::PictureFormat());
  window.resize(kestrune::gltest::Width, kestrune::gltest::Height);
  window.show();
  QGuiApplication::processEvents();
  kestrune::gltest::window = &window;
  return RUN_ALL_TESTS();
}
