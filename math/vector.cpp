// SPDX-License-Identifier: MIT
#include "math/vector.h"

#include <cmath>

namespace kestrune {

Vector VectorBetween(float x1, float y1, float z1, float x2, float y2, float z2) {
  return {static_cast<float>(double(x2) - x1), static_cast<float>(double(y2) - y1),
          static_cast<float>(double(z2) - z1)};
}

float VectorLength(const Vector& v) {
  const double sum = double(v.Y) * v.Y + double(v.X) * v.X + double(v.Z) * v.Z;
  return static_cast<float>(std::sqrt(sum));
}

Vector VectorNormalize(const Vector& v) {
  const double len = VectorLength(v);
  if (len == 0) return {};
  return {static_cast<float>(v.X / len), static_cast<float>(v.Y / len),
          static_cast<float>(v.Z / len)};
}

Vector VectorScale(const Vector& v, float k) {
  return {static_cast<float>(double(k) * v.X), static_cast<float>(double(k) * v.Y),
          static_cast<float>(double(k) * v.Z)};
}

Vector VectorAdd(const Vector& a, const Vector& b) {
  return {static_cast<float>(double(a.X) + b.X), static_cast<float>(double(a.Y) + b.Y),
          static_cast<float>(double(a.Z) + b.Z)};
}

Vector VectorSubtract(const Vector& a, const Vector& b) {
  return {static_cast<float>(double(a.X) - b.X), static_cast<float>(double(a.Y) - b.Y),
          static_cast<float>(double(a.Z) - b.Z)};
}

}  // namespace kestrune
