#pragma once
// For bench/window_bench.sh only: with KESTRUNE_TICK_TRACE=<file> in the
// environment, the time at which each tick began and each picture reached
// the screen is kept in memory set aside at start-up (up to an hour of
// play) and written when the program ends to the file, opened at start-up,
// one line per event: "T" for a tick or "P" for a picture, a space, and
// nanoseconds since the epoch. Without the variable nothing is kept and
// nothing is written.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace kestrune {

class TickTrace {
 public:
  // The exit status when the file cannot be opened for writing.
  static constexpr int CannotOpenStatus = 2;

  ~TickTrace();
  // Reads the environment and opens the file, if there is one: false, after
  // one line on stderr, when it cannot be opened for writing.
  bool Open();
  // A tick of TimerMain begins.
  void Tick() { Record(false); }
  // A picture was just swapped to the screen.
  void Picture() { Record(true); }
  // Writes and closes the file, if there is one: false, after one line on
  // stderr, when not all of it could be written (a full disk).
  bool Write();

 private:
  struct Event {
    int64_t SteadyNs;
    bool Picture;
  };
  void Record(bool picture);

  std::string path_;
  std::FILE* file_ = nullptr;
  // Allocated once and left untouched until filled, so that only the
  // events traced so far take memory.
  std::unique_ptr<Event[]> events_;
  size_t capacity_ = 0;
  size_t count_ = 0;
};

}  // namespace kestrune
