#pragma once

namespace platform {

// How the process's allocator gives memory back. glibc maps a block of its
// own for every allocation above a threshold and unmaps it when freed, but
// raises that threshold to the size of the largest such block freed; after
// the first screen-sized picture, every picture comes from the heap, whose
// freed pages stay with the process. Both programs hold the threshold (and
// the heap's trim threshold) at glibc's starting values from the start, so
// that a picture's pages go back to the system when it is freed.
//
// glibc also gives threads heaps of their own ("arenas", up to eight for
// each core), each keeping the pages freed into it: the video editor's
// decoding, thumbnail and sound threads left 4–5 MiB behind that way. The
// main application keeps a few arenas, which its threads share; the helper
// keeps glibc's, as its recorder's threads allocate side by side (four
// arenas cost a recording 3–6 % more CPU).
class ProcessMemory
{
public:
    // Call first thing in main(), before the first large allocation.
    static void setUpAllocator();
    // Call right after setUpAllocator(), before the first thread starts.
    static void shareThreadHeaps();
    // The free pages every heap holds go back to the system: after work
    // that freed much on many threads has ended (the video editor closed).
    static void returnFreedPages();
};

} // namespace platform
