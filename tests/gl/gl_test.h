// SPDX-License-Identifier: MIT
#pragma once
// A real OpenGL context of 640 x 480 on a Qt window (compatibility profile,
// depth buffer, no alpha, double buffered), fresh for every test; the
// picture is read back from the back buffer.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

class QOpenGLContext;

namespace kestrune::gltest {

inline constexpr int Width = 640;
inline constexpr int Height = 480;

struct Pixel {
  int R, G, B;
  friend bool operator==(const Pixel&, const Pixel&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(" << p.R << ", " << p.G << ", " << p.B << ")";
  }
};

// The back buffer, origin at the lower left.
struct Image {
  std::vector<uint8_t> Rgb;
  Pixel At(int x, int y) const {
    const uint8_t* p = &Rgb[3 * (x + Width * y)];
    return {p[0], p[1], p[2]};
  }
};
Image ReadImage();
float ReadDepth(int x, int y);

// The current model-view matrix, column-major.
struct Matrix {
  GLfloat M[16];
};
Matrix ModelView();
void ExpectSameMatrix(const Matrix& expected, const Matrix& actual);

class GlTest : public ::testing::Test {
 protected:
  GlTest();
  ~GlTest() override;
  void SetUp() override;
  void TearDown() override;
  // A new context, current on the window, with all of OpenGL's first values.
  void FreshContext();

 private:
  std::unique_ptr<QOpenGLContext> context_;
};

}  // namespace kestrune::gltest
