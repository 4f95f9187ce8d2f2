// kwserver: the game's servers on 127.0.0.1 until interrupted.
//   kwserver [--port N] [--state DIR] [--data DIR] [--resources DIR] [--tables DIR]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "KwSampleServer.h"

namespace {
// Reads flag and value pairs into the server options, starts the server, prints its addresses and
// then idles until SIGINT or SIGTERM. The signal handler and the main loop share just this flag:
// the handler sets it, the loop polls it every 100 ms, and the shutdown itself runs in main. The
// exit code is 2 for bad arguments, 1 for a failed start and 0 after a stop.
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

int usage()
{
    std::fprintf(stderr, "usage: kwserver [--port N] [--state DIR] [--data DIR] [--resources DIR] [--tables DIR]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    KwSampleServerOptions options;
    options.stateDir = "kwserver-state";
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Flags come in pairs, so a last argument without a value ends in the usage text before
        // its name is looked at.
        if (i + 1 >= argc) return usage();
        std::string value = argv[++i];
        if (flag == "--port") {
            char* end = nullptr;
            long port = std::strtol(value.c_str(), &end, 10);
            // strtol stops at the first character it can't read, so "80x" leaves end on the x and
            // is refused.
            if (!end || *end || port < 0 || port > 65535) return usage();
            options.port = static_cast<int>(port);
        } else if (flag == "--state") {
            options.stateDir = value;
        } else if (flag == "--data") {
            options.dataDir = value;
        } else if (flag == "--resources") {
            options.resourceDir = value;
        } else if (flag == "--tables") {
            options.tablesDir = value;
        } else {
            return usage();
        }
    }
    KwSampleServer server;
    if (!server.start(options)) {
        std::fprintf(stderr, "kwserver: the server did not start\n");
        return 1;
    }
    std::printf("resources and server list: %s\n", server.resourceBase().c_str());
    std::printf("account server:            %s\n", server.accountBase().c_str());
    std::printf("payment host:              %s\n", server.paymentBase().c_str());
    std::printf("player states in:          %s\n", options.stateDir.c_str());
    // Output to a pipe or file is buffered, and the loop below prints nothing more that would push
    // it out.
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!stopRequested) ::usleep(100 * 1000);
    server.stop();
    return 0;
}
