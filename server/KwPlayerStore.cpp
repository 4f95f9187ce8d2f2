#include "KwPlayerStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "KwRpcCore.h"
#include "Log.h"

namespace {

// File names the store makes end in one of these; the longest (a damaged file set aside for
// the 999th time) bounds the device ids: "~", two hex digits a byte, and the ending must fit
// the 255 bytes a file name may have.
const char TEMPORARY_ENDING[] = ".json.tmp";
const char KEPT_ENDING[] = ".json.kept";
const char LONGEST_ENDING[] = ".json.damaged.999";
constexpr int MOST_SET_ASIDE = 999;
constexpr std::size_t NAME_MAX_BYTES = 255;
static_assert(1 + 2 * KwPlayerStore::LONGEST_DEVICE + sizeof LONGEST_ENDING - 1 <= NAME_MAX_BYTES,
              "the longest device id must make a file name that fits");
static_assert(1 + 2 * (KwPlayerStore::LONGEST_DEVICE + 1) + sizeof LONGEST_ENDING - 1 > NAME_MAX_BYTES,
              "every device id whose file names fit is accepted");

bool endsWith(const std::string& text, const std::string& ending)
{
    return text.size() > ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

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

// The temporary file a new state is written to before it is renamed over the path.
std::string temporaryOf(const std::string& path) { return path + ".tmp"; }

// Writes the text to the path's temporary file and flushes it to the disk; false (and a log
// line) on any failure, the temporary file removed.
bool writeTemporary(const std::string& path, const std::string& text)
{
    const std::string temporary = temporaryOf(path);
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
    if (!ok) {
        engine::log("server: cannot write a file in %s: %s", folderOf(path).c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
    }
    return ok;
}

// Renames the path's temporary file over it; false (and a log line, the temporary file
// removed) when it cannot.
bool putInPlace(const std::string& path)
{
    if (::rename(temporaryOf(path).c_str(), path.c_str()) == 0) return true;
    engine::log("server: cannot write a file in %s: %s", folderOf(path).c_str(), std::strerror(errno));
    ::unlink(temporaryOf(path).c_str());
    return false;
}

// The second name under which a file's old state is kept while a change of several files is
// put in place.
std::string keptOf(const std::string& path) { return path.substr(0, path.size() - 5) + KEPT_ENDING; }

// Links the file's present state aside under its kept name before a rename replaces it;
// *existed tells whether there was a file. False (and a log line) when it cannot.
bool keepOld(const std::string& path, bool* existed)
{
    const std::string kept = keptOf(path);
    ::unlink(kept.c_str());
    *existed = ::link(path.c_str(), kept.c_str()) == 0;
    if (*existed || errno == ENOENT) return true;
    engine::log("server: cannot keep a file's old state in %s: %s", folderOf(path).c_str(), std::strerror(errno));
    return false;
}

// Puts back the file as it was before its rename: its kept old state, or no file.
bool putBack(const std::string& path, bool existed)
{
    const bool ok = existed ? ::rename(keptOf(path).c_str(), path.c_str()) == 0 : ::unlink(path.c_str()) == 0;
    if (!ok)
        engine::log("server: cannot put back a file's old state in %s: %s", folderOf(path).c_str(), std::strerror(errno));
    return ok;
}

// Flushes the folder's entries, so that a rename in it lasts through a power cut.
void syncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || ::fsync(fd) != 0) engine::log("server: cannot sync the folder %s: %s", folder.c_str(), std::strerror(errno));
    if (fd >= 0) ::close(fd);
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
    return !device.empty() && device.size() <= LONGEST_DEVICE && device.find('\0') == std::string::npos;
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
    // A write cut short (the process killed, the machine down) leaves its temporary file, and
    // perhaps a second name of an old state.
    int leftovers = 0;
    for (const std::string& name : names) {
        struct stat info {};
        const std::string path = _dir + "/" + name;
        if ((endsWith(name, TEMPORARY_ENDING) || endsWith(name, KEPT_ENDING)) && ::lstat(path.c_str(), &info) == 0 &&
            S_ISREG(info.st_mode) && ::unlink(path.c_str()) == 0)
            ++leftovers;
    }
    if (leftovers) engine::log("server: removed %d unfinished write(s) from %s", leftovers, _dir.c_str());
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
            if (!_setAside(path)) {
                std::lock_guard<std::mutex> lock(_mutex);
                _refused.insert(device);
            }
            continue;
        }
        auto entry = std::make_shared<Entry>();
        entry->state = state;
        std::lock_guard<std::mutex> lock(_mutex);
        _entries[device] = entry;
        _noteId(state->objectForKey("id"));
        RankRow row;
        const VxData* nickname = state->objectForKey("nickname");
        const VxData* exploit = state->objectForKey("exploit");
        row.nickname = nickname && nickname->isString() ? nickname->text : "";
        row.exploit = exploit && exploit->isNumber() ? exploit->integer : 0;
        _lords[device] = row;
    }
    return true;
}

bool KwPlayerStore::_setAside(const std::string& path)
{
    std::string aside = path + ".damaged";
    for (int n = 1; n <= MOST_SET_ASIDE && ::access(aside.c_str(), F_OK) == 0; ++n)
        aside = path + ".damaged." + std::to_string(n);
    if (::access(aside.c_str(), F_OK) == 0) {
        engine::log("server: a player file in %s is damaged and cannot be set aside: every ending up to .damaged.%d "
                    "is taken; its device is refused until the file is moved away",
                    folderOf(path).c_str(), MOST_SET_ASIDE);
        return false;
    }
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        engine::log("server: a player file in %s is damaged and cannot be set aside: %s; its device is refused until "
                    "the file is moved away",
                    folderOf(path).c_str(), std::strerror(errno));
        return false;
    }
    engine::log("server: a player file in %s is damaged; it was set aside with the ending %s", folderOf(path).c_str(),
                aside.c_str() + path.size());
    return true;
}

std::shared_ptr<KwPlayerStore::Entry> KwPlayerStore::_entry(const std::string& device)
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::shared_ptr<Entry>& entry = _entries[device];
    if (!entry) entry = std::make_shared<Entry>();
    return entry;
}

void KwPlayerStore::_forgetIfEmpty(const std::string& device, std::shared_ptr<Entry>& entry)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Entries are handed out under this lock only, so an entry that no other request holds and
    // that has no lord can go: the next request for the device makes a new one.
    auto found = _entries.find(device);
    if (found != _entries.end() && found->second == entry && entry.use_count() == 2 && !entry->state)
        _entries.erase(found);
    entry.reset();
}

void KwPlayerStore::read(const std::string& device, const std::function<void(const VxData* state)>& reader)
{
    std::shared_ptr<Entry> entry;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto found = _entries.find(device);
        if (found != _entries.end()) entry = found->second;
    }
    if (!entry) {
        reader(nullptr);
        return;
    }
    std::lock_guard<std::mutex> lock(entry->mutex);
    reader(entry->state);
}

namespace {
VxData* copyOf(const VxData* state) { return state ? KwRpcCore::parseJson(KwRpcCore::toJson(state)) : nullptr; }
} // namespace

bool KwPlayerStore::update(const std::string& device, const std::function<bool(VxData*& state)>& change)
{
    std::shared_ptr<Entry> entry = _entry(device);
    bool stored = false;
    {
        std::lock_guard<std::mutex> lock(entry->mutex);
        VxData* copy = copyOf(entry->state);
        bool keep = change(copy);
        stored = _store({{device, entry.get(), copy, keep}});
    }
    _forgetIfEmpty(device, entry);
    return stored;
}

bool KwPlayerStore::updateTogether(const std::string& first, const std::string& second,
                                   const std::function<bool(VxData*& first, VxData*& second)>& change)
{
    if (first == second) return false;
    std::shared_ptr<Entry> one = _entry(first);
    std::shared_ptr<Entry> other = _entry(second);
    bool stored = false;
    {
        // Two lords' locks are always taken in device order, so two such changes cannot wait
        // on each other.
        std::unique_lock<std::mutex> lockLow(first < second ? one->mutex : other->mutex);
        std::unique_lock<std::mutex> lockHigh(first < second ? other->mutex : one->mutex);
        VxData* copyOne = copyOf(one->state);
        VxData* copyOther = copyOf(other->state);
        bool keep = change(copyOne, copyOther);
        stored = _store({{first, one.get(), copyOne, keep}, {second, other.get(), copyOther, keep}});
    }
    _forgetIfEmpty(first, one);
    _forgetIfEmpty(second, other);
    return stored;
}

bool KwPlayerStore::_store(const std::vector<Change>& changes)
{
    bool keep = true;
    for (const Change& c : changes) keep = keep && c.keep && c.copy && c.copy->isDict();
    if (keep) {
        std::lock_guard<std::mutex> lock(_mutex);
        for (const Change& c : changes) keep = keep && _refused.count(c.device) == 0;
        if (!keep) engine::log("server: a damaged player file in %s is in the way; the change is not stored", _dir.c_str());
    }
    // Every new state is written beside its file first, the step that needs room on the disk;
    // only when all of them are written are they renamed into place. A rename can fail all the
    // same (a disk error, a folder remounted read-only, a folder in the file's place): so that
    // the change still shows whole or not at all, each file but the last keeps its old state
    // under a second name until the last rename is made, and when a later rename fails the
    // files already replaced are put back.
    std::vector<std::string> written;
    for (std::size_t i = 0; keep && i < changes.size(); ++i) {
        const std::string path = fileFor(changes[i].device);
        keep = writeTemporary(path, KwRpcCore::toJson(changes[i].copy));
        if (keep) written.push_back(path);
    }
    std::vector<char> existed(written.size(), 0), kept(written.size(), 0);
    std::size_t placed = 0;
    for (; keep && placed < written.size(); ++placed) {
        bool had = false;
        if (placed + 1 < written.size()) {
            keep = keepOld(written[placed], &had);
            kept[placed] = keep;
            existed[placed] = had;
        }
        keep = keep && putInPlace(written[placed]);
        if (!keep) break;
    }
    // The states that are on the disk now: all the new ones, or those that could not be put back.
    std::vector<char> onDisk(changes.size(), keep);
    if (!keep) {
        for (std::size_t i = placed; i < written.size(); ++i) ::unlink(temporaryOf(written[i]).c_str());
        for (std::size_t i = 0; i < placed; ++i) onDisk[i] = !putBack(written[i], existed[i]);
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (kept[i]) ::unlink(keptOf(written[i]).c_str());
    }
    if (placed > 0) syncFolder(_dir);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Change& c = changes[i];
        if (onDisk[i]) {
            if (c.entry->state) c.entry->state->release();
            c.entry->state = c.copy;
        } else if (c.copy) {
            c.copy->release();
        }
        _index(c.device, c.entry->state);
    }
    return keep;
}

bool KwPlayerStore::writeReplacing(const std::string& path, const std::string& text)
{
    if (!writeTemporary(path, text)) return false;
    if (!putInPlace(path)) return false;
    syncFolder(folderOf(path));
    return true;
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
    std::lock_guard<std::mutex> lock(_mutex);
    _lords[device] = row;
    _noteId(state->objectForKey("id"));
}

void KwPlayerStore::_noteId(const VxData* id)
{
    if (!id || !id->isNumber()) return;
    // Ids beyond the int range count as the top of it: nothing is given out above them.
    const double most = static_cast<double>(INT_MAX);
    _lastId = std::max(_lastId, id->number >= most ? INT_MAX : id->integer);
}

int KwPlayerStore::nextPlayerId()
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_lastId >= INT_MAX) return 0;
    return ++_lastId;
}

std::size_t KwPlayerStore::heldStates() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _entries.size();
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
