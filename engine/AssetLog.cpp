/*
 * Remembers each reported line in one set, so a repeat is not logged again until resetAssetState
 * clears the set. The kind is part of the line: one name missing as two kinds is logged twice.
 */
#include "AssetLog.h"

#include <set>

#include "Animation.h"
#include "AudioEngine.h"
#include "ClipState.h"
#include "LabelBMFont.h"
#include "Log.h"
#include "SpriteFrameCache.h"
#include "TextureCache.h"

namespace engine {

namespace {
std::set<std::string>& reported()
{
    static std::set<std::string> lines;
    return lines;
}
} // namespace

bool logAssetOnce(const std::string& line)
{
    // The insert both tests for the line and records it.
    if (!reported().insert(line).second) return false;
    log("%s", line.c_str());
    return true;
}

bool logMissingAsset(const char* kind, const std::string& name)
{
    return logAssetOnce(std::string("missing ") + kind + ": " + name);
}

void resetAssetState()
{
    reported().clear();
    AnimationCache::shared()->removeAllAnimations();
    SpriteFrameCache::shared()->removeSpriteFrames();
    BMFontConfiguration::purgeCache();
    TextureCache::shared()->removeAllTextures();
    ClipState::shared()->reset();
    AudioEngine::shared()->reset();
}

} // namespace engine
