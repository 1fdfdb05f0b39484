// SPDX-License-Identifier: MIT
#pragma once
// The program's one-line messages to whoever started it: each is
// "kestrune: " and the line on stderr, written in one piece, so that a
// line from another thread (the sound's, say) never lands inside it. The
// parts of the program below the window return their errors as text; the
// window, start-up and the command line say them here.

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

namespace kestrune {

inline void Say(std::string_view line) {
  std::string text = "kestrune: ";
  text.append(line);
  text.push_back('\n');
  std::fwrite(text.data(), 1, text.size(), stderr);
}

// A line made by printf's rules, for the few that hold numbers.
[[gnu::format(printf, 1, 2)]] inline void SayFormatted(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  Say(line);
}

}  // namespace kestrune
