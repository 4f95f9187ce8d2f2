// Shared by the benchmark programs: medians of timed samples, and the closing lines that put
// each measured figure next to the target it has to meet, so that a run explains itself.
//
// A benchmark function records its figures with kwbench::target() and kwbench::figure(), and
// says with state.SkipWithError(reason) when it could not measure what it reports (a launch
// that failed, an answer not applied, calls that failed, a screen that could not be built).
// main() runs the benchmarks through kwbench::runBenchmarks(), whose reporter notes every
// benchmark that ended in an error and which figures it recorded; kwbench::report() then
// writes one line per figure: what, the figure, the target, and "met" or "MISSED". A figure
// of a benchmark that could not measure, or one that is no number (the median of no samples
// is none, not 0), prints "MISSED" with the reason instead of a value; each such benchmark
// gets an "ERROR" line with its reason. report() returns the exit status: 0 when every
// benchmark measured and every target was met, else 1. A figure recorded twice (the runner
// may call a function more than once) keeps its last value and its last benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace kwbench {

// The figure of something that was not measured.
constexpr double NOT_MEASURED = std::numeric_limits<double>::quiet_NaN();

// The median of the samples; NOT_MEASURED when there are none.
inline double median(std::vector<double> samples)
{
    if (samples.empty()) return NOT_MEASURED;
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

// A time limit on the wall clock, for the loops that wait for answers: a benchmark whose
// answers do not come stops waiting and says so instead of hanging.
class Deadline {
public:
    explicit Deadline(double seconds)
        : _end(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                       std::chrono::duration<double>(seconds)))
    {
    }
    bool passed() const { return std::chrono::steady_clock::now() >= _end; }

private:
    std::chrono::steady_clock::time_point _end;
};

struct Target {
    std::string what;
    double figure;
    double limit;     // negative: a figure without a target
    std::string unit; // "x" for a ratio, "ms", ...
    bool atMost;      // the figure must stay at or below the limit (else at or above)
    std::string benchmark; // the benchmark that recorded it; empty until its run is reported
};

// A benchmark that ended in an error, and why.
struct Failure {
    std::string benchmark;
    std::string reason;
};

inline std::vector<Target>& targets()
{
    static std::vector<Target> all;
    return all;
}

inline std::vector<Failure>& failures()
{
    static std::vector<Failure> all;
    return all;
}

inline void target(const std::string& what, double figure, double limit, const std::string& unit, bool atMost = true)
{
    for (Target& t : targets()) {
        if (t.what == what) {
            t = Target{what, figure, limit, unit, atMost, ""};
            return;
        }
    }
    targets().push_back(Target{what, figure, limit, unit, atMost, ""});
}

// An informative figure without a target.
inline void figure(const std::string& what, double value, const std::string& unit)
{
    target(what, value, -1, unit);
}

// The reason a benchmark could not measure; empty when it did.
inline std::string failureOf(const std::string& benchmark)
{
    for (const Failure& f : failures())
        if (f.benchmark == benchmark) return f.reason;
    return "";
}

// The console's lines, and for each benchmark run: whether it ended in an error, and the
// figures recorded while it ran.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (!run.error_occurred) continue;
            std::string reason = run.error_message.empty() ? "it ended in an error" : run.error_message;
            failures().push_back(Failure{run.benchmark_name(), reason});
        }
        if (!runs.empty()) {
            for (Target& t : targets())
                if (t.benchmark.empty()) t.benchmark = runs.front().benchmark_name();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Runs the benchmarks the command line selects; the number that ran.
inline std::size_t runBenchmarks()
{
    Reporter reporter;
    std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (ran == 0) failures().push_back(Failure{"(none)", "no benchmark ran"});
    return ran;
}

// Prints the closing lines; the exit status (0: every benchmark measured and every target met).
inline int report()
{
    std::printf("\n");
    int missed = 0;
    for (const Target& t : targets()) {
        std::string failed = failureOf(t.benchmark);
        if (!failed.empty() || !std::isfinite(t.figure)) {
            ++missed;
            std::printf("%-58s MISSED, not measured: %s\n", t.what.c_str(),
                        failed.empty() ? "no samples" : failed.c_str());
            continue;
        }
        if (t.limit < 0) {
            std::printf("%-58s %10.3f %s\n", t.what.c_str(), t.figure, t.unit.c_str());
            continue;
        }
        bool met = t.atMost ? t.figure <= t.limit : t.figure >= t.limit;
        if (!met) ++missed;
        std::printf("%-58s %10.3f %-2s target %s %.2f %-2s %s\n", t.what.c_str(), t.figure, t.unit.c_str(),
                    t.atMost ? "<=" : ">=", t.limit, t.unit.c_str(), met ? "met" : "MISSED");
    }
    for (const Failure& f : failures()) std::printf("ERROR %s: %s\n", f.benchmark.c_str(), f.reason.c_str());
    if (missed == 0 && failures().empty()) return 0;
    std::printf("MISSED: %d figure(s) not measured or off target, %zu benchmark(s) could not measure\n", missed,
                failures().size());
    return 1;
}

// Takes "--NAME=VALUE" out of the command line (before the benchmark library reads it): the
// value, or the fallback when it is not given.
inline std::string takeOption(int& argc, char** argv, const char* name, const std::string& fallback)
{
    std::string prefix = std::string("--") + name + "=";
    std::string value = fallback;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) value = argv[i] + prefix.size();
        else argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return value;
}

// Reads the benchmark library's options, runs the benchmarks, prints the closing lines: the
// exit status of a benchmark program.
inline int runAndReport(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    runBenchmarks();
    return report();
}

} // namespace kwbench

// A main() that runs the benchmarks, prints the closing lines and exits with their status.
#define KWBENCH_MAIN() \
    int main(int argc, char** argv) { return kwbench::runAndReport(argc, argv); }
