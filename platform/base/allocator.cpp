#include "platform/base/allocator.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kav {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr int kDefaultTopPad = 128 * 1024;  // glibc's own

uintptr_t alignUp(uintptr_t p, std::size_t to) { return (p + to - 1) & ~(uintptr_t{to} - 1); }
uintptr_t alignDown(uintptr_t p, std::size_t to) { return p & ~(uintptr_t{to} - 1); }

// Grows the heap by `ahead` bytes at once and asks the kernel to fill the
// new part with huge pages; false when the heap cannot grow or the kernel
// takes no such request. `first` is the first huge page's address.
bool growHeapInHugePages(std::size_t ahead, uintptr_t* first) {
  void* before = sbrk(0);
  if (before == reinterpret_cast<void*>(-1)) return false;
  // One block of the whole size, freed at once, makes the allocator take the
  // memory in one step; it stays as the heap's free top (the trim threshold
  // is above it). Only the block's ends are written.
  if (mallopt(M_TOP_PAD, 0) != 1) return false;
  void* block = std::malloc(ahead);
  std::free(block);
  mallopt(M_TOP_PAD, kDefaultTopPad);
  void* after = sbrk(0);
  if (!block || after == reinterpret_cast<void*>(-1)) return false;
  const uintptr_t from = alignUp(reinterpret_cast<uintptr_t>(before), kHugePage);
  const uintptr_t to = alignDown(reinterpret_cast<uintptr_t>(after), kHugePage);
  if (to <= from) return false;
  *first = from;
  return madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0;
}

// The huge pages (in KiB) of the mapping that holds `address`: its
// "AnonHugePages" in /proc/self/smaps; -1 when that cannot be read. The
// heap's mapping comes early in the file, so reading stops soon.
long hugePageKilobytesAt(uintptr_t address) {
  std::FILE* smaps = std::fopen("/proc/self/smaps", "r");
  if (!smaps) return -1;
  char line[512];
  bool inside = false;
  long kilobytes = -1;
  while (kilobytes < 0 && std::fgets(line, sizeof line, smaps)) {
    unsigned long start = 0, end = 0;
    if (std::sscanf(line, "%lx-%lx ", &start, &end) == 2) inside = start <= address && address < end;
    else if (inside && std::strncmp(line, "AnonHugePages:", 14) == 0 && std::sscanf(line + 14, "%ld", &kilobytes) != 1)
      break;
  }
  std::fclose(smaps);
  return kilobytes;
}

}  // namespace

bool keepFreedHeap() {
  // Setting either threshold ends glibc's adapting them: both are set.
  const bool trim = mallopt(M_TRIM_THRESHOLD, static_cast<int>(kTrimThreshold)) == 1;
  const bool mapped = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMmapThreshold)) == 1;
  return trim && mapped;
}

bool heapInHugePages() {
  uintptr_t first = 0;
  if (!growHeapInHugePages(kHeapAhead, &first)) return false;
  // The first huge page is taken now (its last byte written: free memory
  // of the heap's top, which the allocator does not read), and the kernel's
  // count of the mapping says whether it came as one.
  *reinterpret_cast<volatile char*>(first + kHugePage - 1) = 0;
  return hugePageKilobytesAt(first) > 0;
}

void setUpProgramHeap() {
  // Start-up needs no answer: it asks for the huge pages and goes on.
  uintptr_t first = 0;
  if (keepFreedHeap()) growHeapInHugePages(kHeapAhead, &first);
}

}  // namespace kav
