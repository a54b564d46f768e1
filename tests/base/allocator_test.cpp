// The allocator as the program sets it up at start: freed memory stays, and
// the heap grows ahead at once, marked for huge pages.
#include <gtest/gtest.h>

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

// Whether the mappings of [from, to) carry the kernel's huge-page mark
// ("hg" among the VmFlags of /proc/self/smaps).
bool markedForHugePages(uintptr_t from, uintptr_t to) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  uintptr_t start = 0, end = 0;
  uintptr_t covered = 0;
  while (std::getline(smaps, line)) {
    unsigned long long a = 0, b = 0;
    if (std::sscanf(line.c_str(), "%llx-%llx ", &a, &b) == 2) {
      start = a;
      end = b;
    } else if (line.rfind("VmFlags:", 0) == 0 && start < to && end > from) {
      std::istringstream flags(line.substr(8));
      std::string flag;
      bool huge = false;
      while (flags >> flag) huge = huge || flag == "hg";
      if (!huge) return false;
      covered += std::min(end, to) - std::max(start, from);
    }
  }
  return covered == to - from;
}

// Run in a process of its own: the heap of this test program is not touched.
void growAheadAndUse() {
  if (!keepFreedHeap()) {
    // Not glibc's allocator (a sanitizer's): there is nothing to set.
    std::exit(0);
  }
  const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
  const bool marked = heapInHugePages();
  const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
  // By the room for the largest lists, or where the system grants less, by
  // the least.
  if (after < before + kHeapAheadAtLeast) {
    std::fprintf(stderr, "the heap did not grow\n");
    std::exit(1);
  }
  constexpr uintptr_t kHuge = uintptr_t{2} << 20;
  const uintptr_t from = (before + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t to = after & ~(kHuge - 1);
  if (marked && !markedForHugePages(from, to)) {
    std::fprintf(stderr, "the new heap is not marked for huge pages\n");
    std::exit(1);
  }
  // What start-up then allocates comes from the memory taken ahead, and
  // what it frees stays.
  void* most = std::malloc(kHeapAheadAtLeast - (std::size_t{64} << 10));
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

TEST(AllocatorTest, TheHeapGrowsAheadMarkedForHugePagesAndIsUsedFromThere) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(growAheadAndUse(), testing::ExitedWithCode(0), "^$");
}

}  // namespace
}  // namespace kav
