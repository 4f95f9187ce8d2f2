#include "KwResourceHost.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "KwServerValues.h"
#include "Log.h"
#include "VxMD5.h"

namespace {

bool readAll(const std::string& path, std::string* out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    *out = text.str();
    return true;
}

// Every regular file below the folder, as names relative to it, sorted.
void listFiles(const std::string& root, const std::string& relative, std::vector<std::string>* names)
{
    std::string dir = relative.empty() ? root : root + "/" + relative;
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return;
    std::vector<std::string> items;
    while (dirent* item = ::readdir(folder)) {
        std::string name = item->d_name;
        if (name != "." && name != "..") items.push_back(name);
    }
    ::closedir(folder);
    std::sort(items.begin(), items.end());
    for (const std::string& name : items) {
        std::string child = relative.empty() ? name : relative + "/" + name;
        struct stat info;
        if (::lstat((root + "/" + child).c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode)) listFiles(root, child, names);
        else if (S_ISREG(info.st_mode)) names->push_back(child);
    }
}

std::string realPath(const std::string& path)
{
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

} // namespace

bool KwResourceHost::isSafeName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool KwResourceHost::load(const std::string& dataDir, const std::string& servedDir)
{
    _servedDir = servedDir;
    std::string version;
    if (!readAll(dataDir + "/resource.ver", &version)) {
        engine::log("server: cannot read %s/resource.ver", dataDir.c_str());
        return false;
    }
    _version = version.substr(0, version.find_last_not_of(" \r\n\t") + 1);

    std::string servers;
    VxData* list = readAll(dataDir + "/servers.json", &servers) ? KwRpcCore::parseJson(servers) : nullptr;
    const VxData* entries = list ? list->objectForKey("servers") : nullptr;
    if (!entries || !entries->isArray()) {
        engine::log("server: cannot read %s/servers.json", dataDir.c_str());
        if (list) list->release();
        return false;
    }
    _servers.clear();
    for (std::size_t i = 0; i < entries->count(); ++i) {
        const VxData* server = entries->objectAtIndex(i);
        _servers.emplace_back(kwTextOf(server, "id"), kwTextOf(server, "path"));
    }
    _serversJson = KwRpcCore::toJson(list);
    list->release();

    std::vector<std::string> names;
    listFiles(servedDir, "", &names);
    VxDict* files = new VxDict();
    for (const std::string& name : names) {
        std::string bytes;
        if (!readAll(servedDir + "/" + name, &bytes)) continue;
        VxArray* entry = new VxArray();
        kwAppend(*entry, new VxData(cpMD5(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())));
        kwAppend(*entry, new VxData(static_cast<int>(bytes.size())));
        kwAdopt(*files, name.c_str(), entry);
    }
    _list = KwRpcCore::toJson(files);
    files->release();
    return true;
}

void KwResourceHost::attach(KwRpcCore& core, const std::string& basePath)
{
    core.http("GET", basePath + "resource.ver", [this](const KwHttpRequest&) {
        return KwHttpReply::text(200, _version);
    });
    core.http("GET", basePath + "resource.lst", [this](const KwHttpRequest&) { return KwHttpReply::json(_list); });
    KwRpcCore* owner = &core;
    core.http("GET", basePath + "servers.json", [this, owner](const KwHttpRequest&) {
        // Each server's address is this process followed by its path; the path stays out.
        VxData* list = KwRpcCore::parseJson(_serversJson);
        const VxData* entries = list ? list->objectForKey("servers") : nullptr;
        VxDict* out = new VxDict();
        VxArray* servers = new VxArray();
        for (std::size_t i = 0; entries && i < entries->count(); ++i) {
            const VxData* server = entries->objectAtIndex(i);
            VxDict* entry = new VxDict();
            kwSet(*entry, "id", kwTextOf(server, "id"));
            kwSet(*entry, "name", kwTextOf(server, "name"));
            kwSet(*entry, "address", owner->url(kwTextOf(server, "path")));
            kwSet(*entry, "status", kwTextOf(server, "status"));
            kwSet(*entry, "message", kwTextOf(server, "message"));
            kwAppend(*servers, entry);
        }
        kwAdopt(*out, "servers", servers);
        std::string text = KwRpcCore::toJson(out);
        out->release();
        if (list) list->release();
        return KwHttpReply::json(text);
    });
    std::size_t prefix = basePath.size();
    core.http("GET", basePath + "*", [this, prefix](const KwHttpRequest& request) {
        return _file(request.path.substr(prefix));
    });
}

KwHttpReply KwResourceHost::_file(const std::string& name) const
{
    if (!isSafeName(name)) {
        engine::log("server: refused the resource name %s: it leaves the served folder", name.c_str());
        return KwHttpReply::text(404, "not found");
    }
    // A link inside the folder must not lead out of it either.
    std::string root = realPath(_servedDir);
    std::string real = realPath(_servedDir + "/" + name);
    if (root.empty() || real.empty()) return KwHttpReply::text(404, "not found");
    if (real.compare(0, root.size() + 1, root + "/") != 0) {
        engine::log("server: refused the resource name %s: it leaves the served folder", name.c_str());
        return KwHttpReply::text(404, "not found");
    }
    std::string bytes;
    struct stat info;
    if (::stat(real.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !readAll(real, &bytes)) {
        return KwHttpReply::text(404, "not found");
    }
    return KwHttpReply::text(200, bytes, "application/octet-stream");
}
