// The shared store of textures by file. addImage finds the file through the search paths
// (an updated copy before the packaged one), reads it once and keeps it until it is removed;
// removeUnusedTextures drops every texture that nothing but the cache holds (sprites, frames
// and animations hold theirs). A file that cannot be found, or is neither a PNG nor a PVR, is
// logged once and answered with an empty texture of size zero, not kept, unless a host without
// the game's art makes a picture for it (setMissingImageMaker).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* shared();

    // The texture of the file; an empty stand-in (autoreleased) when the file is missing.
    Texture2D* addImage(const std::string& file);
    // The cached texture of the file, or null.
    Texture2D* textureForKey(const std::string& file) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& file);
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t count() const { return _textures.size(); }
    // Logs one line per cached texture (file, pixel size, references) and a total.
    void dumpCachedTextureInfo() const;

    // A host without the game's art can give a missing file a picture: what the maker returns
    // for the file's name is cached under its path like a read file (so a texture dropped as
    // unused is made again when next asked for); a maker that returns null leaves the empty
    // stand-in. An empty function takes the maker away.
    using MissingImageMaker = std::function<Texture2D*(const std::string& file)>;
    void setMissingImageMaker(MissingImageMaker maker) { _missingImageMaker = std::move(maker); }
    const MissingImageMaker& missingImageMaker() const { return _missingImageMaker; }

private:
    TextureCache() = default;
    // The missing file's picture from the maker (cached), else the empty stand-in.
    Texture2D* _missing(const std::string& file, const std::string& path);

    std::map<std::string, Texture2D*> _textures; // by full path, retained
    MissingImageMaker _missingImageMaker;
};

} // namespace engine
