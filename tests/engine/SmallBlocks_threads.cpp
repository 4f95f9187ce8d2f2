// The engine's small blocks: every size up to the largest pooled one and past it, blocks given
// back in a shuffled order and taken again, and blocks that cross threads (and come back). No two live blocks
// may share a byte, and what is written into one stays until it is given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "SmallBlocks.h"

using engine::SmallBlocks;

namespace {

struct Live {
    unsigned char* at;
    std::size_t size;
    unsigned char mark;
};

void fill(const Live& block) { std::memset(block.at, block.mark, block.size); }

bool intact(const Live& block)
{
    return std::all_of(block.at, block.at + block.size, [&](unsigned char c) { return c == block.mark; });
}

// The live blocks, checked for overlap (sorted by address) and for their marks.
void expectSound(std::vector<Live> live)
{
    std::sort(live.begin(), live.end(), [](const Live& a, const Live& b) { return a.at < b.at; });
    for (std::size_t i = 0; i < live.size(); ++i) {
        ASSERT_TRUE(intact(live[i])) << "a block of " << live[i].size << " bytes was overwritten";
        ASSERT_EQ(0u, reinterpret_cast<std::uintptr_t>(live[i].at) % 16) << "blocks are aligned for any engine object";
        if (i) {
            ASSERT_LE(live[i - 1].at + live[i - 1].size, live[i].at) << "two live blocks overlap";
        }
    }
}

TEST(SmallBlocks, BlocksOfEverySizeNeverOverlapAndKeepTheirBytesThroughReuse)
{
    const std::size_t sizes[] = {1, 8, 15, 16, 17, 31, 32, 33, 48, 64, 100, 255, SmallBlocks::kLargest,
                                 SmallBlocks::kLargest + 1, 1000};
    std::mt19937 random(38);
    std::vector<Live> live;
    unsigned char mark = 1;
    auto take = [&](std::size_t size) {
        Live block{static_cast<unsigned char*>(SmallBlocks::allocate(size)), size, mark++};
        if (mark == 0) mark = 1;
        fill(block);
        live.push_back(block);
    };
    // Enough of each size to fill several slabs.
    for (int round = 0; round < 400; ++round) {
        for (std::size_t size : sizes) take(size);
    }
    expectSound(live);
    // Half given back in a shuffled order, the same number taken again: the freed ones are
    // reused without disturbing those that stayed.
    std::shuffle(live.begin(), live.end(), random);
    std::vector<Live> kept(live.begin() + static_cast<long>(live.size() / 2), live.end());
    for (std::size_t i = 0; i < live.size() / 2; ++i) {
        ASSERT_TRUE(intact(live[i]));
        SmallBlocks::deallocate(live[i].at, live[i].size);
    }
    live = kept;
    for (int round = 0; round < 200; ++round) {
        for (std::size_t size : sizes) take(size);
    }
    expectSound(live);
    for (const Live& block : live) SmallBlocks::deallocate(block.at, block.size);
}

TEST(SmallBlocks, ABlockFreedOnAnotherThreadServesThatThread)
{
    std::vector<void*> made;
    for (int i = 0; i < 1000; ++i) made.push_back(SmallBlocks::allocate(40));
    std::thread other([&] {
        for (void* block : made) SmallBlocks::deallocate(block, 40);
        std::vector<Live> live;
        for (int i = 0; i < 2000; ++i) {
            Live block{static_cast<unsigned char*>(SmallBlocks::allocate(40)), 40,
                       static_cast<unsigned char>(1 + i % 250)};
            fill(block);
            live.push_back(block);
        }
        expectSound(live);
        for (const Live& block : live) SmallBlocks::deallocate(block.at, block.size);
    });
    other.join();
    // This thread's own lists are still sound.
    std::vector<Live> live;
    for (int i = 0; i < 100; ++i) {
        Live block{static_cast<unsigned char*>(SmallBlocks::allocate(40)), 40, static_cast<unsigned char>(i + 1)};
        fill(block);
        live.push_back(block);
    }
    expectSound(live);
    for (const Live& block : live) SmallBlocks::deallocate(block.at, block.size);
}

TEST(SmallBlocks, BlocksFreedByAnotherThreadComeBackToTheOneThatMakesThem)
{
    // One thread makes values and another drops them, answer after answer: the maker takes
    // the blocks back (through the shared depot) instead of cutting slab after slab.
    constexpr int kPerRound = 20000;
    std::size_t slabsAfterFirstRound = 0;
    for (int round = 0; round < 6; ++round) {
        std::vector<void*> made;
        for (int i = 0; i < kPerRound; ++i) made.push_back(SmallBlocks::allocate(48));
        if (round == 0) slabsAfterFirstRound = SmallBlocks::usage().slabs;
        std::thread dropper([&] {
            for (void* block : made) SmallBlocks::deallocate(block, 48);
        });
        dropper.join();
    }
    EXPECT_LE(SmallBlocks::usage().slabs, slabsAfterFirstRound + slabsAfterFirstRound / 4)
        << "the maker cut new slabs for blocks that were waiting on the dropper's side";
}

} // namespace
