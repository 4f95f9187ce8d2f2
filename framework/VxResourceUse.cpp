/*
 * Keeps one count per sheet name so that several holders can share its frames: going from none to
 * one loads them, and coming back to zero removes them. Each useResource needs one unuseResource
 * with the same string, because that string is the map key.
 */
#include "VxResourceUse.h"

#include "FileUtils.h"
#include "Log.h"
#include "SpriteFrameCache.h"

VxResourceUse* VxResourceUse::shared()
{
    static VxResourceUse instance;
    return &instance;
}

std::string VxResourceUse::_cachePath(const std::string& plist)
{
    // The writable path always ends with "/".
    return engine::FileUtils::shared()->getWritablePath() + plist;
}

int VxResourceUse::useCount(const std::string& plist) const
{
    auto it = _uses.find(plist);
    return it == _uses.end() ? 0 : it->second;
}

void VxResourceUse::useResource(const char* plist)
{
    if (!plist) return;
    auto it = _uses.find(plist);
    if (it != _uses.end()) {
        ++it->second;
        engine::log("retain plist: %s", plist);
        return;
    }
    _uses[plist] = 1;
    // An updated copy in the writable directory takes the place of the packaged sheet.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::shared();
    std::string copy = _cachePath(plist);
    if (engine::FileUtils::shared()->isFileExist(copy)) frames->addSpriteFramesWithFile(copy);
    // Asks the cache rather than relying on the file test, so a copy that exists but did not load
    // still gives way to the packaged sheet.
    if (!frames->isSheetLoaded(copy)) frames->addSpriteFramesWithFile(plist);
    engine::log("add plist: %s", plist);
}

void VxResourceUse::unuseResource(const char* plist)
{
    if (!plist) return;
    auto it = _uses.find(plist);
    if (it == _uses.end()) return;
    if (--it->second > 0) return;
    _uses.erase(it);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::shared();
    std::string copy = _cachePath(plist);
    // Removal must name the path the frames were loaded from, so the choice made in useResource is
    // read back from the cache.
    frames->removeSpriteFramesFromFile(frames->isSheetLoaded(copy) ? copy : std::string(plist));
    engine::log("remove plist : %s", plist);
}
