// SPDX-License-Identifier: MIT
#pragma once
// The program's generator: a Mersenne Twister giving singles in [0, 1).
// The program seeds it once from the clock; tests seed it as they like.

#include <cstdint>
#include <random>

#include "math/numeric.h"

namespace kestrune {

class SeededUniform final : public UniformSource {
 public:
  explicit SeededUniform(uint32_t seed) : engine_(seed) {}
  float Next() override {
    // 24 random bits: every single in [0, 1) with a 2^-24 step.
    return static_cast<float>(engine_() >> 8) * 0x1p-24f;
  }

 private:
  std::mt19937 engine_;
};

}  // namespace kestrune
