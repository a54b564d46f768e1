// The allocator as the program sets it up at start: freed memory stays, and
// the heap grows ahead at once, in huge pages where the kernel gives them.
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/allocator.h"

namespace kav {
namespace {

// The huge pages (KiB) of the mappings of [from, to), as the kernel counts
// them ("AnonHugePages" in /proc/self/smaps): what the heap got, whatever
// it was marked for.
long hugePageKilobytes(uintptr_t from, uintptr_t to) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  uintptr_t start = 0, end = 0;
  long kilobytes = 0;
  while (std::getline(smaps, line)) {
    unsigned long long a = 0, b = 0;
    long k = 0;
    if (std::sscanf(line.c_str(), "%llx-%llx ", &a, &b) == 2) {
      start = a;
      end = b;
    } else if (start < to && end > from && std::sscanf(line.c_str(), "AnonHugePages: %ld", &k) == 1) {
      kilobytes += k;
    }
  }
  return kilobytes;
}

// Run in a process of its own: the heap of this test program is not touched.
// With `hugePagesOff` the process first turns transparent huge pages off for
// itself: the kernel still takes the request and marks the memory, but
// gives no huge page.
void growAheadAndUse(bool hugePagesOff) {
  if (!keepFreedHeap()) {
    // Not glibc's allocator (a sanitizer's): there is nothing to set.
    std::exit(0);
  }
  if (hugePagesOff && prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) != 0) std::exit(0);  // a kernel without the switch
  const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
  const bool huge = heapInHugePages();
  const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
  if (after <= before) {
    std::fprintf(stderr, "the heap did not grow\n");
    std::exit(1);
  }
  constexpr uintptr_t kHuge = uintptr_t{2} << 20;
  const uintptr_t from = (before + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t to = after & ~(kHuge - 1);
  // The answer says what the heap got.
  const long got = hugePageKilobytes(from, to);
  if (huge != (got > 0)) {
    std::fprintf(stderr, "answered %s, and the new heap holds %ld KiB of huge pages\n", huge ? "true" : "false", got);
    std::exit(1);
  }
  if (hugePagesOff && huge) {
    std::fprintf(stderr, "huge pages where the process turned them off\n");
    std::exit(1);
  }
  // What start-up then allocates comes from the memory taken ahead, and
  // what it frees stays.
  void* most = std::malloc(kHeapAhead - (std::size_t{64} << 10));
  std::free(most);
  for (int round = 0; round < 3; ++round) {
    void* blocks[64];
    for (void*& b : blocks) {
      b = std::malloc(100 * 1024);
      if (!b) std::exit(2);
      std::memset(b, round + 1, 100 * 1024);
    }
    for (void* b : blocks) std::free(b);
  }
  if (reinterpret_cast<uintptr_t>(sbrk(0)) != after) {
    std::fprintf(stderr, "the heap moved from its end\n");
    std::exit(1);
  }
  std::exit(0);
}

TEST(AllocatorTest, TheHeapGrowsAheadAndSaysWhetherItGotHugePages) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (bool hugePagesOff : {false, true})
    EXPECT_EXIT(growAheadAndUse(hugePagesOff), testing::ExitedWithCode(0), "^$") << hugePagesOff;
}

}  // namespace
}  // namespace kav
