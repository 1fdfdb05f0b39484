#include "math/angle.h"

#include <cmath>

namespace kestrune {

double PolarAngle(double x, double y) {
  if (x == 0) {
    if (y > 0) return HalfPi;
    if (y < 0) return ThreeHalvesPi;
    return 0;
  }
  if (y == 0) return x > 0 ? 0 : double(Pi);
  const double q = y / x;
  const double t = std::atan(q);
  if (x > 0 && q > 0) return t;
  if (x < 0 && q > 0) return t + double(Pi);
  if (x > 0 && q < 0) return t + TwoPi;
  if (x < 0 && q < 0) return t + double(Pi);
  return t;  // y / x underflowed to zero
}

double WrapAngle(double a) {
  const long double turns = std::floor(static_cast<long double>(a) / TwoPi);
  return a - TwoPi * static_cast<double>(turns);
}

std::optional<double> LimitAngle(double value, double low, double high) {
  if (!(high >= low && low > -HalfPi && high < HalfPi)) return std::nullopt;
  if (value > high) return high;
  if (value < low) return low;
  return value;
}

}  // namespace kestrune
