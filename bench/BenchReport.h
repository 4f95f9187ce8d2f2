// Shared by the benchmark programs: medians of timed samples, and the closing lines that put
// each measured figure next to the target it has to meet, so that a run explains itself.
//
// A benchmark function records its figures with kwbench::target(); main() runs the benchmarks
// and then kwbench::printTargets() writes one line per figure: what, the figure, the target,
// and "met" or "MISSED". A figure recorded twice (the runner may call a function more than
// once) keeps its last value.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace kwbench {

inline double median(std::vector<double> samples)
{
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    std::size_t mid = samples.size() / 2;
    return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2;
}

// Seconds taken by one call of the function, on the wall clock.
template <typename F>
double secondsOf(F&& run)
{
    auto began = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// The processor time the calling thread spent in one call of the function. On a machine that
// other work shares, the wall clock also counts the turns other processes got meanwhile, which
// swamps a phase of a millisecond; this counts only the work done (file reads included, as
// system time). For work done by one thread, which is what the loaders and the teardown are.
inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename F>
double cpuSecondsOf(F&& run)
{
    double began = threadSeconds();
    run();
    return threadSeconds() - began;
}

struct Target {
    std::string what;
    double figure;
    double limit;
    std::string unit; // "x" for a ratio, "ms", ...
    bool atMost;      // the figure must stay at or below the limit (else at or above)
};

inline std::vector<Target>& targets()
{
    static std::vector<Target> all;
    return all;
}

inline void target(const std::string& what, double figure, double limit, const std::string& unit, bool atMost = true)
{
    for (Target& t : targets()) {
        if (t.what == what) {
            t = Target{what, figure, limit, unit, atMost};
            return;
        }
    }
    targets().push_back(Target{what, figure, limit, unit, atMost});
}

// An informative figure without a target.
inline void figure(const std::string& what, double value, const std::string& unit)
{
    target(what, value, -1, unit);
}

inline void printTargets()
{
    std::printf("\n");
    for (const Target& t : targets()) {
        if (t.limit < 0) {
            std::printf("%-58s %10.3f %s\n", t.what.c_str(), t.figure, t.unit.c_str());
            continue;
        }
        bool met = t.atMost ? t.figure <= t.limit : t.figure >= t.limit;
        std::printf("%-58s %10.3f %-2s target %s %.2f %-2s %s\n", t.what.c_str(), t.figure, t.unit.c_str(),
                    t.atMost ? "<=" : ">=", t.limit, t.unit.c_str(), met ? "met" : "MISSED");
    }
}

} // namespace kwbench

// A main() that runs the benchmarks and then prints the targets.
#define KWBENCH_MAIN()                                                     \
    int main(int argc, char** argv)                                        \
    {                                                                      \
        benchmark::Initialize(&argc, argv);                                \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;  \
        benchmark::RunSpecifiedBenchmarks();                               \
        benchmark::Shutdown();                                             \
        kwbench::printTargets();                                           \
        return 0;                                                          \
    }
