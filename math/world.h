// SPDX-License-Identifier: MIT
#pragma once
// World queries: terrain height under a map point, the map clamps and the
// damage of a blast.

#include <cstdint>

#include "math/numeric.h"
#include "math/records.h"

namespace kestrune {

// Bilinear blend of the four samples around a point; fx and fy in [0, 1).
float InterpolateHeight(float h00, float h10, float h01, float h11, float fx, float fy);

// Terrain height at map point (x, y), 0 <= x, y < 99.
float GroundHeight(const HeightGrid& grid, float x, float y);

// Clamp the position into [0, maxX] x [0, maxY]; TrueFlag when it was
// already inside, FalseFlag when it had to be moved. Z is never touched.
Flag ClampTankToMap(Tank& tank, int16_t maxX, int16_t maxY);
Flag ClampShellToMap(Shell& shell, int16_t maxX, int16_t maxY);

// Straight 3-D distance from a point to the tank, wholly in double.
double DistanceToTank(const Vector& point, const Tank& tank);

// Damage of a blast at (x, y, z) on the tank: maxDamage at the centre,
// falling linearly to 0 at the radius. The distance takes each difference
// in single precision, then the squares, the sum and the root in double.
float BlastDamage(float radius, float maxDamage, float x, float y, float z, const Tank& tank);

}  // namespace kestrune
