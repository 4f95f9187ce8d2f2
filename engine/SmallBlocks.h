// The engine's pool of small blocks, for objects that come and go by the thousand with every
// screen: the actions that every node runs, the action manager's and the scheduler's records
// of their targets, and the values and containers of every server answer and table. A screen
// change or a dropped answer frees tens of thousands of them at once; given to
// the system allocator, such a wave of small blocks sets off its tidying of freed memory
// (merging neighbours, sweeping its lists of small blocks), which then costs more than the
// teardown itself and grows faster than the scene. Here a freed block goes on a list of blocks
// of its size and the next object of that size takes it.
//
// Blocks up to kLargest bytes come from slabs carved in steps of 16 bytes; larger ones, and
// every block in a build with a sanitizer (which must see each object on its own), come from
// the system allocator. Each thread has its own lists, so a block freed on another thread than
// the one that made it joins that thread's lists; a thread that keeps too many hands a batch
// to a shared depot, where a thread that runs short takes them before it cuts a new slab.
// Slabs are never given back: the pool grows to the busiest screen and stays there.
#pragma once

#include <cstddef>

namespace engine {

class SmallBlocks {
public:
    static constexpr std::size_t kLargest = 256;

    static void* allocate(std::size_t size);
    // Size must be the size given when the block was allocated.
    static void deallocate(void* block, std::size_t size);

    // The calling thread's share, for measurements: bytes of the blocks it handed out less
    // those given back on it, and bytes of the slabs it cut (both 0 with a sanitizer, where
    // the system allocator serves every block).
    struct Usage {
        std::size_t inUse = 0;
        std::size_t slabs = 0;
    };
    static Usage usage();
};

} // namespace engine
