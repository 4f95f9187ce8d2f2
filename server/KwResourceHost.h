// The sample server's resource host: below a base path ("/static/") it answers "resource.ver"
// (the version text of the data folder), "resource.lst" (every file of the served folder with
// its MD5 and size, listed when the host starts) and "servers.json" (the server list of the
// data folder, each server's address pointing back at this same process), and it serves the
// files of the folder. A requested name that would leave the served folder (a ".." or empty
// part, a backslash, a link pointing outside) is refused with 404 and a log line.
#pragma once

#include <string>
#include <vector>

#include "KwRpcCore.h"

class KwResourceHost {
public:
    // Reads the version, the server list and the served folder; false (and a log line) when
    // the version or the server list is missing or unreadable. The folder may be empty.
    bool load(const std::string& dataDir, const std::string& servedDir);
    // Registers the routes below the base path (which starts and ends with "/"). The server
    // list's addresses are the core's URL followed by each server's "path".
    void attach(KwRpcCore& core, const std::string& basePath);

    // The "id" and "path" of every listed server, in list order.
    const std::vector<std::pair<std::string, std::string>>& servers() const { return _servers; }

    // Whether a relative resource name stays inside the served folder by its text alone.
    static bool isSafeName(const std::string& name);

private:
    KwHttpReply _file(const std::string& name) const;

    std::string _servedDir;
    std::string _version;
    std::string _list;        // "resource.lst" as JSON text
    std::string _serversJson; // servers.json of the data folder, with "path" members
    std::vector<std::pair<std::string, std::string>> _servers;
};
