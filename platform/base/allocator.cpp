#include "platform/base/allocator.h"

#include <malloc.h>

namespace kav {

bool keepFreedHeap() {
  // Setting either threshold ends glibc's adapting them: both are set.
  const bool trim = mallopt(M_TRIM_THRESHOLD, static_cast<int>(kTrimThreshold)) == 1;
  const bool mapped = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMmapThreshold)) == 1;
  return trim && mapped;
}

}  // namespace kav
