// The lord's avatar as the engine shows it: sprites of its frames and its cached animations.
#include <cstdio>

#include "Animation.h"
#include "Sprite.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"

engine::Sprite* KwStaticInfo::getAvatarSpriteByAvatarID(unsigned avatarID)
{
    return engine::Sprite::createWithSpriteFrameName(getAvatarImgNameByAvatarID(avatarID));
}

engine::Sprite* KwStaticInfo::getIntoAvatarSpriteByAvatarID(unsigned avatarID)
{
    return engine::Sprite::createWithSpriteFrameName(getIntoAvatarImgNameByAvatarID(avatarID));
}

engine::Sprite* KwPlayer::getAvatarSprite() const
{
    return KwStaticInfo::getAvatarSpriteByAvatarID(avatar);
}

engine::Sprite* KwPlayer::getIntoAvatarSprite() const
{
    return KwStaticInfo::getIntoAvatarSpriteByAvatarID(avatar);
}

engine::Sprite* KwPlayer::getBigAvatarSprite() const
{
    const char* name = KwStaticInfo::shared()->getBigAvatarImgNameByAvatarID(avatar);
    // An avatar the figure table lacks shows as an empty sprite, like any missing frame.
    return engine::Sprite::createWithSpriteFrameName(name ? name : "");
}

engine::Animation* KwPlayer::getAvatarAnimation(unsigned kind) const
{
    static const char* const words[] = {"idle", "cry", "into", "levelup", "lose"};
    if (kind >= sizeof words / sizeof words[0]) return engine::AnimationCache::shared()->animationByName("");
    const std::map<unsigned, std::string>& figures = KwStaticInfo::shared()->avatarFigures();
    auto figure = figures.find(avatar > 3 ? 1u : avatar);
    if (figure == figures.end()) return nullptr;
    char name[128];
    std::snprintf(name, sizeof name, "%s_%s", figure->second.c_str(), words[kind]);
    return engine::AnimationCache::shared()->animationByName(name);
}
