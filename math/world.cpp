// SPDX-License-Identifier: MIT
#include "math/world.h"

#include <cmath>

namespace kestrune {

float InterpolateHeight(float h00, float h10, float h01, float h11, float fx, float fy) {
  const float w00 = static_cast<float>((1.0 - fy) * (1.0 - fx));
  const float w10 = static_cast<float>((1.0 - fy) * fx);
  const float w01 = static_cast<float>((1.0 - fx) * fy);
  const float w11 = static_cast<float>(double(fx) * fy);
  // Each product of two singles is exact in double; the sum rounds in double.
  return static_cast<float>(double(w10) * h10 + double(w00) * h00 + double(w01) * h01 +
                            double(w11) * h11);
}

float GroundHeight(const HeightGrid& grid, float x, float y) {
  const double fx0 = std::floor(double(x));
  const double fy0 = std::floor(double(y));
  const float fx = static_cast<float>(x - fx0);
  const float fy = static_cast<float>(y - fy0);
  const int i = static_cast<int>(fx0);
  const int j = static_cast<int>(fy0);
  return InterpolateHeight(grid(i, j), grid(i + 1, j), grid(i, j + 1), grid(i + 1, j + 1), fx, fy);
}

namespace {

Flag ClampToMap(float& x, float& y, int16_t maxX, int16_t maxY) {
  Flag inside = TrueFlag;
  if (x < 0) {
    x = 0;
    inside = FalseFlag;
  } else if (x > float(maxX)) {
    x = maxX;
    inside = FalseFlag;
  }
  if (y < 0) {
    y = 0;
    return FalseFlag;
  }
  if (y > float(maxY)) {
    y = maxY;
    return FalseFlag;
  }
  return inside;
}

// The straight length of (dx, dy, dz): squares, sum and root in double.
double Length3(double dx, double dy, double dz) { return std::sqrt(dx * dx + dy * dy + dz * dz); }

}  // namespace

Flag ClampTankToMap(Tank& tank, int16_t maxX, int16_t maxY) {
  return ClampToMap(tank.X, tank.Y, maxX, maxY);
}

Flag ClampShellToMap(Shell& shell, int16_t maxX, int16_t maxY) {
  return ClampToMap(shell.Position.X, shell.Position.Y, maxX, maxY);
}

double DistanceToTank(const Vector& point, const Tank& tank) {
  return Length3(double(point.X) - tank.X, double(point.Y) - tank.Y, double(point.Z) - tank.Z);
}

float BlastDamage(float radius, float maxDamage, float x, float y, float z, const Tank& tank) {
  // The differences stay single here, unlike DistanceToTank's.
  const double d = Length3(x - tank.X, y - tank.Y, z - tank.Z);
  if (d >= double(radius)) return 0;
  return static_cast<float>(double(maxDamage) * (1.0 - d / radius));
}

}  // namespace kestrune
