// The resource updater: keeps the game's assets current without a new application package.
// At start-up it compares the resource version on the resource host with the version of the
// last complete update stored on the device, works out from the host's file list which files
// changed, and downloads those into the writable directory. That directory is searched before
// the packaged resources, so an updated copy of any asset takes the place of the packaged one.
//
// Files involved, all relative to the base address on the host or to the cache directory:
// "resource.ver" (the version as decimal text), "resource.lst" (file name to [hash, size]),
// "resource_internal.lst" (packaged: file name to the packaged file's hash) and
// "resource_cache.lst" (in the cache directory: [hash, size] of every file downloaded so far,
// plus "version" of the last complete update).
//
// Every download is written to a temporary file and renamed into place, and the cache list is
// rewritten the same way, so an interrupted update leaves a consistent list behind and the next
// run fetches only what is still missing. The listed size measures the progress only: a file
// that arrived whole is kept whatever its length. File names from
// the host's list that could leave the cache directory are refused. The callbacks run on the
// main thread; each started check and each started update reaches its caller exactly once.
#pragma once

#include <string>
#include <vector>

#include "Object.h"
#include "Selectors.h"
#include "VxData.h"
#include "VxNetwork.h"
#include "VxResourceUse.h"

class VxResource : public engine::Object {
public:
    // What a check reports in the first place of its selector.
    enum {
        CHECK_FAILED = -2,    // the version or the list could not be fetched
        CHECK_UP_TO_DATE = 0, // nothing to download
        CHECK_NEEDS_UPDATE = 1, // the second place holds the bytes to download
    };
    // What the finish selector of an update receives.
    enum {
        UPDATE_FAILED = -2,
        UPDATE_DONE = 2,
    };

    static VxResource* shared()
    {
        if (!_shared) {
            _shared = new VxResource();
            _shared->init();
        }
        return _shared;
    }

    ~VxResource() override;

    // Takes the engine's writable directory as cache directory, puts it first in the file
    // search order and loads the packaged and the cached list. May run again (a test, a new
    // writable directory): everything is read afresh.
    virtual bool init();

    // The resource host's address that file names are appended to ("http://host/static/").
    void setBaseAddress(const char* address) { _baseAddress = address ? address : ""; }
    const std::string& getBaseAddress() const { return _baseAddress; }

    // Starts a check. The selector gets two integers in its two places: (1, total bytes) when
    // files must be downloaded, (0, 0) when nothing is to be downloaded, (-2, 0) when the version
    // or the list cannot be fetched (or no base address is set, or an update is still under
    // way). The target is retained until then.
    void checkUpdate(engine::Object* target, engine::SelCallFuncND checkSelector);
    // Downloads the files the last check found. The progress selector gets (done bytes, total
    // bytes); the finish selector gets 2 when every file was written, -2 when the update failed.
    // With nothing pending neither is called.
    void startUpdate(engine::Object* target, engine::SelCallFuncND progressSelector,
                     engine::SelCallFuncO finishSelector);

    // Sprite-sheet uses, counted by VxResourceUse (the first use loads the sheet, the updated
    // copy in the cache directory when there is one; the last use unloads it).
    void useResource(const char* plist) { VxResourceUse::shared()->useResource(plist); }
    void unuseResource(const char* plist) { VxResourceUse::shared()->unuseResource(plist); }

    // The cache directory joined with the name.
    std::string getCacheFilePath(const std::string& name) const;
    const std::string& getCacheDirectory() const { return _cacheDirectory; }

    // A name from the host's list that may be written below the cache directory: not empty, not
    // absolute, no ".." segment, no backslash, no control byte.
    static bool isSafeFileName(const std::string& name);
    // The name with every byte outside the unreserved URL characters and "/" percent-encoded.
    static std::string encodeFileName(const std::string& name);

    // State of the latest check and update.
    const std::vector<std::string>& getPendingFiles() const { return _pendingFiles; }
    int getCachedVersion() const { return _cachedVersion; }
    int getRemoteVersion() const { return _remoteVersion; }
    int getTotalBytes() const { return _totalBytes; }
    const VxData* getCacheList() const { return _cacheList; }

    // The download answers of one update run; public only for the network's callbacks.
    class Run;
    void _onFile(Run* run, std::size_t index, VxNetworkStatus status, const char* body, unsigned long length);
    void _onProgress(Run* run, VxNetworkProgress* report);

protected:
    VxResource() = default;

    void _onVersion(VxNetworkStatus status, const char* body, unsigned long length, void* check);
    void _onList(VxNetworkStatus status, const char* body, unsigned long length, void* check);
    // Reports the check's result to its target (once) and lets the target go.
    void _finishCheck(int result, int totalBytes);
    void _checkFailedLater(engine::Object* check);
    // Ends the update: the save step, then the finish call, each on a frame of its own.
    void _endUpdate(int code);
    void _saveStep(engine::Object* unused);
    void _finishStep(engine::Object* code);
    void _request(const std::string& name, unsigned int timeout, VxNetworkCallback callback);

private:
    static VxResource* _shared;

    VxData* _internalList = nullptr;
    VxData* _cacheList = nullptr;
    VxData* _remoteList = nullptr;
    std::string _cacheDirectory;
    int _doneBytes = 0;
    int _totalBytes = 0;
    int _lastDownloaded = 0;
    int _lastExpected = 0;
    int _cachedVersion = 0;
    int _remoteVersion = 0;
    int _finishedFiles = 0;
    int _pendingCount = 0;
    engine::Object* _updateTarget = nullptr; // retained while an update runs
    engine::SelCallFuncND _progressSelector = nullptr;
    engine::SelCallFuncO _finishSelector = nullptr;
    engine::Object* _checkTarget = nullptr; // retained while a check runs
    engine::SelCallFuncND _checkSelector = nullptr;
    std::vector<std::string> _pendingFiles;
    std::string _baseAddress;

    // Answers of an earlier check or update that arrive late are recognised and ignored.
    long _checkNumber = 0;
    Run* _run = nullptr;      // the current update run, retained
    bool _updateEnded = true; // the save step and the finish call of the current run are queued
};
