#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace kestrune {

namespace {

constexpr int BadUsage = 2;

constexpr char Usage[] =
    "Usage: kestrune [--help | --version]\n"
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
    "The sliders under the picture place the free camera (x, y, height).\n"
    "\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "kestrune takes no other arguments; its window opens on the X display that\n"
    "DISPLAY names.\n";

// The argument as typed on stderr, with control bytes written as \xNN so that the
// line cannot move the terminal's cursor or change its state.
void PrintQuoted(std::string_view argument) {
  std::fputc('\'', stderr);
  for (const char c : argument) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      std::fprintf(stderr, "\\x%02x", byte);
    } else {
      std::fputc(c, stderr);
    }
  }
  std::fputc('\'', stderr);
}

// The answer on stdout made it out: 0, else 1 after saying why (a full
// disk, say).
int Written() {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  std::fprintf(stderr, "kestrune: cannot write to stdout: %s\n", std::strerror(errno));
  return EXIT_FAILURE;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv) {
  if (argc <= 1) return std::nullopt;
  const std::string_view first = argv[1];
  if (argc == 2 && first == "--help") {
    std::fputs(Usage, stdout);
    return Written();
  }
  if (argc == 2 && first == "--version") {
    std::puts("kestrune " KESTRUNE_VERSION);
    return Written();
  }
  // The first argument the game does not take: either one it does not know,
  // or whatever follows --help or --version.
  const bool firstTaken = first == "--help" || first == "--version";
  std::fputs("kestrune: unexpected argument ", stderr);
  PrintQuoted(argv[firstTaken ? 2 : 1]);
  std::fputs(" (kestrune --help shows the usage)\n", stderr);
  return BadUsage;
}

}  // namespace kestrune
