// Reading and writing the value model's JSON against bare cJSON on the same text: a 1 MB
// document shaped like a player snapshot. The two sides alternate round by round in one
// process (which one goes first alternates too), so that the machine's other load falls on
// both alike; the figures are medians over the rounds, in the thread's processor time:
//   load         vx_json_load against cJSON_Parse
//   load + free  the answer path: the value read and released, against cJSON_Parse plus
//                cJSON_Delete of the same text
//   dump         vx_json_dump against cJSON_Print of the same tree
//   tree memory  the heap a loaded tree holds, against cJSON's tree of the same text
// The rounds run twice: on the process's fresh heap, and on a worn heap, as a game's is when
// an answer arrives: many small blocks of its own, every third one given back.
#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "Object.h"
#include "SmallBlocks.h"
#include "VxJson.h"

namespace {

// A player snapshot of about the given size: generals, equipment, items, buildings, mails and
// battle reports, with ids above 2^31, fractions, Chinese texts, flags and nulls.
std::string snapshotText(std::size_t targetBytes)
{
    unsigned int seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    std::string out = "{\"result\":{\"lord\":{\"id\":3000000001,\"nickname\":\"主公\",\"level\":42,\"gold\":12000,"
                      "\"silver\":987654,\"vip\":3,\"tutorial\":false,\"guild\":null},";
    const char* lists[] = {"generals", "equipments", "items", "buildings", "mails", "messages"};
    std::size_t perList = targetBytes / 6;
    for (int list = 0; list < 6; ++list) {
        if (list) out += ",";
        out += "\"";
        out += lists[list];
        out += "\":[";
        std::size_t start = out.size();
        for (int i = 0; out.size() - start < perList; ++i) {
            if (i) out += ",";
            char record[512];
            switch (list) {
            case 0:
                std::snprintf(record, sizeof record,
                              "{\"id\":%u,\"type_id\":%u,\"level\":%u,\"exp\":%u,\"quality\":%u,\"extra_attack\":%u,"
                              "\"extra_defence\":%u,\"weapon_id\":%u,\"armor_id\":%u,\"random_skill\":%u,"
                              "\"skill_attack_ratio\":{\"1\":%.2f,\"2\":%.2f},\"armed\":%s}",
                              2147483648u + next(), 10000 + next() % 500, next() % 100, next(), next() % 6,
                              next() % 1000, next() % 1000, next(), next(), next() % 50, (next() % 1000) / 100.0,
                              (next() % 1000) / 100.0, next() % 2 ? "true" : "false");
                break;
            case 1:
                std::snprintf(record, sizeof record, "{\"id\":%u,\"type_id\":%u,\"level\":%u,\"exp\":%u,\"type\":%u}",
                              next(), 20000 + next() % 300, next() % 80, next() % 100000, 1 + next() % 2);
                break;
            case 2:
                std::snprintf(record, sizeof record, "{\"type_id\":%u,\"amount\":%u}", 30000 + next() % 200,
                              next() % 999);
                break;
            case 3:
                std::snprintf(record, sizeof record,
                              "{\"type_id\":%u,\"position\":%u,\"profit_time\":%u,\"upgrade_time\":%u,\"robbed\":%u,"
                              "\"invade_value\":%.1f}",
                              next() % 30, next() % 40, next() % 86400, next() % 3600, next() % 5,
                              (next() % 10000) / 10.0);
                break;
            case 4:
                std::snprintf(record, sizeof record,
                              "{\"id\":%u,\"kind\":%u,\"sender\":\"玩家%u\",\"title\":\"主公, 有一个建筑可以收益了!\","
                              "\"text\":\"line one\\nline \\\"two\\\" \\u4e2d\\u6587 tab\\tend\",\"time\":%u,"
                              "\"read\":%s,\"attachments\":[{\"type_id\":%u,\"amount\":%u}]}",
                              next(), next() % 3, next() % 10000, 1700000000u + next() % 1000000,
                              next() % 2 ? "true" : "false", 30000 + next() % 200, next() % 10);
                break;
            default:
                std::snprintf(record, sizeof record,
                              "{\"id\":%u,\"kind\":%u,\"opponent\":%u,\"wins\":%u,\"time\":%u,\"text\":\"攻击了你的城市\","
                              "\"provoked\":false,\"extra\":null}",
                              next(), next() % 9, next(), next() % 3, 1700000000u + next() % 1000000);
                break;
            }
            out += record;
        }
        out += "]";
    }
    out += "},\"id\":1,\"jsonrpc\":\"2.0\"}";
    return out;
}

const std::string& document()
{
    static const std::string text = snapshotText(1 << 20);
    return text;
}


// Bytes in use on the heap now: the system allocator's, with the engine's small blocks counted
// by the blocks in use rather than by the slabs they are cut from (a slab freed blocks of an
// earlier tree wait in is not this tree's memory, nor is a new slab's uncut rest).
std::size_t heapInUse()
{
    struct mallinfo2 info = mallinfo2();
    engine::SmallBlocks::Usage blocks = engine::SmallBlocks::usage();
    return info.uordblks + info.hblkhd - blocks.slabs + blocks.inUse;
}

// A heap as a running game leaves it: blocks of many sizes, every third one given back.
std::vector<std::unique_ptr<char[]>>& realisticHeap()
{
    static std::vector<std::unique_ptr<char[]>> blocks;
    if (!blocks.empty()) return blocks;
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) blocks.emplace_back(new char[16 + random() % 240]);
    for (std::size_t i = 0; i < blocks.size(); i += 3) blocks[i].reset();
    return blocks;
}

struct Samples {
    std::vector<double> load, loadFree, parse, parseDelete, dump, print;
    double ourBytes = 0, theirBytes = 0;
    bool unread = false; // a side could not read the document
};

// One round: each side reads, writes and frees the document once; firstOurs says who starts.
void oneRound(const std::string& text, bool firstOurs, Samples& s)
{
    auto ours = [&] {
        std::size_t before = heapInUse();
        VxData* value = nullptr;
        double read = kwbench::cpuSecondsOf([&] { value = vx_json_load(text.c_str()); });
        if (!value) {
            s.unread = true;
            return;
        }
        s.ourBytes = static_cast<double>(heapInUse() - before);
        const char* dumped = nullptr;
        s.dump.push_back(kwbench::cpuSecondsOf([&] { dumped = vx_json_dump(value); }));
        benchmark::DoNotOptimize(dumped);
        engine::AutoreleasePool::shared()->drain(); // the frame ends: the dumped text goes
        double freed = kwbench::cpuSecondsOf([&] { value->release(); });
        s.load.push_back(read);
        s.loadFree.push_back(read + freed);
    };
    auto theirs = [&] {
        std::size_t before = heapInUse();
        cJSON* item = nullptr;
        double read = kwbench::cpuSecondsOf([&] { item = cJSON_Parse(text.c_str()); });
        if (!item) {
            s.unread = true;
            return;
        }
        s.theirBytes = static_cast<double>(heapInUse() - before);
        char* printed = nullptr;
        s.print.push_back(kwbench::cpuSecondsOf([&] { printed = cJSON_Print(item); }));
        benchmark::DoNotOptimize(printed);
        cJSON_free(printed);
        double freed = kwbench::cpuSecondsOf([&] { cJSON_Delete(item); });
        s.parse.push_back(read);
        s.parseDelete.push_back(read + freed);
    };
    if (firstOurs) {
        ours();
        theirs();
    } else {
        theirs();
        ours();
    }
}

void report(const std::string& heap, const Samples& s, bool withMemoryAndDump)
{
    using kwbench::median;
    kwbench::figure(heap + ": vx_json_load", median(s.load) * 1e3, "ms");
    kwbench::figure(heap + ": cJSON_Parse", median(s.parse) * 1e3, "ms");
    kwbench::figure(heap + ": load / cJSON_Parse", median(s.load) / median(s.parse), "x");
    kwbench::figure(heap + ": vx_json_load + release", median(s.loadFree) * 1e3, "ms");
    kwbench::figure(heap + ": cJSON_Parse + cJSON_Delete", median(s.parseDelete) * 1e3, "ms");
    kwbench::target(heap + ": load + free / cJSON's", median(s.loadFree) / median(s.parseDelete), 1.0, "x");
    if (!withMemoryAndDump) return;
    kwbench::figure("tree memory", s.ourBytes / (1 << 20), "MB");
    kwbench::figure("cJSON tree memory", s.theirBytes / (1 << 20), "MB");
    kwbench::target("tree memory / cJSON's", s.ourBytes / s.theirBytes, 1.3, "x");
    kwbench::figure("vx_json_dump", median(s.dump) * 1e3, "ms");
    kwbench::figure("cJSON_Print", median(s.print) * 1e3, "ms");
    kwbench::target("dump / cJSON_Print", median(s.dump) / median(s.print), 0.5, "x");
}

// The rounds run first on the process's fresh heap, then on the worn one.
void BM_JsonAgainstCJson(benchmark::State& state)
{
    const std::string& text = document();
    kwbench::figure("document size", static_cast<double>(text.size()) / (1 << 20), "MB");
    Samples fresh, worn;
    int round = 0;
    for (auto _ : state) oneRound(text, round++ % 2 == 0, fresh);
    report("fresh heap", fresh, true);
    realisticHeap();
    round = 0;
    for (int i = 0; i < static_cast<int>(state.iterations()); ++i) oneRound(text, round++ % 2 == 0, worn);
    report("worn heap", worn, false);
    state.counters["load_ms"] = kwbench::median(fresh.load) * 1e3;
    state.counters["cjson_parse_ms"] = kwbench::median(fresh.parse) * 1e3;
    if (fresh.unread || worn.unread) state.SkipWithError("a side could not read the document");
}
BENCHMARK(BM_JsonAgainstCJson)->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace

KWBENCH_MAIN()
