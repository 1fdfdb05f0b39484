// SPDX-License-Identifier: MIT
#include "app/tick_trace.h"

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "app/recording_file.h"
#include "app/say.h"

namespace kestrune {

namespace {

// An hour of ticks, and of pictures at up to 250 a second.
constexpr size_t Capacity = 3600 * 500;

int64_t Nanoseconds(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

}  // namespace

TickTrace::~TickTrace() {
  if (file_ != nullptr) std::fclose(file_);
}

bool TickTrace::Open() {
  const char* path = std::getenv("KESTRUNE_TICK_TRACE");
  if (path == nullptr || *path == 0) return true;
  path_ = Printable(path);
  std::string error;
  FileDescriptor file = OpenTraceFile(path, error);
  if (file) {
    file_ = fdopen(file.Get(), "w");
    if (file_ != nullptr) {
      file.Release();  // the stream's now
    } else {
      error = std::strerror(errno);
    }
  }
  if (file_ == nullptr) {
    Say("cannot write the tick trace to " + path_ + ": " + error);
    return false;
  }
  events_ = std::make_unique_for_overwrite<Event[]>(Capacity);
  capacity_ = Capacity;
  return true;
}

void TickTrace::Record(Kind kind) {
  if (count_ < capacity_) events_[count_++] = {Nanoseconds(std::chrono::steady_clock::now()), kind};
}

bool TickTrace::Write() {
  if (file_ == nullptr) return true;
  // The steady clock keeps the intervals; one offset read now dates them.
  const int64_t offset =
      std::chrono::duration_cast<std::chrono::nanoseconds>(
          std::chrono::system_clock::now().time_since_epoch())
          .count() -
      Nanoseconds(std::chrono::steady_clock::now());
  for (size_t i = 0; i < count_; ++i) {
    std::fprintf(file_, "%c %" PRId64 "\n", static_cast<char>(events_[i].What),
                 events_[i].SteadyNs + offset);
  }
  // A write error sticks to the stream; the last of the data goes out at
  // the close, which reports its own.
  bool written = std::ferror(file_) == 0;
  int error = errno;
  if (std::fclose(file_) != 0 && written) {
    written = false;
    error = errno;
  }
  file_ = nullptr;
  if (written) return true;
  Say("cannot write the tick trace to " + path_ + ": " + std::strerror(error));
  return false;
}

}  // namespace kestrune
