#pragma once
// When TimerMain's ticks fall due. Every speed, turn rate and reload in the
// game is counted in ticks, so the game keeps its pace only while the ticks
// come 4 ms apart on average. A periodic timer loses every tick that a slow
// frame or a busy machine delays past the next one; here the deadlines
// advance by exactly 4 ms on a steady clock instead, so a late tick is
// followed by the next as soon as the event loop allows until the game has
// caught up. Only after a long stall (the machine suspended, say) does the
// schedule start afresh rather than race through the missed ticks.
//
// Wall time only decides when the window runs the frame: the frame itself
// never sees it.

#include <algorithm>
#include <chrono>

namespace kestrune {

class TickSchedule {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds Interval{4};
  // Behind by more than this, the missed ticks are given up.
  static constexpr std::chrono::seconds MaxLag{1};

  // The first tick one interval after now.
  void Start(Clock::time_point now) { next_ = now + Interval; }

  // A tick runs at now: the deadline of the one after it.
  void Advance(Clock::time_point now) {
    next_ += Interval;
    if (now - next_ > MaxLag) next_ = now + Interval;
  }

  // How long the timer waits from now for the next tick, in its whole
  // milliseconds, rounded to the nearest (the average stays exact, as the
  // deadlines do not move); none when the tick is due or late.
  std::chrono::milliseconds Wait(Clock::time_point now) const {
    const auto wait = std::chrono::round<std::chrono::milliseconds>(next_ - now);
    return std::max(wait, std::chrono::milliseconds(0));
  }

  Clock::time_point Next() const { return next_; }

 private:
  Clock::time_point next_{};
};

}  // namespace kestrune
