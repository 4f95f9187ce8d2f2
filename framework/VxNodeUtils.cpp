#include "VxNodeUtils.h"

#include <algorithm>
#include <cmath>

#include "Animation.h"
#include "Node.h"
#include "SpriteFrameCache.h"
#include "VxText.h"

float VxPointDistance(const engine::Point& a, const engine::Point& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

engine::Point VxAnchorOfKind(int kind)
{
    if (kind < 1 || kind > 9) return engine::Point(0.5f, 0.5f);
    int column = (kind - 1) % 3;
    int row = (kind - 1) / 3;
    return engine::Point(column * 0.5f, row * 0.5f);
}

bool VxAddChild(engine::Node* parent, engine::Node* child, float x, float y, int kind, int z, int tag)
{
    if (!parent || !child) return false;
    child->setAnchorPoint(VxAnchorOfKind(kind));
    parent->addChild(child, z, tag);
    child->setPosition(x, y);
    return true;
}

void VxSliceRects(std::vector<engine::Rect>& rects, std::vector<engine::Rect>& out)
{
    std::sort(rects.begin(), rects.end(), RectComparor());
    out = rects;
}

void VxMakeCachedAnimation(const char* format, int first, int last, float delay, const char* name)
{
    if (!format || !name) return;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::shared();
    std::vector<engine::SpriteFrame*> frames;
    for (int i = first; i <= last; ++i) frames.push_back(cache->spriteFrameByName(VxFormat(format, i)));
    engine::AnimationCache::shared()->addAnimation(engine::Animation::createWithSpriteFrames(frames, delay), name);
}
