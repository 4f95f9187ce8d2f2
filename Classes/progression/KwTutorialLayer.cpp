/*
 * Draws one tutorial step over the HUD and decides which touches get through while it is up. The
 * table record picks the kind: mask and advisor, bouncing hand or flying particle, all built at
 * init. A released tap, a touch near the target, a bus event or a timer can end the step, and each
 * of these hands over to KwTutorialManager::invokeNext, which takes the layer off. Bus observers
 * last from onEnter to onExit, and calls that may come late first check that this layer is still
 * the current one.
 */
#include "progression/KwTutorialLayer.h"

#include <algorithm>
#include <cmath>

#include "Engine.h"
#include "VxClippingNode.h"
#include "VxNodeUtils.h"
#include "data/KwMessageManager.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIManager.h"

namespace {

void registerNextMessages(KwTutorialLayer* layer)
{
    for (int id : KwTutorialManager::tutorialEventIds())
        KwMessageManager::shared()->registerObserver(id, layer, KW_MESSAGE_SELECTOR(KwTutorialLayer::_invokeNext));
}

// Walks the same unchanging list as registerNextMessages, so no registration is left pointing at a
// dead layer.
void unregisterNextMessages(KwTutorialLayer* layer)
{
    for (int id : KwTutorialManager::tutorialEventIds())
        KwMessageManager::shared()->unregisterObserver(id, layer, KW_MESSAGE_SELECTOR(KwTutorialLayer::_invokeNext));
}

float rightX(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 480); }

} // namespace

KwTutorialLayer* KwTutorialLayer::tutorialLayerWithTutorialItem(const KwTutorialItem* item)
{
    KwTutorialLayer* layer = new KwTutorialLayer();
    if (!layer->initWithTutorialItem(item)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

KwTutorialLayer::~KwTutorialLayer()
{
    if (_observing) unregisterNextMessages(this);
}

bool KwTutorialLayer::initWithTutorialItem(const KwTutorialItem* item)
{
    if (!item || !VxLayer::init()) return false;
    // Above every other reserved handler: the layer is drawn over the HUD's blockers and the
    // gift-pack dialog, so it is asked first.
    setTouchPriority(KwUIManager::getReservedTouchPriorityHigh(0));
    setContentSize(engine::Director::shared()->getWinSize());
    setTouchEnabled(true);
    _tutorialItem = item;
    _isGotoNext = false;
    setTag(static_cast<int>(item->id));
    use("TP/YD.plist");
    use("TP/GM_AVATARS.plist");

    // The mask is added before the advisor, since children of equal z-order are drawn in the order
    // they were added and the bubble must lie over the dark pieces.
    if (item->tutorialType == 1 || item->tutorialType == 3) _buildMask();
    if (item->tutorialType == 1) _buildAdvisor();
    if (item->tutorialType == 2) _buildFinger();
    if (item->tutorialType == 3) _buildParticle();
    isSwallow = true;
    return true;
}

// Sweeps from left to right: a full-height strip up to each hole, the parts above and below it,
// and at last a strip to the right edge. In a 480 x 320 layer the hole at (100, 50), 80 wide and
// 40 high, gives (0, 0, 100, 320), (100, 90, 80, 230), (100, 0, 80, 50) and (180, 0, 300, 320).
// Without holes the one piece is the whole layer.
std::vector<engine::Rect> KwTutorialLayer::maskRects(const std::vector<engine::Rect>& holes, float width, float height)
{
    std::vector<engine::Rect> sorted = holes;
    std::vector<engine::Rect> ordered;
    VxSliceRects(sorted, ordered);
    std::vector<engine::Rect> pieces;
    // Rectangles that overlap sideways would give strips of negative width: those are empty.
    auto piece = [&pieces](float x, float y, float w, float h) {
        pieces.emplace_back(x, y, std::max(0.0f, w), std::max(0.0f, h));
    };
    float cursor = 0;
    for (const engine::Rect& hole : ordered) {
        const float x = hole.origin.x, y = hole.origin.y, w = hole.size.width, h = hole.size.height;
        piece(cursor, 0, x - cursor, height);
        // Dropping the fraction moves the next strip left, never right: a hole ending at 180.5
        // sets the cursor to 180, so the strip overlaps the hole by half a point and leaves no
        // gap.
        cursor = std::trunc(x + w);
        piece(x, y + h, w, height - y - h);
        piece(x, 0, w, y);
    }
    piece(cursor, 0, width - cursor, height);
    return pieces;
}

void KwTutorialLayer::_buildMask()
{
    const std::string picture = _tutorialItem->getMaskImgName();
    // A step without a mask picture gets no pieces, holes or not.
    if (picture.empty()) return;
    std::vector<engine::Rect> pieces;
    if (_tutorialItem->highlightRects.empty()) {
        pieces.emplace_back(0, 0, 480, 300);
    } else {
        const engine::Size size = getContentSize();
        pieces = maskRects(_tutorialItem->highlightRects, size.width, size.height);
    }
    for (const engine::Rect& rect : pieces) {
        // The texture rectangle has the size of the piece, not of the picture; REPEAT below makes
        // a piece larger than the picture show it tiled.
        engine::Sprite* sprite = engine::Sprite::create(picture, engine::Rect(0, 0, rect.size.width, rect.size.height));
        if (sprite->getTexture()) {
            engine::TexParams params;
            params.minFilter = engine::TextureFilter::LINEAR;
            params.magFilter = engine::TextureFilter::LINEAR;
            params.wrapS = engine::TextureWrap::REPEAT;
            params.wrapT = engine::TextureWrap::REPEAT;
            sprite->getTexture()->setTexParameters(params);
        }
        // maskRects gives lower-left corners, so the anchor must be there too, or each piece would
        // sit off by half its size.
        sprite->setAnchorPoint(engine::Point(0, 0));
        sprite->setPosition(rect.origin);
        addChild(sprite);
        _maskPieces.push_back(sprite);
    }
}

void KwTutorialLayer::_buildAdvisor()
{
    engine::Sprite* bubble = engine::Sprite::createWithSpriteFrameName("YD_bg.png");
    VxClippingNode* clip = VxClippingNode::clippingNodeWithSize(engine::Size(200, 280));
    const char* avatarName = _tutorialItem->getAvatarImgName();
    engine::Sprite* avatar =
        avatarName ? engine::Sprite::createWithSpriteFrameName(avatarName) : engine::Sprite::create();
    avatar->setScale(1.0f);
    avatar->setAnchorPoint(engine::Point(0, 1));
    avatar->setPosition(0, 280);
    clip->addChild(avatar);
    engine::LabelTTF* text = engine::LabelTTF::create(KwStaticInfo::shared()->getTextByID(_tutorialItem->text), "Arial",
                                                      14, engine::Size(250, 300), engine::TextAlignment::LEFT);
    text->setColor(engine::Color3B(255, 255, 255));
    text->setAnchorPoint(engine::Point(0, 1));
    engine::LabelTTF* name = engine::LabelTTF::create(_tutorialItem->getAvatarName(), "Arial", 14);
    name->setColor(engine::Color3B(255, 255, 0));
    name->setAnchorPoint(engine::Point(0, 0));
    if (_tutorialItem->avatarPosition == 3) {
        bubble->setPosition(210, 45);
        clip->setPosition(50, 60);
        text->setPosition(100, 65);
        name->setPosition(100, 70);
    } else if (_tutorialItem->avatarPosition == 4) {
        bubble->setPosition(rightX(250), 45);
        clip->setPosition(rightX(420), 60);
        text->setPosition(rightX(100), 65);
        name->setPosition(rightX(100), 70);
        bubble->setFlipX(true);
        avatar->setFlipX(true);
    }
    addChild(bubble);
    addChild(clip);
    addChild(text);
    addChild(name);
}

void KwTutorialLayer::_buildFinger()
{
    const engine::Point at = _tutorialItem->fingerPosition;
    // The point (0, 0) stands for no hand; touchBegan still measures touches against
    // touchPosition.
    if (at.x == 0 && at.y == 0) return;
    const char* frame = _tutorialItem->fingerDirection <= 2 ? "YD_yd01.png" : "YD_yd02.png";
    engine::Sprite* hand = engine::Sprite::createWithSpriteFrameName(frame);
    const engine::Size size = hand->getContentSize();
    // These starting values serve direction 2: the hand stands above the point and bounces 20 up.
    // Direction 1 mirrors it below the point, 3 puts the hand to the right and 4 to the left. The
    // anchor is the edge that faces the point, and the bounce leads away from it.
    engine::Point anchor(0.5f, 0), bounce(0, 20), caption(size.width * 0.5f, 50);
    switch (_tutorialItem->fingerDirection) {
    case 1:
        hand->setFlipY(true);
        anchor = engine::Point(0.5f, 1);
        bounce = engine::Point(0, -20);
        caption = engine::Point(size.width * 0.5f, 0);
        break;
    case 3:
        hand->setFlipX(true);
        anchor = engine::Point(0, 0.5f);
        bounce = engine::Point(20, 0);
        caption = engine::Point(75, size.height * 0.5f + 5);
        break;
    case 4:
        anchor = engine::Point(1, 0.5f);
        bounce = engine::Point(-20, 0);
        caption = engine::Point(55, size.height * 0.5f + 5);
        break;
    default: // 2, and the directions the table does not know
        break;
    }
    engine::LabelTTF* label = engine::LabelTTF::create(KwStaticInfo::shared()->getTextByID(_tutorialItem->text), "Arial", 14);
    label->setColor(engine::Color3B(0, 0, 0));
    label->setPosition(caption);
    hand->addChild(label);
    hand->setAnchorPoint(anchor);
    hand->setPosition(at);
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.5f, bounce), engine::MoveBy::create(0.5f, engine::Point(-bounce.x, -bounce.y)))));
    addChild(hand, 0, FINGER_TAG);
    hand->setScale(0.8f);
}

void KwTutorialLayer::_buildParticle()
{
    const engine::Point from = _tutorialItem->fingerPosition;
    const engine::Point to = _tutorialItem->touchPosition;
    // The speed is constant, so (0, 0) to (300, 400) is 500 points and takes about 1.67 seconds.
    // The same value times the flight and the call that ends the step, so the two stay together.
    const float duration = std::hypot(to.x - from.x, to.y - from.y) / PARTICLE_SPEED;
    engine::ParticleSystem* particle = engine::ParticleSystem::create("Particles/YD_par_notice_01.plist");
    particle->setPosition(from);
    particle->runAction(engine::Sequence::create(engine::MoveTo::create(duration, to), engine::RemoveSelf::create()));
    addChild(particle);
    scheduleOnce(KW_SCHEDULE_SELECTOR(KwTutorialLayer::_forceInvokeNext), duration);
}

void KwTutorialLayer::onEnter()
{
    VxLayer::onEnter();
    engine::log("_tutorialItem->nextConditionStyle=%d,id=%d", static_cast<int>(_tutorialItem->nextConditionStyle),
                static_cast<int>(_tutorialItem->id));
    // The flag keeps a layer that enters twice from registering twice, and tells onExit and the
    // destructor whether there is anything to undo.
    if (_tutorialItem->nextConditionStyle == 1 && !_observing) {
        _observing = true;
        registerNextMessages(this);
    }
}

void KwTutorialLayer::onExit()
{
    if (_observing) {
        _observing = false;
        unregisterNextMessages(this);
    }
    VxLayer::onExit();
}

void KwTutorialLayer::_invokeNext(void*)
{
    engine::log("tutorial layer %u, receive message", _tutorialItem->id);
    if (_tutorialItem->nextConditionStyle != 1) return;
    // Only the layer of the current step may end it (a layer taken off waits for nothing).
    if (KwTutorialManager::shared()->getCurrentLayer() != this) return;
    KwTutorialManager::shared()->invokeNext();
}

// Unlike _invokeNext this ignores nextConditionStyle: a particle step ends on arrival whatever its
// record says.
void KwTutorialLayer::_forceInvokeNext(float)
{
    if (KwTutorialManager::shared()->getCurrentLayer() != this) return;
    KwTutorialManager::shared()->invokeNext();
}

// True keeps the touch here, false lets it reach the control beneath. Kind 1 ends its step on
// release, kind 3 takes the touch without effect, and kind 2 passes only touches near the target.
// With the target at (100, 100) a touch at (112, 116) is exactly 20 away and passes; one at (115,
// 116), about 21.9 away, is held.
bool KwTutorialLayer::touchBegan(engine::Touch* touch, engine::Event*)
{
    switch (_tutorialItem->tutorialType) {
    case 1: _isGotoNext = true; return true;
    case 3: _isGotoNext = false; return true;
    case 2: break;
    default: return true;
    }
    const engine::Point at = touch->getLocation();
    const engine::Point target = _tutorialItem->touchPosition;
    const float distance = std::hypot(at.x - target.x, at.y - target.y);
    engine::log("user touch pos:(%f,%f), touch position:(%f, %f), radius:%f, max radius:%f", at.x, at.y, target.x,
                target.y, distance, TOUCH_RADIUS);
    if (distance > TOUCH_RADIUS) {
        engine::log("in tutorial layer touch radius, consume the touch, gotonext:%d", _isGotoNext ? 1 : 0);
        return true;
    }
    // Style 0 goes to the next step before the control beneath gets the touch. Style 4 only takes
    // the layer off: the step stays current until the manager's wait for the level-up popup ends
    // it.
    if (_tutorialItem->nextConditionStyle == 0) {
        _isGotoNext = true;
        KwTutorialManager::shared()->invokeNext();
        // The manager lets go of a removed layer through the autorelease pool, so writing a member
        // after invokeNext is still valid here.
        _isGotoNext = false;
        engine::log("this is _isGotoNext false");
    } else if (_tutorialItem->nextConditionStyle == 4) {
        KwTutorialManager::shared()->removeCurrentLayer();
    }
    engine::log("in tutorial layer touch radius, not consume the touch, gotonext:%d", _isGotoNext ? 1 : 0);
    return false;
}

// A move does not cancel a tap: a kind 1 step goes on wherever the finger is lifted.
void KwTutorialLayer::touchMoved(engine::Touch*, engine::Event*) {}

void KwTutorialLayer::touchEnded(engine::Touch*, engine::Event*)
{
    if (_isGotoNext) {
        _isGotoNext = false;
        engine::log("tutorial layer %i, receive touch", static_cast<int>(_tutorialItem->id));
        // A bus event may have changed the step between press and release; the tap must not end
        // the step that followed.
        if (KwTutorialManager::shared()->getCurrentLayer() == this) KwTutorialManager::shared()->invokeNext();
    }
    _isGotoNext = false;
}
