// Reading and writing the value model's JSON against bare cJSON on the same text: a 1 MB
// document shaped like a player snapshot. After the run the ratios are printed:
// vx_json_load / cJSON_Parse and vx_json_dump / cJSON_Print.
#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>

#include <cstdio>
#include <map>
#include <string>

#include "Object.h"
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

void VxJsonLoad(benchmark::State& state)
{
    const std::string& text = document();
    for (auto _ : state) {
        VxData* value = vx_json_load(text.c_str());
        benchmark::DoNotOptimize(value);
        // Freeing the tree is the caller's later work, not the load's.
        state.PauseTiming();
        value->release();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void CJsonParse(benchmark::State& state)
{
    const std::string& text = document();
    for (auto _ : state) {
        cJSON* item = cJSON_Parse(text.c_str());
        benchmark::DoNotOptimize(item);
        state.PauseTiming();
        cJSON_Delete(item);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void VxJsonDump(benchmark::State& state)
{
    VxData* value = vx_json_load(document().c_str());
    for (auto _ : state) {
        const char* text = vx_json_dump(value);
        benchmark::DoNotOptimize(text);
        // The frame ends here: the dumped text goes with the pool.
        engine::AutoreleasePool::shared()->drain();
    }
    value->release();
}

void CJsonPrint(benchmark::State& state)
{
    cJSON* item = cJSON_Parse(document().c_str());
    for (auto _ : state) {
        char* text = cJSON_Print(item);
        benchmark::DoNotOptimize(text);
        cJSON_free(text);
    }
    cJSON_Delete(item);
}

BENCHMARK(VxJsonLoad)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(CJsonParse)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(VxJsonDump)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(CJsonPrint)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// Keeps each benchmark's time per iteration so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.iterations <= 0) continue;
            // The name without the "/min_time:..." the runner appends.
            std::string name = run.benchmark_name();
            perIteration[name.substr(0, name.find('/'))] = run.real_accumulated_time / run.iterations;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perIteration;
};

void printRatio(const RatioReporter& reporter, const char* ours, const char* theirs, const char* what, double target)
{
    auto a = reporter.perIteration.find(ours);
    auto b = reporter.perIteration.find(theirs);
    if (a == reporter.perIteration.end() || b == reporter.perIteration.end() || b->second <= 0) return;
    double ratio = a->second / b->second;
    std::printf("%s: %.2fx of cJSON (target %.1fx) %s\n", what, ratio, target, ratio <= target ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("document: %zu bytes\n", document().size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "VxJsonLoad", "CJsonParse", "vx_json_load", 1.6);
    printRatio(reporter, "VxJsonDump", "CJsonPrint", "vx_json_dump", 1.3);
    return 0;
}
