// Framework pieces that other threads may use at the same time: the cipher (its working state
// is per call), the inbox of Java commands (Java threads post while the main thread installs
// the receiver) and the JSON reader, which keeps no state between calls.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VxData.h"
#include "VxDes.h"
#include "VxJavaBridge.h"
#include "VxJson.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The output has the same length as the input, so the buffer is sized from the plain text. Each
// call has its own buffer, which leaves the cipher itself as the only thing threads could share.
Bytes encipher(const Bytes& key, const Bytes& plain)
{
    Bytes out(plain.size());
    Des::Des_Go(out.data(), plain.data(), plain.size(), key.data(), key.size(), false);
    return out;
}

TEST(VxFrameworkThreads, CipherCallsOverlapWithoutDisturbingEachOther)
{
    const int threads = 4;
    std::vector<Bytes> keys, plains, expected;
    for (int t = 0; t < threads; ++t) {
        // Even threads use 8-byte keys and odd ones 18-byte keys, so calls with different key
        // lengths run at the same time.
        keys.push_back(Bytes(t % 2 ? 18 : 8, static_cast<unsigned char>('a' + t)));
        plains.push_back(Bytes(64, static_cast<unsigned char>(t * 31)));
        // The reference results are made on one thread before any worker starts, so overlap cannot
        // have disturbed them.
        expected.push_back(encipher(keys[t], plains[t]));
    }
    std::vector<int> mismatches(threads, 0);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // The index is captured by value because the loop changes it while the thread runs. Each
        // worker writes only its own slot of mismatches, so no lock is needed.
        workers.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                if (encipher(keys[t], plains[t]) != expected[t]) ++mismatches[t];
            }
        });
    }
    for (std::thread& w : workers) w.join();
    for (int t = 0; t < threads; ++t) EXPECT_EQ(0, mismatches[t]) << t;
}

TEST(VxFrameworkThreads, InboxLosesNoPairAndKeepsEachThreadsOrder)
{
    VxJavaInbox* inbox = VxJavaInbox::shared();
    // The inbox is shared by the whole process, and pairs left by an earlier test would upset the
    // counts.
    inbox->reset();
    std::mutex mutex;
    std::map<std::string, std::vector<int>> received;
    const int threads = 4, each = 300;
    std::vector<std::thread> javaThreads;
    for (int t = 0; t < threads; ++t) {
        javaThreads.emplace_back([inbox, t] {
            for (int i = 0; i < each; ++i) inbox->post("T" + std::to_string(t), std::to_string(i));
        });
    }
    // The receiver is installed while the threads may already be posting. Some pairs have waited
    // in the inbox and others arrive directly, and neither route may overtake the other within one
    // thread.
    inbox->setReceiver([&](const std::string& command, const std::string& argument) {
        // The receiver may run on any posting thread, so the map needs the lock.
        std::lock_guard<std::mutex> lock(mutex);
        received[command].push_back(std::stoi(argument));
        return std::string();
    });
    for (std::thread& t : javaThreads) t.join();
    for (int t = 0; t < threads; ++t) {
        const std::vector<int>& got = received["T" + std::to_string(t)];
        ASSERT_EQ(static_cast<std::size_t>(each), got.size()) << t;
        // With exactly 300 entries, matching each index to its number excludes loss, repetition
        // and reordering at once.
        for (int i = 0; i < each; ++i) EXPECT_EQ(i, got[i]) << t;
    }
    // The receiver refers to the mutex and map on this stack, so it must be removed before they go
    // away.
    inbox->reset();
}

TEST(VxFrameworkThreads, ValuesMayBeMadeAndFreedOnSeveralThreads)
{
    std::vector<std::thread> workers;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&, t] {
            // Each thread builds and releases trees of its own. No value is shared, so the test
            // says nothing about using one value from two threads.
            for (int i = 0; i < 200; ++i) {
                VxData* value = vx_json_load("{\"ids\":[1,2,3],\"name\":\"gold\",\"big\":4294967295}");
                if (!value || value->objectForKey("big")->asUInt() != 4294967295u) ++wrong[t];
                if (value) value->release();
            }
        });
    }
    for (std::thread& w : workers) w.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(0, wrong[t]);
}

} // namespace
