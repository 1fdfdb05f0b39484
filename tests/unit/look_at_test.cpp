// SPDX-License-Identifier: MIT
// The up vector the camera hands gluLookAt.

#include <gtest/gtest.h>

#include <cmath>

#include "render/look_at.h"

namespace kestrune {
namespace {

TEST(LookAt, UpVectorFromTheLineOfSight) {
  const double lean = 250.0 * 490.0 / std::sqrt(2 * 250.0 * 250.0);  // 346.48...
  const struct {
    const char* Case;
    double Eye[3], Center[3];
    UpVector Expected;
  } cases[] = {
      {"looking down", {0, 0, 500}, {250, 250, 10}, {250, 250, lean}},
      {"looking up: dx and dy negated", {0, 0, 10}, {250, 250, 500}, {-250, -250, lean}},
      {"looking down towards -x", {250, 0, 500}, {0, 250, 10}, {-250, 250, lean}},
      {"straight down: world +Y", {250, 250, 250}, {250, 250, 10}, {0, 1, 0}},
      {"straight up: world +Y", {250, 250, 10}, {250, 250, 250}, {0, 1, 0}},
      {"level: world +Z", {250, 10, 60}, {250, 400, 60}, {0, 0, 1}},
      {"level and oblique: world +Z", {0, 0, 50}, {-30, 100, 50}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const UpVector up =
        LookAtUp(c.Eye[0], c.Eye[1], c.Eye[2], c.Center[0], c.Center[1], c.Center[2]);
    EXPECT_DOUBLE_EQ(c.Expected.X, up.X);
    EXPECT_DOUBLE_EQ(c.Expected.Y, up.Y);
    EXPECT_DOUBLE_EQ(c.Expected.Z, up.Z);
  }
}

}  // namespace
}  // namespace kestrune
