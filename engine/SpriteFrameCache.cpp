/*
 * Turns property-list sheets into sprite frames and hands them out by name. _addSheet reads the
 * entry layouts, converts them to points and stores each frame through addSpriteFrame, while
 * _sheets records which names came from which file and _aliases maps second names to first ones. A
 * lookup tries the frames, then the aliases, then the maker callback, and ends with an empty
 * frame. The remove methods use the sheet records to find what to drop and to let a sheet be
 * loaded again.
 */
#include "SpriteFrameCache.h"

#include <cmath>

#include "AssetLog.h"
#include "Director.h"
#include "FileUtils.h"
#include "PropertyList.h"
#include "RetainedMap.h"
#include "Texture2D.h"
#include "TextureCache.h"

namespace engine {

namespace {

Rect rectOf(const PlistValue& v)
{
    std::vector<float> n = parseBracedNumbers(v.asString());
    // Padding with zeros keeps the indexing below in range for short or malformed text: if only 2
    // and 4 are read, the result is Rect(2, 4, 0, 0).
    n.resize(4, 0.0f);
    return Rect(n[0], n[1], n[2], n[3]);
}

Point pointOf(const PlistValue& v)
{
    std::vector<float> n = parseBracedNumbers(v.asString());
    n.resize(2, 0.0f);
    return Point(n[0], n[1]);
}

Size sizeOf(const PlistValue& v)
{
    Point p = pointOf(v);
    return Size(p.x, p.y);
}

std::string directoryOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    // The slash is kept so that a file name can be appended directly: "ui/icons.plist" gives
    // "ui/", and a bare name gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path)
{
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory: "v1.2/icons" becomes "v1.2/icons.png",
    // while "ui/icons.plist" becomes "ui/icons.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

} // namespace

SpriteFrameCache* SpriteFrameCache::shared()
{
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return _addSheet(plist, nullptr, ""); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    return _addSheet(plist, nullptr, textureFile);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    return _addSheet(plist, texture, "");
}

bool SpriteFrameCache::_addSheet(const std::string& plist, Texture2D* texture, const std::string& textureFile)
{
    std::string path = FileUtils::shared()->fullPathForFilename(plist);
    // Sheets are known by full path. A second call for a loaded sheet succeeds without reading it,
    // and a texture passed with that call is not used.
    if (_sheets.count(path)) return true;
    std::string data;
    if (plist.empty() || !FileUtils::shared()->getFileData(path, data)) {
        logMissingAsset("sheet", plist);
        return false;
    }
    PropertyList document;
    PlistValue frames = document.parse(data) ? document.root()["frames"] : PlistValue();
    if (!frames.isDict()) {
        logAssetOnce("unreadable sheet: " + plist);
        return false;
    }
    PlistValue metadata = document.root()["metadata"];
    int format = metadata["format"].asInt(0);

    // The caller's texture comes first, then the caller's file name, then the name in the
    // metadata, taken relative to the sheet's directory, and last the sheet's own name with .png.
    if (!texture) {
        std::string file = textureFile;
        if (file.empty()) {
            std::string named = metadata["textureFileName"].asString(metadata["realTextureFileName"].asString());
            file = named.empty() ? withPngExtension(plist) : directoryOf(plist) + named;
        }
        texture = TextureCache::shared()->addImage(file);
    }

    float factor = Director::shared()->getContentScaleFactor();
    // The sheet is in pixels and frames are in points: with a factor of 2, a width of 100 becomes
    // 50. A factor of zero or less would break the division.
    if (factor <= 0) factor = 1;
    // Creating this entry marks the sheet as loaded, so it waits until the file has been parsed; a
    // failed load can be tried again.
    std::vector<std::string>& names = _sheets[path];
    for (const auto& entry : frames.entries()) {
        const PlistValue& f = entry.second;
        Rect rect;
        bool rotated = false;
        Point offset;
        Size source;
        if (format == 0) {
            rect = Rect(f["x"].asNumber(), f["y"].asNumber(), f["width"].asNumber(), f["height"].asNumber());
            offset = Point(f["offsetX"].asNumber(), f["offsetY"].asNumber());
            source = Size(std::fabs(f["originalWidth"].asNumber()), std::fabs(f["originalHeight"].asNumber()));
        } else if (format == 3) {
            Size size = sizeOf(f["spriteSize"]);
            Rect textureRect = rectOf(f["textureRect"]);
            // The size comes from spriteSize; only the origin of textureRect is used.
            rect = Rect(textureRect.origin, size);
            rotated = f["textureRotated"].asBool();
            offset = pointOf(f["spriteOffset"]);
            source = sizeOf(f["spriteSourceSize"]);
            // An alias points to the entry's name, not to the frame object, so it follows whatever
            // frame is stored under that name.
            for (const PlistValue& alias : f["aliases"].items()) _aliases[alias.asString()] = entry.first;
        } else {
            rect = rectOf(f["frame"]);
            // Only format 2 takes the rotation flag here; other formats that reach this branch
            // count as unrotated.
            rotated = format == 2 && f["rotated"].asBool();
            offset = pointOf(f["offset"]);
            source = sizeOf(f["sourceSize"]);
        }
        // If either side is missing, the picture counts as untrimmed; a frame with a zero side
        // would report itself empty.
        if (source.width <= 0 || source.height <= 0) source = rect.size;
        SpriteFrame* frame = SpriteFrame::createWithTexture(
            texture, Rect(rect.origin.x / factor, rect.origin.y / factor, rect.size.width / factor, rect.size.height / factor),
            rotated, offset * (1 / factor), source * (1 / factor));
        addSpriteFrame(frame, entry.first);
        names.push_back(entry.first);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) return;
    // The name is written into the frame itself, so a frame added under two names reports the
    // later one.
    frame->setName(name);
    putRetained(_frames, name, frame);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name)
{
    auto found = _frames.find(name);
    if (found == _frames.end()) {
        auto alias = _aliases.find(name);
        if (alias != _aliases.end()) found = _frames.find(alias->second);
    }
    if (found != _frames.end()) return found->second;
    // A name that the maker is expected to supply is not logged as missing.
    if (!_makesAsArt(name)) logMissingAsset("sprite frame", name);
    if (_missingFrameMaker) {
        if (SpriteFrame* made = _missingFrameMaker(name)) {
            // Storing the made frame means the next lookup finds it without calling the maker.
            addSpriteFrame(made, name);
            return made;
        }
    }
    // The empty frame is not cached, so a sheet loaded later can still supply the real one.
    return SpriteFrame::createEmpty(name);
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const
{
    if (_frames.count(name)) return true;
    auto alias = _aliases.find(name);
    // This can be true for a frame that does not exist yet and is made on its first lookup.
    return (alias != _aliases.end() && _frames.count(alias->second)) || _makesAsArt(name);
}

SpriteFrame* SpriteFrameCache::cachedFrame(const std::string& name) const
{
    // Aliases and the maker are left out here, so asking has no side effects and an absent name
    // gives null.
    auto found = _frames.find(name);
    return found == _frames.end() ? nullptr : found->second;
}

bool SpriteFrameCache::_makesAsArt(const std::string& name) const
{
    // Both callbacks are needed: a lister without a maker would promise frames that nobody makes.
    return _missingFrameMaker && _madeFrameLister && _madeFrameLister(name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { eraseRetained(_frames, name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto sheet = _sheets.find(FileUtils::shared()->fullPathForFilename(plist));
    if (sheet == _sheets.end()) return;
    for (const std::string& name : sheet->second) removeSpriteFrameByName(name);
    // The frames must be gone before this sweep, which drops each alias whose target is no longer
    // cached.
    for (auto it = _aliases.begin(); it != _aliases.end();) {
        if (!_frames.count(it->second)) it = _aliases.erase(it);
        else ++it;
    }
    _sheets.erase(sheet);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    eraseUnusedRetained(_frames);
    // A sheet whose frames are all gone counts as given back.
    for (auto sheet = _sheets.begin(); sheet != _sheets.end();) {
        bool any = false;
        // One cached frame keeps the sheet recorded as loaded; a sheet without any names is
        // dropped as well.
        for (const std::string& name : sheet->second) any = any || _frames.count(name);
        if (!any) sheet = _sheets.erase(sheet);
        else ++sheet;
    }
}

void SpriteFrameCache::removeSpriteFrames()
{
    clearRetained(_frames);
    _aliases.clear();
    // Without this, _addSheet would take the sheets for loaded and return before restoring their
    // frames.
    _sheets.clear();
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const
{
    return _sheets.count(FileUtils::shared()->fullPathForFilename(plist)) > 0;
}

} // namespace engine
