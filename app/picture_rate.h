// SPDX-License-Identifier: MIT
#pragma once
// How often the window shows a picture: once per refresh of its screen.
// KESTRUNE_REFRESH_HZ, for bench/window_bench.sh, stands for another
// display (250: every tick that is not late draws). Unknown (0) or
// implausible rates count as the common 60 Hz.

#include <QScreen>
#include <QtGlobal>

#include <chrono>

#include "app/tick_schedule.h"

namespace kestrune {

// Pictures per second.
inline double PictureRate(const QScreen* screen) {
  bool given = false;
  double hertz = qEnvironmentVariableIntValue("KESTRUNE_REFRESH_HZ", &given);
  if (!given && screen != nullptr) hertz = screen->refreshRate();
  if (!(hertz >= 20 && hertz <= 1000)) hertz = 60;
  return hertz;
}

// The time between two pictures.
inline TickSchedule::Clock::duration PictureInterval(const QScreen* screen) {
  return std::chrono::duration_cast<TickSchedule::Clock::duration>(
      std::chrono::duration<double>(1 / PictureRate(screen)));
}

}  // namespace kestrune
