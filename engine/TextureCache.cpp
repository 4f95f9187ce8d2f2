/*
 * Keeps textures in a map by full path, so two names that the search resolves to one file share
 * one texture. Each entry owns one reference: addImage stores the one it got from new, _missing
 * adds its own, and removeTexture gives it back. A caller that keeps a returned pointer beyond a
 * removal must retain it.
 */
#include "TextureCache.h"

#include <vector>

#include "AssetLog.h"
#include "FileUtils.h"
#include "Log.h"
#include "RetainedMap.h"

namespace engine {

TextureCache* TextureCache::shared()
{
    static TextureCache cache;
    return &cache;
}

Texture2D* TextureCache::addImage(const std::string& file)
{
    std::string path = FileUtils::shared()->fullPathForFilename(file);
    auto found = _textures.find(path);
    if (found != _textures.end()) return found->second;
    std::string data;
    if (file.empty() || !FileUtils::shared()->getFileData(path, data)) {
        logMissingAsset("image", file);
        return _missing(file, path);
    }
    Texture2D* texture = new Texture2D();
    if (!texture->initWithData(file, data)) {
        // The texture has not reached the map, so the reference of new is dropped here; a later
        // call reads the file again.
        texture->release();
        logAssetOnce("unreadable image: " + file);
        return Texture2D::createEmpty(file);
    }
    _textures[path] = texture; // the reference of new
    return texture;
}

Texture2D* TextureCache::_missing(const std::string& file, const std::string& path)
{
    Texture2D* made = _missingImageMaker && !file.empty() ? _missingImageMaker(file) : nullptr;
    if (!made || made->isEmpty()) return Texture2D::createEmpty(file);
    // The cache adds a reference of its own, so the maker may return an autoreleased texture.
    made->retain();
    _textures[path] = made;
    return made;
}

Texture2D* TextureCache::textureForKey(const std::string& file) const
{
    auto found = _textures.find(FileUtils::shared()->fullPathForFilename(file));
    return found == _textures.end() ? nullptr : found->second;
}

void TextureCache::removeTexture(Texture2D* texture)
{
    // Entries are keyed by path, so finding one by pointer takes a walk. It stops right after the
    // erase, which invalidates the iterator.
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& file)
{
    eraseRetained(_textures, FileUtils::shared()->fullPathForFilename(file));
}

void TextureCache::removeUnusedTextures() { eraseUnusedRetained(_textures); }

void TextureCache::removeAllTextures() { clearRetained(_textures); }

void TextureCache::dumpCachedTextureInfo() const
{
    unsigned long bytes = 0;
    for (const auto& entry : _textures) {
        const Texture2D* t = entry.second;
        // Counts four bytes for each pixel: 256 x 128 gives 131072 bytes, logged as 128 KB.
        unsigned long size = static_cast<unsigned long>(t->getPixelsWide()) * t->getPixelsHigh() * 4;
        bytes += size;
        log("\"%s\" rc=%u %u x %u => %lu KB", t->getName().c_str(), t->retainCount(), t->getPixelsWide(),
            t->getPixelsHigh(), size / 1024);
    }
    log("TextureCache: %zu textures, %lu KB", _textures.size(), bytes / 1024);
}

} // namespace engine
