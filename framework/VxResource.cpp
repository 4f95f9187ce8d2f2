#include "VxResource.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "FileUtils.h"
#include "Log.h"
#include "VxAsync.h"
#include "VxFile.h"
#include "VxJson.h"

VxResource* VxResource::_shared = nullptr;

namespace {

const char* const VERSION_FILE = "resource.ver";
const char* const LIST_FILE = "resource.lst";
const char* const INTERNAL_LIST_FILE = "resource_internal.lst";
const char* const CACHE_LIST_FILE = "resource_cache.lst";

// A name from the host as it may appear in a log line: bytes that could break the line or
// forge another one are written as \xNN.
std::string printable(const std::string& name)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '\\') {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The size of a list entry [hash, size], or -1 when the entry is not of that form.
int listedSize(const VxData* entry)
{
    if (!entry || !entry->isArray() || entry->count() < 2) return -1;
    const VxData* hash = entry->objectAtIndex(0);
    const VxData* size = entry->objectAtIndex(1);
    if (!hash || !hash->isString() || !size || !size->isNumber()) return -1;
    if (!(size->number >= 0) || size->number > INT_MAX || std::floor(size->number) != size->number) return -1;
    return static_cast<int>(size->number);
}

// A dictionary value from a file, or an empty one when the file is missing or holds no object.
VxData* loadDictionary(const std::string& path)
{
    VxData* list = path.empty() ? nullptr : vx_json_load_from_file(path);
    if (list && !list->isDict()) {
        engine::log("resource list %s is not a JSON object; starting from an empty one", path.c_str());
        list->release();
        list = nullptr;
    }
    return list ? list : new VxDict();
}

} // namespace

// The callbacks of one update's downloads. Each request holds the run, so a run's answers are
// told apart from those of a later run, and a dropped request frees nothing it should not.
class VxResource::Run : public engine::Object {
public:
    void onFile(VxNetworkStatus status, const char* body, unsigned long length, void* index)
    {
        VxResource::shared()->_onFile(this, reinterpret_cast<std::uintptr_t>(index), status, body, length);
    }
    void onProgress(engine::Object* report)
    {
        VxResource::shared()->_onProgress(this, reinterpret_cast<VxNetworkProgress*>(report));
    }
};

VxResource::~VxResource()
{
    engine::releaseAndClear(_internalList);
    engine::releaseAndClear(_cacheList);
    engine::releaseAndClear(_remoteList);
    engine::releaseAndClear(_updateTarget);
    engine::releaseAndClear(_checkTarget);
    engine::releaseAndClear(_run);
}

bool VxResource::init()
{
    engine::FileUtils* files = engine::FileUtils::shared();
    _cacheDirectory = files->getWritablePath();
    if (!gIsExistsDir(_cacheDirectory)) VxPathCreate(_cacheDirectory);
    engine::log("cache dir: %s", _cacheDirectory.c_str());
    files->setSearchPaths({_cacheDirectory});

    engine::releaseAndClear(_internalList);
    std::string internalPath = files->fullPathForFilename(INTERNAL_LIST_FILE);
    _internalList = loadDictionary(files->isFileExist(internalPath) ? internalPath : std::string());
    vx_json_log("internal res list loaded: %s", _internalList);

    engine::releaseAndClear(_cacheList);
    std::string cachePath = files->fullPathForFilename(CACHE_LIST_FILE);
    _cacheList = loadDictionary(files->isFileExist(cachePath) ? cachePath : std::string());
    vx_json_log("cache res list loaded: %s", _cacheList);

    const VxData* version = _cacheList->objectForKey("version");
    _cachedVersion = version && version->isNumber() ? version->integer : 0;
    engine::log("cache res version:%i", _cachedVersion);

    engine::releaseAndClear(_remoteList);
    _doneBytes = _totalBytes = _lastDownloaded = _lastExpected = 0;
    _remoteVersion = _finishedFiles = _pendingCount = 0;
    _pendingFiles.clear();
    _baseAddress.clear();
    // Whatever was under way is forgotten; late answers of it are ignored.
    ++_checkNumber;
    engine::releaseAndClear(_run);
    _updateEnded = true;
    engine::releaseAndClear(_checkTarget);
    engine::releaseAndClear(_updateTarget);
    return true;
}

std::string VxResource::getCacheFilePath(const std::string& name) const { return VxPathJoin(_cacheDirectory, name); }

bool VxResource::isSafeFileName(const std::string& name)
{
    if (name.empty() || name[0] == '/') return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string VxResource::encodeFileName(const std::string& name)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// --- the check

void VxResource::checkUpdate(engine::Object* target, engine::SelCallFuncND checkSelector)
{
    // A check still under way is superseded: its caller hears of it now, as a failure.
    if (_checkTarget) _finishCheck(CHECK_FAILED, 0);
    engine::assignRetained(_checkTarget, target);
    _checkSelector = checkSelector;
    ++_checkNumber;
    if (!_updateEnded) {
        // The running update counts its files against the pending list a check would replace:
        // it is left to finish, and this check fails on a later frame.
        engine::log("resource check refused: an update is under way");
        VxAsync::shared()->RunInMainLoopOnce(this, KW_CALLFUNCO_SELECTOR(VxResource::_checkFailedLater),
                                             reinterpret_cast<void*>(_checkNumber));
        return;
    }
    _doneBytes = _totalBytes = _finishedFiles = _pendingCount = _lastDownloaded = _lastExpected = 0;
    _pendingFiles.clear();
    if (_baseAddress.empty()) {
        engine::log("resource check: no base address is set");
        VxAsync::shared()->RunInMainLoopOnce(this, KW_CALLFUNCO_SELECTOR(VxResource::_checkFailedLater),
                                             reinterpret_cast<void*>(_checkNumber));
        return;
    }
    _request(VERSION_FILE, 60, VX_NETWORK_CALLBACK(VxResource::_onVersion));
}

void VxResource::_request(const std::string& name, unsigned int timeout, VxNetworkCallback callback)
{
    std::string url = _baseAddress + encodeFileName(name);
    VxNetwork::shared()->http(url.c_str(), nullptr, this, callback, reinterpret_cast<void*>(_checkNumber), true,
                              false, timeout, nullptr, nullptr, nullptr, VX_NETWORK_LIST_LIMIT);
}

void VxResource::_checkFailedLater(engine::Object* check)
{
    if (reinterpret_cast<long>(check) == _checkNumber) _finishCheck(CHECK_FAILED, 0);
}

void VxResource::_finishCheck(int result, int totalBytes)
{
    engine::Object* target = _checkTarget;
    engine::SelCallFuncND selector = _checkSelector;
    _checkTarget = nullptr;
    _checkSelector = nullptr;
    if (target && selector) {
        engine::callSelector(target, selector, reinterpret_cast<engine::Node*>(static_cast<std::intptr_t>(result)),
                            reinterpret_cast<void*>(static_cast<std::intptr_t>(totalBytes)));
    }
    if (target) target->release();
}

void VxResource::_onVersion(VxNetworkStatus status, const char* body, unsigned long length, void* check)
{
    if (reinterpret_cast<long>(check) != _checkNumber || !_checkTarget) return;
    if (status != VX_NETWORK_SUCCESS) {
        engine::log("resource version could not be fetched (status %d)", status);
        _finishCheck(CHECK_FAILED, 0);
        return;
    }
    // Leading decimal digits; a number beyond the integer range counts as the largest one.
    long long version = std::strtoll(std::string(body, length).c_str(), nullptr, 10);
    _remoteVersion = version > INT_MAX ? INT_MAX : version < INT_MIN ? INT_MIN : static_cast<int>(version);
    if (_remoteVersion <= _cachedVersion) {
        engine::log("resource already new !");
        _finishCheck(CHECK_UP_TO_DATE, 0);
        return;
    }
    engine::log("resource need update!");
    _request(LIST_FILE, 30, VX_NETWORK_CALLBACK(VxResource::_onList));
}

void VxResource::_onList(VxNetworkStatus status, const char* body, unsigned long length, void* check)
{
    if (reinterpret_cast<long>(check) != _checkNumber || !_checkTarget) return;
    VxData* list = status == VX_NETWORK_SUCCESS ? vx_json_load(body, length) : nullptr;
    if (!list || !list->isDict()) {
        engine::log("resource list could not be fetched (status %d)", status);
        if (list) list->release();
        _finishCheck(CHECK_FAILED, 0);
        return;
    }
    // Logged straight from the answer: the list is not copied once more for the line.
    engine::log("remote res list loaded:%.*s", static_cast<int>(length), body);
    engine::releaseAndClear(_remoteList);
    _remoteList = list;

    long long total = 0;
    for (const std::string& name : _remoteList->allKeys()) {
        if (!isSafeFileName(name)) {
            engine::log("file [%s] refused: not a name inside the cache directory", printable(name).c_str());
            continue;
        }
        const VxData* remote = _remoteList->objectForKey(name);
        int size = listedSize(remote);
        if (size < 0) {
            engine::log("file [%s] skipped: its entry is not [hash, size]", printable(name).c_str());
            continue;
        }
        // The cached hash when it is a text, else the packaged one; a hash that is not a text is
        // logged by the text accessor and counts as absent.
        const char* localHash = nullptr;
        const VxData* cached = _cacheList->objectForKey(name);
        const VxData* cachedHash = cached && cached->isArray() ? cached->objectAtIndex(0) : nullptr;
        if (cachedHash) localHash = cachedHash->asString();
        if (!localHash) {
            if (const VxData* internal = _internalList->objectForKey(name)) localHash = internal->asString();
        }
        const char* remoteHash = remote->objectAtIndex(0)->text;
        if (localHash && std::string(localHash) == remoteHash) continue;
        engine::log("file [%s] need update!", name.c_str());
        _pendingFiles.push_back(name);
        total += size;
        ++_pendingCount;
    }
    _totalBytes = total > INT_MAX ? INT_MAX : static_cast<int>(total);
    if (_totalBytes > 0) {
        _finishCheck(CHECK_NEEDS_UPDATE, _totalBytes);
    } else {
        _finishCheck(CHECK_UP_TO_DATE, 0);
    }
}

// --- the update

void VxResource::startUpdate(engine::Object* target, engine::SelCallFuncND progressSelector,
                             engine::SelCallFuncO finishSelector)
{
    if (_updateTarget || !_updateEnded) {
        engine::log("resource update already under way");
        return;
    }
    if (_pendingFiles.empty()) return;
    engine::assignRetained(_updateTarget, target);
    _progressSelector = progressSelector;
    _finishSelector = finishSelector;
    _doneBytes = _lastDownloaded = _lastExpected = _finishedFiles = 0;
    _updateEnded = false;
    engine::releaseAndClear(_run);
    _run = new Run();
    for (std::size_t i = 0; i < _pendingFiles.size(); ++i) {
        std::string url = _baseAddress + encodeFileName(_pendingFiles[i]);
        VxNetwork::shared()->http(url.c_str(), nullptr, _run, VX_NETWORK_CALLBACK(Run::onFile),
                                  reinterpret_cast<void*>(static_cast<std::uintptr_t>(i)), true, false, 60, _run,
                                  KW_CALLFUNCO_SELECTOR(Run::onProgress), nullptr, VX_NETWORK_FILE_LIMIT);
    }
}

void VxResource::_onProgress(Run* run, VxNetworkProgress* report)
{
    std::unique_ptr<VxNetworkProgress> owned(report);
    if (run != _run || _updateEnded) return;
    if (report->total == _lastExpected) {
        // The same file as the last report (two files of equal size in a row count as one).
        _doneBytes = _doneBytes - _lastDownloaded + report->downloaded;
    } else {
        _doneBytes += report->downloaded;
        _lastExpected = report->total;
    }
    _lastDownloaded = report->downloaded;
    if (_updateTarget && _progressSelector) {
        engine::callSelector(_updateTarget, _progressSelector, reinterpret_cast<engine::Node*>(static_cast<std::intptr_t>(_doneBytes)),
                                            reinterpret_cast<void*>(static_cast<std::intptr_t>(_totalBytes)));
    }
}

void VxResource::_onFile(Run* run, std::size_t index, VxNetworkStatus status, const char* body, unsigned long length)
{
    // Answers after the end of their update (a request already under way when a download
    // failed) change nothing.
    if (run != _run || _updateEnded || index >= _pendingFiles.size()) return;
    const std::string& name = _pendingFiles[index];
    if (status != VX_NETWORK_SUCCESS) {
        engine::log("file [%s] could not be downloaded (status %d)", name.c_str(), status);
        _endUpdate(UPDATE_FAILED);
        return;
    }
    std::string path = getCacheFilePath(name);
    engine::log("this is file=%s", path.c_str());
    // The listed size serves the progress only: a file that arrived whole is written whatever
    // its length (a transfer cut short has already failed as a transport failure).
    const VxData* remote = _remoteList ? _remoteList->objectForKey(name) : nullptr;
    if (listedSize(remote) < 0) {
        _endUpdate(UPDATE_FAILED);
        return;
    }
    if (static_cast<long long>(listedSize(remote)) != static_cast<long long>(length)) {
        engine::log("file [%s] arrived with %lu bytes, listed with %d", printable(name).c_str(), length,
                    listedSize(remote));
    }
    std::string directory = VxGetDirectoryFromPath(path);
    if (!gIsExistsDir(directory)) VxPathCreate(directory);
    if (!VxFileWriteReplacing(path, body, length)) {
        _endUpdate(UPDATE_FAILED);
        return;
    }
    VxArray* entry = new VxArray();
    for (std::size_t i = 0; i < 2; ++i) {
        VxData* copy = new VxData();
        *copy = *remote->objectAtIndex(i);
        entry->addObject(copy);
        copy->release();
    }
    _cacheList->setObject(entry, name);
    entry->release();
    if (++_finishedFiles >= _pendingCount) {
        (*_cacheList)["version"] = VxData(_remoteVersion);
        _cachedVersion = _remoteVersion;
        _endUpdate(UPDATE_DONE);
    }
}

void VxResource::_endUpdate(int code)
{
    _updateEnded = true;
    VxAsync::shared()->RunInMainLoopOnce(this, KW_CALLFUNCO_SELECTOR(VxResource::_saveStep), nullptr);
    VxAsync::shared()->RunInMainLoopOnce(this, KW_CALLFUNCO_SELECTOR(VxResource::_finishStep),
                                         reinterpret_cast<void*>(static_cast<std::intptr_t>(code)));
}

void VxResource::_saveStep(engine::Object*)
{
    // Downloads not yet started are dropped and never answered.
    VxNetwork::shared()->clear();
    _doneBytes = 0;
    const char* text = vx_json_dump(_cacheList);
    if (!VxFileWriteReplacing(getCacheFilePath(CACHE_LIST_FILE), text, std::char_traits<char>::length(text))) {
        engine::log("resource cache list could not be saved");
    }
}

void VxResource::_finishStep(engine::Object* code)
{
    engine::Object* target = _updateTarget;
    engine::SelCallFuncO selector = _finishSelector;
    _updateTarget = nullptr;
    _finishSelector = nullptr;
    _progressSelector = nullptr;
    engine::callSelector(target, selector, code);
    if (target) target->release();
}
