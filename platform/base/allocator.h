#pragma once
// How the C library's allocator hands memory back to the system, set once at
// start-up before anything is allocated in earnest.
//
// By default glibc gives the free top of its heap back as soon as it exceeds
// a threshold that adapts to the blocks freed lately, and takes it again
// with the next large block. Writing a list as PDF allocates and frees a
// page's buffer for every page: the heap shrank and grew again page after
// page, and that took more time than the pages themselves. Free memory up to
// kTrimThreshold stays with the process now, and blocks below
// kMmapThreshold come from the heap instead of mappings of their own.

#include <cstddef>

#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav {

inline constexpr std::size_t kTrimThreshold = std::size_t{64} << 20;
inline constexpr std::size_t kMmapThreshold = std::size_t{32} << 20;  // the largest glibc takes

// Sets both thresholds; false when the allocator refused them.
bool keepFreedHeap();

// Start-up fills some MB of heap, and the kernel hands memory out a 4 KiB
// page at a time, each page a fault that costs more than most of what is
// then written into it. Where the kernel gives huge pages on request, the
// heap grows by kHeapAhead at once and asks for them there: a fault then
// brings 2 MiB. Needs keepFreedHeap() first (the free top must stay). The
// answer is what happened, not what was asked: true only when the first
// huge page of the new heap did come as one (the kernel takes the request
// even where it gives no huge page: transparent huge pages off, or off for
// this process); false too where the heap could not grow or the kernel
// refused the request.
inline constexpr std::size_t kHeapAhead = std::size_t{16} << 20;
bool heapInHugePages();

// Both, as the program starts, without the answer (finding out what the
// kernel gave costs a page's fault and a read of the process's mappings):
// what the program and the benchmarks that measure its work in their own
// process call first.
void setUpProgramHeap();

}  // namespace kav
KAV_EXPORTS_END
