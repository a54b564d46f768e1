#pragma once
// How the C library's allocator hands memory back to the system, set once at
// start-up before anything is allocated in earnest.
//
// By default glibc gives the free top of its heap back as soon as it exceeds
// a threshold that adapts to the blocks freed lately, and takes it again
// with the next large block. Writing a list as PDF allocates and frees a
// page's buffer for every page: the heap shrank and grew again page after
// page, and that took more time than the pages themselves. Free memory up to
// kTrimThreshold stays with the process now (so does the room the heap takes
// ahead, below), and blocks below kMmapThreshold come from the heap instead
// of mappings of their own.

#include <cstddef>

namespace kav {

inline constexpr std::size_t kTrimThreshold = (std::size_t{1} << 30) + (std::size_t{64} << 20);
inline constexpr std::size_t kMmapThreshold = std::size_t{32} << 20;  // the largest glibc takes

// Sets both thresholds; false when the allocator refused them.
bool keepFreedHeap();

// The kernel hands memory out a 4 KiB page at a time, each page a fault that
// costs more than most of what is then written into it: a list of thousands
// of walls takes some 100,000 of them. Where the kernel gives huge pages on
// request, the heap grows by kHeapAhead at once (address space: only what is
// written takes memory) and asks for them there: a fault then brings 2 MiB.
// The kernel keeps that request for the room taken then, not for room the
// heap takes later, so the heap takes room for the largest lists at once;
// where it cannot, kHeapAheadAtLeast. Needs keepFreedHeap() first (the free
// top must stay); false where the heap could not grow or the kernel refused.
inline constexpr std::size_t kHeapAhead = std::size_t{1} << 30;
inline constexpr std::size_t kHeapAheadAtLeast = std::size_t{16} << 20;
bool heapInHugePages();

// Both, as the program starts: what the program and the benchmarks that
// measure its work in their own process call first.
void setUpProgramHeap();

}  // namespace kav
