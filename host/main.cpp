// kwhost: the game on the desktop, from the logo to the city, with a picture of every step.
//   kwhost [--server URL] [--tour FILE] [--out DIR] [--state DIR] [--device ID]
//          [--resources DIR] [--art FILE] [--config VALUE] [--no-wifi] [--quiet]
#include <cstdio>
#include <cstring>
#include <string>

#include "HostLauncher.h"

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: kwhost [--server URL] [--tour FILE] [--out DIR] [--state DIR] [--device ID]\n"
                 "              [--resources DIR] [--art FILE] [--config VALUE] [--no-wifi] [--quiet]\n"
                 "  --server URL      a running kwserver (http://HOST:PORT); default: one in this process\n"
                 "  --tour FILE       the steps to take; default: the start-up road into the city\n"
                 "  --out DIR         pictures and logs (default kwhost-pictures)\n"
                 "  --state DIR       what the device and the server keep between runs (default kwhost-state);\n"
                 "                    a tour runs on DIR/tours/NAME/, emptied when it starts\n"
                 "  --device ID       the device id (another device is another player; default desktop-0001)\n"
                 "  --resources DIR   the packaged resources: static tables and art (default: the repository's)\n"
                 "  --art FILE        the stand-in art: size and kind of every frame (default host/art/stand-ins.tsv)\n"
                 "  --config VALUE    the online parameter v1-3-config-android (default test)\n"
                 "  --no-wifi         the phone is on a mobile network\n"
                 "  --quiet           the library's log only into library.log, not on the terminal\n");
    return host::HostLauncher::USAGE;
}

} // namespace

int main(int argc, char** argv)
{
    host::HostLauncherOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--no-wifi") {
            options.usingWifi = false;
            continue;
        }
        if (flag == "--quiet") {
            options.quiet = true;
            continue;
        }
        if (flag == "--help" || flag == "-h" || i + 1 >= argc) return usage();
        std::string value = argv[++i];
        if (flag == "--server") options.serverUrl = value;
        else if (flag == "--tour") options.tourFile = value;
        else if (flag == "--out") options.outDir = value;
        else if (flag == "--state") options.stateDir = value;
        else if (flag == "--device") options.deviceId = value;
        else if (flag == "--resources") options.resourceDir = value;
        else if (flag == "--art") options.artFile = value;
        else if (flag == "--config") options.configParam = value;
        else return usage();
        if (value.empty()) return usage();
    }
    host::HostLauncher launcher(options);
    return launcher.run();
}
