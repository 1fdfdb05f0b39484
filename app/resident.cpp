#include "app/resident.h"

#ifdef __linux__
#include <sys/mman.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>
#endif

namespace kestrune {

#ifdef __linux__

namespace {

struct Mapping {
  uintptr_t Start = 0, End = 0;
  bool Candidate = false;  // private, read-only, backed by a file
  size_t RssKb = 0, OwnKb = 0;
};

// "Name:   123 kB" lines of a mapping: the kB for name, or -1.
long FieldKb(const char* line, const char* name) {
  const size_t length = std::strlen(name);
  if (std::strncmp(line, name, length) != 0 || line[length] != ':') return -1;
  long kb = 0;
  return std::sscanf(line + length + 1, "%ld", &kb) == 1 ? kb : -1;
}

}  // namespace

size_t ReleaseCleanLibraryPages() {
  FILE* smaps = std::fopen("/proc/self/smaps", "r");
  if (smaps == nullptr) return 0;
  // Decided only once all of a mapping's lines are read; dropped only after
  // the whole file is, so that nothing changes under the reading.
  std::vector<Mapping> release;
  Mapping current;
  const auto finish = [&] {
    if (current.Candidate && current.RssKb > 0 && current.OwnKb == 0) release.push_back(current);
  };
  char line[4096];
  while (std::fgets(line, sizeof line, smaps) != nullptr) {
    uintptr_t start = 0, end = 0;
    char perms[5] = {};
    unsigned long long offset = 0, inode = 0;
    char device[16] = {};
    if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %4s %llx %15s %llu", &start, &end, perms,
                    &offset, device, &inode) == 6) {
      finish();
      current = Mapping{start, end,
                        perms[0] == 'r' && perms[1] == '-' && perms[3] == 'p' && inode != 0};
      continue;
    }
    if (const long kb = FieldKb(line, "Rss"); kb >= 0) current.RssKb = size_t(kb);
    // Pages written since mapping (relocated, copied on write), resident or
    // swapped out, exist only here: dropping them would bring back the
    // file's bytes.
    for (const char* own : {"Private_Dirty", "Anonymous", "Swap"}) {
      if (const long kb = FieldKb(line, own); kb > 0) current.OwnKb += size_t(kb);
    }
  }
  finish();
  std::fclose(smaps);

  size_t released = 0;
  for (const Mapping& m : release) {
    if (madvise(reinterpret_cast<void*>(m.Start), m.End - m.Start, MADV_DONTNEED) == 0) {
      released += m.RssKb * 1024;
    }
  }
  return released;
}

#else

size_t ReleaseCleanLibraryPages() { return 0; }

#endif

}  // namespace kestrune
