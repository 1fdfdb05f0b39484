#pragma once
// Heading and elevation helpers. Arguments and results are doubles; callers
// round to single when they store into the game records.

#include "math/numeric.h"

namespace kestrune {

// The heading of the direction (x, y), in [0, 2 Pi].
double PolarAngle(double x, double y);

// a reduced into one turn, [0, 2 Pi).
double WrapAngle(double a);

// value clamped into [low, high]. Bounds that are not an ordered pair
// strictly inside (-Pi/2, Pi/2) are a caller's fault: the message box says
// so and the result is 0.
double LimitAngle(double value, double low, double high, MessageSink& messages);

inline constexpr std::string_view LimitAngleMessage =
    "process:LimitAngle has an incorrect input. Please check.";

}  // namespace kestrune
