// SPDX-License-Identifier: MIT
#pragma once
// Heading and elevation helpers. Arguments and results are doubles; callers
// round to single when they store into the game records.

#include <optional>
#include <string_view>

namespace kestrune {

// The heading of the direction (x, y), in [0, 2 Pi].
double PolarAngle(double x, double y);

// a reduced into one turn, [0, 2 Pi).
double WrapAngle(double a);

// value clamped into [low, high]; none for bounds that are not an ordered
// pair strictly inside (-Pi/2, Pi/2), a caller's fault that the caller
// shows as LimitAngleMessage, going on with 0.
std::optional<double> LimitAngle(double value, double low, double high);

inline constexpr std::string_view LimitAngleMessage =
    "process:LimitAngle has an incorrect input. Please check.";

}  // namespace kestrune
