// The shared store of sprite frames by name, filled from sprite sheets: a ".plist" in the
// property-list form of the common sheet packers (formats 0 to 3: frame rectangles, offsets,
// untrimmed sizes, rotated frames, aliases) beside its picture. A sheet is named by full path
// or by a name found through the search paths; its picture is the one its metadata names,
// next to the sheet, else the sheet's name with ".png". Removing a sheet removes the frames
// it brought; a frame still held elsewhere (by an animation or a sprite) lives on with its
// texture. An unknown frame name is logged once and answered with an empty frame.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SpriteFrame.h"

namespace engine {

class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* shared();

    // Adds the frames of a sheet (once; a loaded sheet is not read again). False when the
    // sheet is missing or unreadable (logged once).
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same, with the picture given instead of the one the sheet names.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Caches a frame under a name (replacing one of the same name).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame of the name (an alias works too); an empty stand-in when it is unknown, or
    // what the missing-frame maker makes for it (cached under the name).
    SpriteFrame* spriteFrameByName(const std::string& name);
    // A host without the game's art can give unknown frames a picture and a size; a maker that
    // returns null leaves the empty stand-in. An empty function takes the maker away.
    using MissingFrameMaker = std::function<SpriteFrame*(const std::string& name)>;
    void setMissingFrameMaker(MissingFrameMaker maker) { _missingFrameMaker = std::move(maker); }
    const MissingFrameMaker& missingFrameMaker() const { return _missingFrameMaker; }
    // The names the maker makes as art of their own (a host's listed stand-ins, drawn when
    // first asked for): they count as held before they are made, and are not logged as
    // missing. An empty function: none.
    using MadeFrameLister = std::function<bool(const std::string& name)>;
    void setMadeFrameLister(MadeFrameLister lister) { _madeFrameLister = std::move(lister); }
    bool hasSpriteFrame(const std::string& name) const;
    // The frame cached under the name (no alias), or null; nothing is made.
    SpriteFrame* cachedFrame(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames the sheet brought and forgets that it was loaded.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes the frames nothing else holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    bool isSheetLoaded(const std::string& plist) const;
    std::size_t frameCount() const { return _frames.size(); }

private:
    SpriteFrameCache() = default;
    bool _addSheet(const std::string& plist, Texture2D* texture, const std::string& textureFile);

    std::map<std::string, SpriteFrame*> _frames; // retained
    std::map<std::string, std::string> _aliases;  // alias -> frame name
    std::map<std::string, std::vector<std::string>> _sheets; // full path -> frame names
    // True for a name the missing-frame maker makes as art of its own.
    bool _makesAsArt(const std::string& name) const;

    MissingFrameMaker _missingFrameMaker;
    MadeFrameLister _madeFrameLister;
};

} // namespace engine
