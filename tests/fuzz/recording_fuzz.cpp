// SPDX-License-Identifier: MIT
// libFuzzer target: any bytes as a recording. The reader must refuse what
// is not one with a message, and whatever it takes must play through the
// headless player, without a crash, a leak, undefined behaviour or a hang.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/recording.h"
#include "game/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string error;
  const std::optional<kestrune::Recording> recording =
      kestrune::ParseRecording({reinterpret_cast<const char*>(data), size}, "fuzz.kestrune", error);
  if (!recording) {
    if (error.empty()) __builtin_trap();  // refused without saying why
    return 0;
  }
  kestrune::Verify(*recording);
  return 0;
}
