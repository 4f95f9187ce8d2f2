#include "SmallBlocks.h"

#include <cstdlib>

namespace engine {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

void* SmallBlocks::allocate(std::size_t size) { return ::operator new(size); }

void SmallBlocks::deallocate(void* block, std::size_t) { ::operator delete(block); }

#else

namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = SmallBlocks::kLargest / kStep + 1;
constexpr std::size_t kSlab = 16 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// One thread's lists: trivially built, so that reaching them costs no guard.
struct Lists {
    FreeBlock* free[kClasses];
    char* next[kClasses]; // the unused part of the class's newest slab
    char* end[kClasses];
};

thread_local Lists lists;

} // namespace

void* SmallBlocks::allocate(std::size_t size)
{
    if (size > kLargest) return ::operator new(size);
    std::size_t c = (size + kStep - 1) / kStep;
    if (c == 0) c = 1;
    if (FreeBlock* block = lists.free[c]) {
        lists.free[c] = block->next;
        return block;
    }
    std::size_t bytes = c * kStep;
    if (lists.next[c] == nullptr || lists.end[c] - lists.next[c] < static_cast<std::ptrdiff_t>(bytes)) {
        // A new slab, cut as it is used. Slabs are never given back: blocks of them may be
        // on any thread's lists.
        char* slab = static_cast<char*>(std::malloc(kSlab));
        if (!slab) std::abort();
        lists.next[c] = slab;
        lists.end[c] = slab + kSlab - kSlab % bytes;
    }
    void* out = lists.next[c];
    lists.next[c] += bytes;
    return out;
}

void SmallBlocks::deallocate(void* block, std::size_t size)
{
    if (!block) return;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    std::size_t c = (size + kStep - 1) / kStep;
    if (c == 0) c = 1;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = lists.free[c];
    lists.free[c] = freed;
}

#endif

} // namespace engine
