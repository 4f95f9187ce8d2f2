#include "KwPlayerStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "KwRpcCore.h"
#include "Log.h"

namespace {

bool isPlainName(const std::string& device)
{
    if (device.empty() || device.size() > 64) return false;
    for (char c : device) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// "~" and the bytes in hexadecimal: a file name for any id, never equal to a plain one.
std::string encoded(const std::string& device)
{
    static const char digits[] = "0123456789abcdef";
    std::string out = "~";
    for (unsigned char c : device) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

bool decoded(const std::string& stem, std::string* device)
{
    if (stem.empty()) return false;
    if (stem[0] != '~') {
        if (!isPlainName(stem)) return false;
        *device = stem;
        return true;
    }
    if ((stem.size() - 1) % 2 != 0) return false;
    std::string out;
    for (std::size_t i = 1; i + 1 < stem.size(); i += 2) {
        auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
        int high = digit(stem[i]);
        int low = digit(stem[i + 1]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
    }
    if (!KwPlayerStore::isValidDevice(out)) return false;
    *device = out;
    return true;
}

// The folder of a path, for log lines: a player file is named after its device, which stays out of the log.
std::string folderOf(const std::string& path)
{
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string readFile(const std::string& path, bool* ok)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    *ok = static_cast<bool>(in) || in.eof();
    return text.str();
}

} // namespace

KwPlayerStore::Entry::~Entry()
{
    if (state) state->release();
}

KwPlayerStore::KwPlayerStore(const std::string& dir) : _dir(dir) {}

KwPlayerStore::~KwPlayerStore() = default;

bool KwPlayerStore::isValidDevice(const std::string& device)
{
    return !device.empty() && device.size() <= 128 && device.find('\0') == std::string::npos;
}

std::string KwPlayerStore::fileFor(const std::string& device) const
{
    return _dir + "/" + (isPlainName(device) ? device : encoded(device)) + ".json";
}

bool KwPlayerStore::open()
{
    if (::mkdir(_dir.c_str(), 0755) != 0 && errno != EEXIST) {
        engine::log("server: cannot make the player folder %s: %s", _dir.c_str(), std::strerror(errno));
        return false;
    }
    DIR* folder = ::opendir(_dir.c_str());
    if (!folder) {
        engine::log("server: cannot read the player folder %s", _dir.c_str());
        return false;
    }
    std::vector<std::string> names;
    while (dirent* item = ::readdir(folder)) names.push_back(item->d_name);
    ::closedir(folder);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string suffix = ".json";
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        std::string device;
        if (!decoded(name.substr(0, name.size() - suffix.size()), &device)) continue;
        std::string path = _dir + "/" + name;
        bool ok = false;
        std::string text = readFile(path, &ok);
        VxData* state = ok ? KwRpcCore::parseJson(text) : nullptr;
        if (!state || !state->isDict()) {
            if (state) state->release();
            _setAside(path);
            continue;
        }
        auto entry = std::make_shared<Entry>();
        entry->state = state;
        std::lock_guard<std::mutex> lock(_mutex);
        _entries[device] = entry;
        const VxData* id = state->objectForKey("id");
        if (id && id->isNumber()) _lastId = std::max(_lastId, id->integer);
        RankRow row;
        const VxData* nickname = state->objectForKey("nickname");
        const VxData* exploit = state->objectForKey("exploit");
        row.nickname = nickname && nickname->isString() ? nickname->text : "";
        row.exploit = exploit && exploit->isNumber() ? exploit->integer : 0;
        _lords[device] = row;
    }
    return true;
}

void KwPlayerStore::_setAside(const std::string& path)
{
    std::string aside = path + ".damaged";
    for (int n = 1; ::access(aside.c_str(), F_OK) == 0; ++n) aside = path + ".damaged." + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) == 0) {
        engine::log("server: a player file in %s is damaged; it was set aside with the ending %s",
                    folderOf(path).c_str(), aside.c_str() + path.size());
    } else {
        engine::log("server: a player file in %s is damaged and cannot be set aside: %s", folderOf(path).c_str(),
                    std::strerror(errno));
    }
}

std::shared_ptr<KwPlayerStore::Entry> KwPlayerStore::_entry(const std::string& device)
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::shared_ptr<Entry>& entry = _entries[device];
    if (!entry) entry = std::make_shared<Entry>();
    return entry;
}

void KwPlayerStore::read(const std::string& device, const std::function<void(const VxData* state)>& reader)
{
    std::shared_ptr<Entry> entry = _entry(device);
    std::lock_guard<std::mutex> lock(entry->mutex);
    reader(entry->state);
}

bool KwPlayerStore::update(const std::string& device, const std::function<bool(VxData*& state)>& change)
{
    std::shared_ptr<Entry> entry = _entry(device);
    std::lock_guard<std::mutex> lock(entry->mutex);
    VxData* copy = entry->state ? KwRpcCore::parseJson(KwRpcCore::toJson(entry->state)) : nullptr;
    bool keep = change(copy);
    if (keep && (!copy || !copy->isDict())) keep = false;
    if (keep && !writeReplacing(fileFor(device), KwRpcCore::toJson(copy))) keep = false;
    if (!keep) {
        if (copy) copy->release();
        _index(device, entry->state);
        return false;
    }
    if (entry->state) entry->state->release();
    entry->state = copy;
    _index(device, copy);
    return true;
}

bool KwPlayerStore::writeReplacing(const std::string& path, const std::string& text)
{
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        engine::log("server: cannot write a file in %s: %s", folderOf(path).c_str(), std::strerror(errno));
        return false;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    bool ok = written == text.size() && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        engine::log("server: cannot write a file in %s: %s", folderOf(path).c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
    }
    return ok;
}

void KwPlayerStore::_index(const std::string& device, const VxData* state)
{
    if (!state) {
        std::lock_guard<std::mutex> lock(_mutex);
        _lords.erase(device);
        return;
    }
    RankRow row;
    const VxData* nickname = state->objectForKey("nickname");
    const VxData* exploit = state->objectForKey("exploit");
    row.nickname = nickname && nickname->isString() ? nickname->text : "";
    row.exploit = exploit && exploit->isNumber() ? exploit->integer : 0;
    const VxData* id = state->objectForKey("id");
    std::lock_guard<std::mutex> lock(_mutex);
    _lords[device] = row;
    if (id && id->isNumber()) _lastId = std::max(_lastId, id->integer);
}

int KwPlayerStore::nextPlayerId()
{
    std::lock_guard<std::mutex> lock(_mutex);
    return ++_lastId;
}

bool KwPlayerStore::isNameTaken(const std::string& nickname, const std::string& device) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    for (const auto& lord : _lords) {
        if (lord.first != device && lord.second.nickname == nickname) return true;
    }
    return false;
}

std::vector<std::string> KwPlayerStore::devices() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> out;
    for (const auto& lord : _lords) out.push_back(lord.first);
    return out;
}

std::string KwPlayerStore::deviceOfName(const std::string& nickname) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    for (const auto& lord : _lords) {
        if (!nickname.empty() && lord.second.nickname == nickname) return lord.first;
    }
    return std::string();
}

bool KwPlayerStore::claimName(const std::string& nickname, const std::string& device)
{
    std::lock_guard<std::mutex> lock(_mutex);
    for (const auto& lord : _lords) {
        if (lord.first != device && lord.second.nickname == nickname) return false;
    }
    _lords[device].nickname = nickname;
    return true;
}

namespace {
bool ranksBefore(const KwPlayerStore::RankRow& a, const KwPlayerStore::RankRow& b)
{
    return a.exploit != b.exploit ? a.exploit > b.exploit : a.nickname < b.nickname;
}
} // namespace

std::vector<KwPlayerStore::RankRow> KwPlayerStore::ranking(std::size_t n) const
{
    std::vector<RankRow> rows;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (const auto& lord : _lords) rows.push_back(lord.second);
    }
    std::sort(rows.begin(), rows.end(), ranksBefore);
    if (rows.size() > n) rows.resize(n);
    return rows;
}

int KwPlayerStore::rankOf(const std::string& device) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto own = _lords.find(device);
    if (own == _lords.end()) return 0;
    int place = 1;
    for (const auto& lord : _lords) {
        if (lord.first != device && ranksBefore(lord.second, own->second)) ++place;
    }
    return place;
}

std::size_t KwPlayerStore::playerCount() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _lords.size();
}
