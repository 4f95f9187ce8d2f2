// The library's time from launch to the first frame of the start-up scene, as the desktop
// launcher counts it: the application delegate's launch and every frame up to and including
// the first one that shows the start-up scene, in the main thread's processor time (what one
// core of a phone spends; the sample server and the network thread run beside it and are not
// counted). Each round is a new phone in a new process, as a launch on a phone is: nothing the
// library keeps for the process (the static tables, the caches) is there yet; fresh state and
// output folders, the sample server in that process, a tour that only waits for the start-up
// scene. The median of the rounds is printed next to its target.
//
// --art=FILE gives the stand-in art's file (default: the launcher's own). A launch that does
// not reach the start-up scene makes the benchmark one that could not measure.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "HostLauncher.h"
#include "TempDir.h"

namespace {

// The stand-in art's file the launches read.
std::string& artFile()
{
    static std::string file = KW_HOST_ART_FILE;
    return file;
}

// One launch in a child process: its library time in milliseconds, or a negative number when
// it did not reach the start-up scene, with the launcher's reason in `why`.
double launchOnce(const kwtest::TempDir& dir, int round, std::string& why)
{
    const std::string tour = dir.file("start-up.tour");
    const std::string folder = dir.file("round-" + std::to_string(round) + "/");
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return (why = "no pipe to a child process"), -1;
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // The launcher's own lines would bury the figures.
        if (std::FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
        host::HostLauncherOptions options;
        options.stateDir = folder + "state";
        options.outDir = folder + "out";
        options.tourFile = tour;
        options.quiet = true;
        options.artFile = artFile();
        double ms = -1;
        std::string failure;
        {
            host::HostLauncher launcher(options);
            if (launcher.run() == host::HostLauncher::OK) ms = launcher.launchMilliseconds();
            else failure = launcher.failure();
        }
        // The time, then the reason (at most a line's worth).
        failure = failure.substr(0, 400);
        bool written = write(pipeEnds[1], &ms, sizeof ms) == sizeof ms &&
                       write(pipeEnds[1], failure.data(), failure.size()) == ssize_t(failure.size());
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    double ms = -1;
    if (child < 0 || read(pipeEnds[0], &ms, sizeof ms) != sizeof ms) ms = -1;
    char text[400];
    ssize_t got = child < 0 ? 0 : read(pipeEnds[0], text, sizeof text);
    why = got > 0 ? std::string(text, std::size_t(got)) : child < 0 ? "no child process" : "";
    close(pipeEnds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return ms;
}

void BM_LaunchToFirstStartUpFrame(benchmark::State& state)
{
    kwtest::TempDir dir;
    std::ofstream(dir.file("start-up.tour")) << "timeout 20\nuntil scene KwGameLoadingScene\n";
    std::vector<double> launches;
    bool failed = false;
    std::string why;
    int round = 0;
    for (auto _ : state) {
        std::string reason;
        double ms = launchOnce(dir, round++, reason);
        if (ms >= 0) {
            launches.push_back(ms);
        } else if (!failed) {
            failed = true;
            why = reason;
        }
    }
    double launch = kwbench::median(launches);
    state.counters["launch_ms"] = launch;
    kwbench::target("launch to the first start-up frame (one core)", launch, 100, "ms");
    if (failed) {
        state.SkipWithError(("a launch did not reach the start-up scene" + (why.empty() ? "" : ": " + why)).c_str());
    }
}

BENCHMARK(BM_LaunchToFirstStartUpFrame)->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    artFile() = kwbench::takeOption(argc, argv, "art", artFile());
    return kwbench::runAndReport(argc, argv);
}
