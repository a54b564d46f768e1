#include "platform/base/allocator.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace kav {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr int kDefaultTopPad = 128 * 1024;  // glibc's own

uintptr_t alignUp(uintptr_t p, std::size_t to) { return (p + to - 1) & ~(uintptr_t{to} - 1); }
uintptr_t alignDown(uintptr_t p, std::size_t to) { return p & ~(uintptr_t{to} - 1); }

// Grows the heap by `ahead` bytes at once and asks the kernel to fill the
// new part with huge pages; false when the heap cannot grow or the kernel
// takes no such request.
bool growHeapInHugePages(std::size_t ahead) {
  void* before = sbrk(0);
  if (before == reinterpret_cast<void*>(-1)) return false;
  // A block larger than the free top, asked for with the whole size as the
  // room to take beyond it, makes the allocator take the memory in one step
  // (a block of the whole size would be a mapping of its own); freed at
  // once, it stays as the heap's free top (the trim threshold is above it).
  // Only the block's ends are written.
  if (mallopt(M_TOP_PAD, static_cast<int>(ahead)) != 1) return false;
  void* block = std::malloc(kHeapAheadAtLeast);
  std::free(block);
  mallopt(M_TOP_PAD, kDefaultTopPad);
  void* after = sbrk(0);
  if (!block || after == reinterpret_cast<void*>(-1)) return false;
  const uintptr_t from = alignUp(reinterpret_cast<uintptr_t>(before), kHugePage);
  const uintptr_t to = alignDown(reinterpret_cast<uintptr_t>(after), kHugePage);
  if (to <= from) return false;
  return madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0;
}

}  // namespace

bool keepFreedHeap() {
  // Setting either threshold ends glibc's adapting them: both are set.
  const bool trim = mallopt(M_TRIM_THRESHOLD, static_cast<int>(kTrimThreshold)) == 1;
  const bool mapped = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMmapThreshold)) == 1;
  return trim && mapped;
}

bool heapInHugePages() { return growHeapInHugePages(kHeapAhead) || growHeapInHugePages(kHeapAheadAtLeast); }

void setUpProgramHeap() {
  if (keepFreedHeap()) heapInHugePages();
}

}  // namespace kav
