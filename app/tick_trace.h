#pragma once
// For bench/window_bench.sh only: with KESTRUNE_TICK_TRACE=<file> in the
// environment, the time at which each frame reached the screen is kept in
// memory set aside at start-up (up to an hour of ticks) and written to the
// file when the program ends, one line per frame: nanoseconds since the
// epoch. Without the variable nothing is kept and nothing is written.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kestrune {

class TickTrace {
 public:
  // Reads the environment.
  TickTrace();
  // The frame just swapped to the screen.
  void Record();
  // Writes the file, if there is one to write.
  void Write() const;

 private:
  std::string path_;
  // Allocated once and left untouched until filled, so that only the
  // frames traced so far take memory.
  std::unique_ptr<int64_t[]> steadyNs_;
  size_t capacity_ = 0;
  size_t count_ = 0;
};

}  // namespace kestrune
