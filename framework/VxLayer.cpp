/*
 * Borrows and returns resources around a layer's life and feeds its public touch settings to the
 * engine's dispatcher. Sheets taken through use are listed in _usedSheets, and the destructor
 * walks that list to give them back.
 */
#include "VxLayer.h"

#include "Director.h"
#include "TextureCache.h"
#include "VxResourceUse.h"

using engine::Point;
using engine::Rect;
using engine::Touch;

VxLayer::VxLayer() = default;

VxLayer::~VxLayer()
{
    // The held object and the sheets are let go before the texture purge, so that textures nothing
    // else uses by then can go in the same pass.
    engine::releaseAndClear(_heldObject);
    for (const std::string& sheet : _usedSheets) VxResourceUse::shared()->unuseResource(sheet.c_str());
    _usedSheets.clear();
    engine::TextureCache::shared()->removeUnusedTextures();
}

bool VxLayer::touchBegan(Touch*, engine::Event*) { return false; }
void VxLayer::touchMoved(Touch*, engine::Event*) {}
void VxLayer::touchEnded(Touch*, engine::Event*) {}
void VxLayer::touchCancelled(Touch*, engine::Event*) {}

void VxLayer::registerWithTouchDispatcher()
{
    // Both settings are read at this moment, so subclasses and owners must set them earlier.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority, isSwallow);
}

void VxLayer::setTouchPriority(int priority) { touchPriority = priority; }

int VxLayer::getTouchPriority() const { return touchPriority; }

bool VxLayer::isTouchInside(Touch* touch) const
{
    if (!touch) return false;
    Point world = engine::Director::shared()->convertToGL(touch->getLocationInView());
    if (validTouchRect != Rect() && !validTouchRect.containsPoint(world)) return false;
    // With a content width of 100 drawn at scale 2, a touch 150 from the left edge becomes 75 here
    // and counts as inside.
    Point local = convertToNodeSpace(world);
    // The layer's own space is its size before the origin scale, which its transform applies.
    return Rect(Point(), _contentSize).containsPoint(local);
}

void VxLayer::claimTouch(Touch* touch)
{
    if (touch) engine::Director::shared()->getTouchDispatcher()->claimTouch(this, touch);
}

void VxLayer::unclaimTouch(Touch* touch)
{
    if (touch) engine::Director::shared()->getTouchDispatcher()->unclaimTouch(this, touch);
}

void VxLayer::use(const char* sheet)
{
    if (!sheet) return;
    // Repeats are kept: a sheet used twice is listed twice and given back twice.
    _usedSheets.push_back(sheet);
    VxResourceUse::shared()->useResource(sheet);
}

void VxLayer::useForever(const char* sheet)
{
    // Left out of _usedSheets, so the destructor does not give it back.
    if (sheet) VxResourceUse::shared()->useResource(sheet);
}

void VxLayer::holdObject(engine::Object* object) { engine::assignRetained(_heldObject, object); }

void VxLayer::doNothing(engine::Object*) {}
