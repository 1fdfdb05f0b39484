// SPDX-License-Identifier: MIT
#pragma once
// Three-float vectors. Each component of a result is computed in double
// precision and rounded to single once, when stored; every operation forms
// all three components before storing any, so a = VectorAdd(a, b) is safe.

namespace kestrune {

struct Vector {
  float X = 0;
  float Y = 0;
  float Z = 0;
  friend bool operator==(const Vector&, const Vector&) = default;
};

// The vector from the first point to the second.
Vector VectorBetween(float x1, float y1, float z1, float x2, float y2, float z2);
float VectorLength(const Vector& v);
// The unit vector along v; the zero vector has no direction and comes back
// as the zero vector.
Vector VectorNormalize(const Vector& v);
Vector VectorScale(const Vector& v, float k);
Vector VectorAdd(const Vector& a, const Vector& b);
// a - b.
Vector VectorSubtract(const Vector& a, const Vector& b);

}  // namespace kestrune
