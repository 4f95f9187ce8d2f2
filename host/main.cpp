// kwhost: the game on the desktop, from the logo to the city, with a picture of every step.
//   kwhost [--server URL] [--tour FILE] [--out DIR] [--state DIR] [--device ID]
//          [--resources DIR] [--art FILE] [--config VALUE] [--no-wifi] [--quiet] [--help]
#include <cstdio>
#include <cstring>
#include <string>

#include "HostLauncher.h"

namespace {

// Goes to stdout when asked for and to stderr after a refusal. The defaults named here are only
// text: main sets none of them, and an option not given keeps what HostLauncherOptions starts
// with.
const char* const USAGE =
    "usage: kwhost [--server URL] [--tour FILE] [--out DIR] [--state DIR] [--device ID]\n"
    "              [--resources DIR] [--art FILE] [--config VALUE] [--no-wifi] [--quiet] [--help]\n"
    "  --server URL      a running kwserver (http://HOST:PORT); default: one in this process\n"
    "  --tour FILE       the steps to take; default: the start-up road into the city\n"
    "  --out DIR         pictures and logs (default kwhost-pictures)\n"
    "  --state DIR       what the device and the server keep between runs (default kwhost-state);\n"
    "                    a tour runs on DIR/tours/NAME/, emptied when it starts\n"
    "  --device ID       the device id (another device is another player, with its own folder;\n"
    "                    default desktop-0001)\n"
    "  --resources DIR   the packaged resources: static tables and art (default: the repository's)\n"
    "  --art FILE        the stand-in art: size and kind of every frame (default host/art/stand-ins.tsv)\n"
    "  --config VALUE    the online parameter v1-3-config-android (default test)\n"
    "  --no-wifi         the phone is on a mobile network\n"
    "  --quiet           the library's log only into library.log, not on the terminal\n"
    "  --help            this text\n";

// A bad command line: what is wrong with it, then the usage.
int refuse(const std::string& why)
{
    std::fprintf(stderr, "kwhost: %s\n%s", why.c_str(), USAGE);
    // This USAGE is the launcher's exit code, not the text above; returning it lets main refuse
    // and leave in one statement.
    return host::HostLauncher::USAGE;
}

} // namespace

int main(int argc, char** argv)
{
    host::HostLauncherOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Options are handled from left to right, so "--help --bogus" prints the usage and
        // succeeds, while "--bogus --help" is refused.
        if (flag == "--help" || flag == "-h") {
            std::fputs(USAGE, stdout);
            return host::HostLauncher::OK;
        }
        if (flag == "--no-wifi") {
            options.usingWifi = false;
            continue;
        }
        if (flag == "--quiet") {
            options.quiet = true;
            continue;
        }
        // Picks the field the next word goes into, so that one set of checks serves every option
        // with a value. A word that matches none, with or without dashes, gives null and is
        // refused. An option given twice keeps its last value.
        std::string* value = flag == "--server"      ? &options.serverUrl
                             : flag == "--tour"      ? &options.tourFile
                             : flag == "--out"       ? &options.outDir
                             : flag == "--state"     ? &options.stateDir
                             : flag == "--device"    ? &options.deviceId
                             : flag == "--resources" ? &options.resourceDir
                             : flag == "--art"       ? &options.artFile
                             : flag == "--config"    ? &options.configParam
                                                     : nullptr;
        if (!value) return refuse("unknown option \"" + flag + "\"");
        // Must come before the next word is read. That word is taken whatever it looks like:
        // "--tour --quiet" names a tour file "--quiet".
        if (i + 1 >= argc) return refuse(flag + " needs a value");
        *value = argv[++i];
        if (value->empty()) return refuse(flag + " needs a value, not an empty one");
    }
    // Reached only when the whole command line was accepted; what run returns becomes the exit
    // code of the program.
    host::HostLauncher launcher(options);
    return launcher.run();
}
