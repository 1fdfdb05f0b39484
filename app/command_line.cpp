// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "app/exit_status.h"
#include "app/tick_schedule.h"
#include "app/recording_file.h"
#include "app/say.h"
#include "game/recording.h"
#include "game/replay.h"

namespace kestrune {

namespace {


// What --pace takes is what a recording may name.
static_assert(TickSchedule::SlowestPace == SlowestRecordedPace &&
              TickSchedule::FastestPace == FastestRecordedPace);

constexpr char Usage[] =
    "Usage: kestrune [--seed N] [--pace N] [--record FILE [--overwrite]] [--mute]\n"
    "       kestrune [--pace N] --replay FILE [--mute]\n"
    "       kestrune --verify FILE | --help | --version\n"
    "\n"
    "Kestrune is a 3D tank artillery duel against the computer: drive your tank\n"
    "over a rough plain, raise the gun, mind the wind and out-shoot the enemy's\n"
    "tank in the far corner before it out-shoots you.\n"
    "\n"
    "Keys:\n"
    "  Up, Down             drive forward, backward\n"
    "  Left, Right          turn the tank\n"
    "  Page Up, Page Down   raise, lower the gun\n"
    "  Z, X, C              fire weapon 1, 2, 3 when its \"Ready\" shows\n"
    "  Q                    switch between the chase camera and the free camera\n"
    "  W                    show or hide the grid\n"
    "  R, T, Y (held)       ride on your shell of weapon 1, 2, 3\n"
    "  P, Pause             pause the game, and go on\n"
    "  M                    sound off, or on again (the title says when it is off)\n"
    "The sliders under the picture place the free camera (x, y, height).\n"
    "\n"
    "  --seed N          start the game's random sequence from N (0 to 4294967295)\n"
    "                    instead of the clock: the same map, wind and enemy aim\n"
    "  --pace N          run N ticks a second (16 to 250) instead of 64; 250 is\n"
    "                    the fastest, a replay runs at its recorded pace\n"
    "  --record FILE     write the game to FILE as it is played; a full disk\n"
    "                    stops the recording at its last whole line, and the\n"
    "                    game goes on (its exit status is 1 then)\n"
    "  --overwrite       let --record replace a FILE that exists; without it,\n"
    "                    an existing FILE is refused\n"
    "  --replay FILE     play the game recorded in FILE again in the window\n"
    "  --verify FILE     play the recording in FILE without a window, as fast as\n"
    "                    it goes, and say whether it plays back the same\n"
    "  --mute            start with the sound off (M turns it on)\n"
    "  --help            print this help and exit\n"
    "  --version         print the version and exit\n"
    "                    (either of them wins over every other argument)\n"
    "\n"
    "kestrune takes no other arguments; its window opens on the X display that\n"
    "DISPLAY names.\n";

// The argument as typed, quoted, with control bytes written as \xNN so
// that the line cannot move the terminal's cursor or change its state.
std::string Quoted(std::string_view argument) { return "'" + Printable(argument) + "'"; }

// The answer on stdout made it out: 0, else 1 after saying why (a full
// disk, say).
int Written() {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  Say(std::string("cannot write to stdout: ") + std::strerror(errno));
  return ExitFailure;
}

// Says what is wrong with the command line; its status.
int BadCommandLine(const std::string& problem) {
  Say(problem);
  return ExitUsage;
}

// --verify FILE: the verdict on stdout, status 0 when every checkpoint
// matches, 1 when not; a file that is not a good recording on stderr, 2.
int VerifyRecording(const char* path) {
  std::string error;
  const std::optional<Recording> recording = ReadRecording(path, error);
  if (!recording) return BadCommandLine(error);
  const Verdict verdict = Verify(*recording);
  std::puts(VerdictLine(Printable(path), verdict).c_str());
  const int written = Written();
  if (written != 0) return written;
  return verdict.DiffersFrom ? ExitFailure : ExitNormal;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, GameOptions& options) {
  // --help and --version win over whatever else stands on the command
  // line, before or after them; the first of the two answers.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") {
      std::fputs(Usage, stdout);
      return Written();
    }
    if (argument == "--version") {
      std::puts("kestrune " KESTRUNE_VERSION);
      return Written();
    }
  }
  const char* verifyPath = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--mute") {
      if (options.Mute) return BadCommandLine("--mute is given twice");
      options.Mute = true;
      continue;
    }
    if (option == "--overwrite") {
      if (options.Overwrite) return BadCommandLine("--overwrite is given twice");
      options.Overwrite = true;
      continue;
    }
    const char** path = option == "--record"   ? &options.RecordPath
                        : option == "--replay" ? &options.ReplayPath
                        : option == "--verify" ? &verifyPath
                                               : nullptr;
    const bool number = option == "--seed" || option == "--pace";
    if (path == nullptr && !number) {
      return BadCommandLine("unexpected argument " + Quoted(argv[i]) +
                            " (kestrune --help shows the usage)");
    }
    const std::string name(option);
    if (i + 1 == argc) {
      return BadCommandLine(name + (path != nullptr ? " needs a file" : " needs a number"));
    }
    const char* value = argv[++i];
    const bool given = path != nullptr  ? *path != nullptr
                       : option == "--seed" ? options.Seed.has_value()
                                            : options.Pace.has_value();
    if (given) return BadCommandLine(name + " is given twice");
    if (path != nullptr) {
      *path = value;
      continue;
    }
    const std::string_view text = value;
    uint32_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    const bool whole = !text.empty() && error == std::errc{} && end == text.data() + text.size();
    if (option == "--seed") {
      if (!whole) {
        return BadCommandLine("--seed takes a number from 0 to 4294967295, not " + Quoted(text));
      }
      options.Seed = n;
      continue;
    }
    if (!whole || n < TickSchedule::SlowestPace || n > TickSchedule::FastestPace) {
      return BadCommandLine("--pace takes a whole number of ticks a second from " +
                            std::to_string(TickSchedule::SlowestPace) + " to " +
                            std::to_string(TickSchedule::FastestPace) + ", not " + Quoted(text));
    }
    options.Pace = static_cast<int>(n);
  }
  if (verifyPath != nullptr) {
    if (options.Seed || options.Pace || options.RecordPath != nullptr ||
        options.ReplayPath != nullptr || options.Overwrite || options.Mute) {
      return BadCommandLine("--verify takes no other option");
    }
    return VerifyRecording(verifyPath);
  }
  if (options.ReplayPath != nullptr && (options.Seed || options.RecordPath != nullptr)) {
    return BadCommandLine(
        "--replay plays the recording's own seed and records nothing: "
        "no --seed or --record with it");
  }
  if (options.Overwrite && options.RecordPath == nullptr) {
    return BadCommandLine("--overwrite goes with --record FILE");
  }
  return std::nullopt;
}

}  // namespace kestrune
