#pragma once
// The command line: the game takes no arguments but --help and --version,
// and answers those on the terminal without opening a window.

#include <optional>

namespace kestrune {

// Prints the usage or the version on stdout, or names an argument it does
// not take on stderr, and gives the exit status then: 0 after --help or
// --version (1 if stdout would not take it), 2 for anything else. Nothing (the game starts) for a bare
// command line. Reads no display and no environment.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv);

}  // namespace kestrune
