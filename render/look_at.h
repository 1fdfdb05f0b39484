// SPDX-License-Identifier: MIT
#pragma once
// The camera's up vector: plain arithmetic, no OpenGL, so that it can be
// checked without a context.

#include <cmath>

namespace kestrune {

struct UpVector {
  double X, Y, Z;
};

// The up vector LookAt hands gluLookAt for a line of sight from eye to centre.
inline UpVector LookAtUp(double eyeX, double eyeY, double eyeZ, double centerX, double centerY,
                         double centerZ) {
  double dx = centerX - eyeX;
  double dy = centerY - eyeY;
  const double dz = centerZ - eyeZ;
  // Looking upwards, the up vector leans away from the view; downwards, towards it.
  if (dz > 0) {
    dx = -dx;
    dy = -dy;
  }
  const double h = std::sqrt(dx * dx + dy * dy);
  // A vertical line of sight gives no lean to derive an up vector from:
  // take world +Y, so a view straight down shows the map with +Y up.
  if (h == 0) return {0, 1, 0};
  // A level line of sight would give an up vector along the view itself:
  // take world +Z.
  if (dz == 0) return {0, 0, 1};
  return {dx, dy, std::fabs(dx * dz / h)};
}

}  // namespace kestrune
