// TimerMain's schedule on a virtual clock: the timer fires when the wait
// the schedule asked for is over, and each frame takes a given time.

#include "app/tick_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using Clock = TickSchedule::Clock;
using Duration = std::chrono::microseconds;

struct Case {
  const char* Name;
  Duration Frame;    // every frame's length
  Duration StallAt;  // the frame running at this time takes Stall longer
  Duration Stall;
  int Ticks;         // ticks in the 10 s
  // From this long after the stall, the ticks are back at their cadence.
  Duration Settled;
};

// The tick times of 10 s of play, from the timer's start.
std::vector<Duration> Play(const Case& c) {
  const Clock::time_point start{};
  TickSchedule schedule;
  schedule.Start(start);
  std::vector<Duration> ticks;
  Clock::time_point now = start + schedule.Wait(start);
  bool stalled = false;
  while (now < start + 10s) {
    schedule.Advance(now);
    ticks.push_back(std::chrono::duration_cast<Duration>(now - start));
    now += c.Frame;
    if (!stalled && now - start >= c.StallAt) {
      now += c.Stall;
      stalled = true;
    }
    now += schedule.Wait(now);
  }
  return ticks;
}

TEST(TickSchedule, KeepsTheAverageAndCatchesUpOrStartsAfresh) {
  const Case cases[] = {
      {"short frames", 1ms, 0ms, 0ms, 2500, 0ms},
      // 0.4 ms left after each frame: the timer's whole milliseconds
      // round it to none, and the deadlines keep the average.
      {"frames of 3.6 ms", 3600us, 0ms, 0ms, 2500, 0ms},
      // Late by the stall, the next ticks follow at once until caught up.
      {"a stall of 200 ms", 1ms, 2s, 200ms, 2500, 100ms},
      {"a stall of 990 ms", 1ms, 2s, 990ms, 2500, 400ms},
      // More than a second behind: the missed ticks are given up and the
      // cadence starts again from the end of the stall, without a race.
      {"a stall of 3 s", 1ms, 2s, 3s, 2500 - 750, 0ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<Duration> ticks = Play(c);
    EXPECT_NEAR(double(ticks.size()), c.Ticks, 1);
    // Before the stall and once it is made good, the ticks keep their
    // distance (within the timer's rounding); during the catching up they
    // follow each other frame by frame.
    const Duration stallEnd = c.StallAt + c.Stall;
    Duration minGap = 10s;
    for (size_t i = 1; i < ticks.size(); ++i) {
      if (ticks[i - 1] < c.StallAt || ticks[i - 1] >= stallEnd + c.Settled) {
        minGap = std::min(minGap, ticks[i] - ticks[i - 1]);
      }
    }
    EXPECT_GE(minGap, 3500us);
  }
}

TEST(TickSchedule, WaitsInWholeMillisecondsAndNeverLessThanNone) {
  const Clock::time_point start{};
  TickSchedule schedule;
  schedule.Start(start);
  EXPECT_EQ(schedule.Wait(start), 4ms);
  EXPECT_EQ(schedule.Wait(start + 600us), 3ms);
  EXPECT_EQ(schedule.Wait(start + 1400us), 3ms);
  EXPECT_EQ(schedule.Wait(start + 4ms), 0ms);
  EXPECT_EQ(schedule.Wait(start + 50ms), 0ms);
}

}  // namespace
}  // namespace kestrune
