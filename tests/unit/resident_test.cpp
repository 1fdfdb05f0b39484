#include "app/resident.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kestrune {
namespace {

constexpr size_t Size = 16 * 4096;

// Resident kB of the mapping that starts at `start`, as the kernel counts it.
long RssKb(const void* start) {
  FILE* smaps = std::fopen("/proc/self/smaps", "r");
  char line[4096];
  bool ours = false;
  long kb = -1;
  while (kb < 0 && std::fgets(line, sizeof line, smaps) != nullptr) {
    uintptr_t from = 0, to = 0;
    if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " ", &from, &to) == 2) {
      ours = from == reinterpret_cast<uintptr_t>(start);
    } else if (ours) {
      std::sscanf(line, "Rss: %ld kB", &kb);
    }
  }
  std::fclose(smaps);
  return kb;
}

// A file of pages, each filled with its own number, mapped private twice:
// once only read, as a library's code is, and once written and then made
// read-only, as its relocated data is.
class ResidentPages : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string path = ::testing::TempDir() + "kestrune-resident-XXXXXX";
    const int fd = mkstemp(path.data());
    ASSERT_GE(fd, 0);
    unlink(path.c_str());
    std::vector<unsigned char> bytes(Size);
    for (size_t i = 0; i < Size; ++i) bytes[i] = static_cast<unsigned char>(i / 4096);
    ASSERT_EQ(write(fd, bytes.data(), Size), ssize_t(Size));
    // On the disk, as a library is: pages not yet written back count as
    // dirty, and stay.
    ASSERT_EQ(fsync(fd), 0);
    read_ = static_cast<unsigned char*>(mmap(nullptr, Size, PROT_READ, MAP_PRIVATE, fd, 0));
    written_ = static_cast<unsigned char*>(
        mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0));
    close(fd);
    ASSERT_NE(read_, MAP_FAILED);
    ASSERT_NE(written_, MAP_FAILED);
    for (size_t page = 0; page < Size; page += 4096) {
      sum_ += read_[page];
      written_[page] = 0xA5;
    }
    ASSERT_EQ(mprotect(written_, Size, PROT_READ), 0);
  }
  void TearDown() override {
    munmap(read_, Size);
    munmap(written_, Size);
  }

  unsigned char* read_ = nullptr;
  unsigned char* written_ = nullptr;
  unsigned sum_ = 0;
};

TEST_F(ResidentPages, ReadPagesLeaveAndReadBackWrittenPagesStay) {
  ASSERT_EQ(RssKb(read_), long(Size / 1024));
  EXPECT_GE(ReleaseCleanLibraryPages(), Size);

  EXPECT_EQ(RssKb(read_), 0);
  EXPECT_EQ(RssKb(written_), long(Size / 1024));
  unsigned sum = 0;
  for (size_t page = 0; page < Size; page += 4096) {
    sum += read_[page];
    EXPECT_EQ(written_[page], 0xA5) << "page " << page / 4096;
  }
  EXPECT_EQ(sum, sum_);
}

}  // namespace
}  // namespace kestrune
#endif
