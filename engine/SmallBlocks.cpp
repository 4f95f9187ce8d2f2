#include "SmallBlocks.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

// A sanitizer must see every object on its own. The build says so (KW_PLAIN_ALLOCATION); a
// sanitizer turned on by hand is found from the compiler: GCC defines __SANITIZE_ADDRESS__ and
// __SANITIZE_THREAD__, clang answers __has_feature instead.
#if defined(KW_PLAIN_ALLOCATION) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KW_SMALL_BLOCKS_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KW_SMALL_BLOCKS_PLAIN 1
#endif
#endif

namespace engine {

#if defined(KW_SMALL_BLOCKS_PLAIN)

void* SmallBlocks::allocate(std::size_t size) { return ::operator new(size); }

void SmallBlocks::deallocate(void* block, std::size_t) { ::operator delete(block); }

SmallBlocks::Usage SmallBlocks::usage() { return Usage{}; }

#else

namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = SmallBlocks::kLargest / kStep + 1;
constexpr std::size_t kSlab = 16 * 1024;
// A thread keeps up to twice this many free blocks of a size; past that, this many go to the
// shared depot, where a thread short of blocks takes them from.
constexpr std::size_t kBatch = 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Free blocks handed between threads, a batch at a time: a thread that frees what another
// made (a value read on one thread and dropped on another) does not hoard them, and the one
// that makes them does not cut slab after slab.
struct Depot {
    std::mutex lock;
    struct Batch {
        FreeBlock* first;
        std::size_t count;
    };
    std::vector<Batch> batches[kClasses];
    std::atomic<std::size_t> waiting[kClasses]; // batches of each size, read without the lock
};

Depot& depot()
{
    static Depot* shared = new Depot(); // never destroyed: threads may give blocks back at their end
    return *shared;
}

// One thread's lists: trivially built, so that reaching them costs no guard.
struct Lists {
    FreeBlock* free[kClasses];
    std::size_t count[kClasses];
    char* next[kClasses]; // the unused part of the class's newest slab
    char* end[kClasses];
    std::size_t inUse;    // bytes of blocks this thread handed out less those it took back
    std::size_t slabs;    // bytes of slabs this thread cut
    bool givesBackAtExit; // the thread's GiveBackAtExit is made
};

thread_local Lists lists;

// Gives the thread's free blocks to the depot when the thread ends.
struct GiveBackAtExit {
    ~GiveBackAtExit()
    {
        Depot& shared = depot();
        std::lock_guard<std::mutex> hold(shared.lock);
        for (std::size_t c = 0; c < kClasses; ++c) {
            if (!lists.free[c]) continue;
            shared.batches[c].push_back(Depot::Batch{lists.free[c], lists.count[c]});
            shared.waiting[c].store(shared.batches[c].size(), std::memory_order_relaxed);
            lists.free[c] = nullptr;
            lists.count[c] = 0;
        }
    }
};

// Made on the first block a thread takes or gives back: trivially built lists have no end of
// their own.
void giveBackAtExit()
{
    if (lists.givesBackAtExit) return;
    lists.givesBackAtExit = true;
    static thread_local GiveBackAtExit giveBack;
    (void)giveBack;
}

std::size_t classOf(std::size_t size)
{
    std::size_t c = (size + kStep - 1) / kStep;
    return c == 0 ? 1 : c;
}

} // namespace

void* SmallBlocks::allocate(std::size_t size)
{
    if (size > kLargest) return ::operator new(size);
    std::size_t c = classOf(size);
    std::size_t bytes = c * kStep;
    if (!lists.free[c] && depot().waiting[c].load(std::memory_order_relaxed) > 0) {
        Depot& shared = depot();
        std::lock_guard<std::mutex> hold(shared.lock);
        if (!shared.batches[c].empty()) {
            lists.free[c] = shared.batches[c].back().first;
            lists.count[c] = shared.batches[c].back().count;
            shared.batches[c].pop_back();
            shared.waiting[c].store(shared.batches[c].size(), std::memory_order_relaxed);
        }
    }
    giveBackAtExit();
    lists.inUse += bytes;
    if (FreeBlock* block = lists.free[c]) {
        lists.free[c] = block->next;
        --lists.count[c];
        return block;
    }
    if (lists.next[c] == nullptr || lists.end[c] - lists.next[c] < static_cast<std::ptrdiff_t>(bytes)) {
        // A new slab, cut as it is used. Slabs are never given back: their blocks may be on
        // any thread's lists.
        char* slab = static_cast<char*>(std::malloc(kSlab));
        if (!slab) std::abort();
        lists.slabs += kSlab;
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
    std::size_t c = classOf(size);
    giveBackAtExit();
    lists.inUse -= c * kStep;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = lists.free[c];
    lists.free[c] = freed;
    if (++lists.count[c] < 2 * kBatch) return;
    // Too many kept: the newest batch goes to the depot.
    FreeBlock* last = freed;
    for (std::size_t i = 1; i < kBatch; ++i) last = last->next;
    lists.free[c] = last->next;
    last->next = nullptr;
    lists.count[c] -= kBatch;
    Depot& shared = depot();
    std::lock_guard<std::mutex> hold(shared.lock);
    shared.batches[c].push_back(Depot::Batch{freed, kBatch});
    shared.waiting[c].store(shared.batches[c].size(), std::memory_order_relaxed);
}

SmallBlocks::Usage SmallBlocks::usage() { return Usage{lists.inUse, lists.slabs}; }

#endif

} // namespace engine
