// SPDX-License-Identifier: MIT
// The verifier for node: kestrune --verify, built to WebAssembly. Each
// recording named is played without a window and gets kestrune --verify's
// line: the verdict on stdout, or on stderr why the file is not a good
// recording. The status is the worst of theirs: 0 when every one plays
// back the same, 1 when one does not, 2 when one cannot be read.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "app/exit_status.h"
#include "app/recording_file.h"
#include "app/say.h"
#include "game/recording.h"
#include "game/replay.h"

namespace {

int VerifyOne(const char* path) {
  std::string error;
  const std::optional<kestrune::Recording> recording = kestrune::ReadRecording(path, error);
  if (!recording) {
    kestrune::Say(error);
    return kestrune::ExitUsage;
  }
  const kestrune::Verdict verdict = kestrune::Verify(*recording);
  std::puts(kestrune::VerdictLine(path, verdict).c_str());
  return verdict.DiffersFrom ? kestrune::ExitFailure : kestrune::ExitNormal;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: node kestrune-verify.js FILE...\n", stderr);
    return kestrune::ExitUsage;
  }
  int status = kestrune::ExitNormal;
  for (int i = 1; i < argc; ++i) status = std::max(status, VerifyOne(argv[i]));
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    kestrune::Say("cannot write to stdout");
    status = std::max(status, kestrune::ExitFailure);
  }
  return status;
}
