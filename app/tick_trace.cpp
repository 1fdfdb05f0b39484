#include "app/tick_trace.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace kestrune {

namespace {

// An hour of ticks, and of pictures at up to 250 a second.
constexpr size_t Capacity = 3600 * 500;

int64_t Nanoseconds(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

}  // namespace

TickTrace::TickTrace() {
  const char* path = std::getenv("KESTRUNE_TICK_TRACE");
  if (path == nullptr || *path == 0) return;
  path_ = path;
  events_ = std::make_unique_for_overwrite<Event[]>(Capacity);
  capacity_ = Capacity;
}

void TickTrace::Record(Kind kind) {
  if (count_ < capacity_) events_[count_++] = {Nanoseconds(std::chrono::steady_clock::now()), kind};
}

void TickTrace::Write() const {
  if (path_.empty()) return;
  // The steady clock keeps the intervals; one offset read now dates them.
  const int64_t offset =
      std::chrono::duration_cast<std::chrono::nanoseconds>(
          std::chrono::system_clock::now().time_since_epoch())
          .count() -
      Nanoseconds(std::chrono::steady_clock::now());
  FILE* file = std::fopen(path_.c_str(), "w");
  if (file == nullptr) {
    std::perror(path_.c_str());
    return;
  }
  for (size_t i = 0; i < count_; ++i) {
    std::fprintf(file, "%c %" PRId64 "\n", static_cast<char>(events_[i].What),
                 events_[i].SteadyNs + offset);
  }
  std::fclose(file);
}

}  // namespace kestrune
