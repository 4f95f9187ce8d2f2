/*
 * Scrolls a content node inside a clipped view along one axis and moves a bar sprite in the
 * opposite direction. touchBegan records where the finger, the content and the clock stood;
 * touchMoved places the content from those records, and touchEnded uses them to work out the
 * speed. A fast release goes through _onSwipe, which ends in _onScrollFinished after the glide; a
 * slow one calls _onScrollFinished directly. Drag and glide both keep within _low and _high, whose
 * meaning depends on the axis and the edge the content is anchored to.
 */
#include "VxScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "ActionComposite.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "Director.h"
#include "Log.h"
#include "Sprite.h"
#include "Texture2D.h"
#include "VxTime.h"

using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Touch;

namespace {
// The bar lies one step above the content so that list items do not cover it.
const int kContentZ = 1023;
const int kBarZ = 1024;
const float kBarFade = 1.0f;
const float kGlideTime = 0.5f;
} // namespace

unsigned VxScrollLayer::_now() { return VxGetGameTimeMS(); }

VxScrollLayer* VxScrollLayer::verticalScrollLayerWithSize(const Size& size, int priority, engine::Sprite* bar,
                                                          bool barOnLeft)
{
    auto* layer = new VxScrollLayer();
    layer->initWithSize(false, size, priority, bar, true, barOnLeft);
    layer->autorelease();
    return layer;
}

VxScrollLayer* VxScrollLayer::horizontalScrollLayerWithSize(const Size& size, int priority, engine::Sprite* bar,
                                                            bool anchoredLeft, bool barAtBottom)
{
    auto* layer = new VxScrollLayer();
    layer->initWithSize(true, size, priority, bar, anchoredLeft, barAtBottom);
    layer->autorelease();
    return layer;
}

VxScrollLayer::~VxScrollLayer()
{
    if (_internalNode) removeChild(_internalNode, true);
    if (_scrollBar) removeChild(_scrollBar, true);
}

bool VxScrollLayer::initWithSize(bool horizontal, const Size& size, int priority, engine::Sprite* bar,
                                 bool anchoredLeft, bool barFlag)
{
    VxClippingNode::initWithSize(size);
    touchPriority = priority;
    _horizontal = horizontal;
    // A vertical layer ignores the caller's anchoredLeft.
    _anchoredLeft = horizontal ? anchoredLeft : true;
    float width = size.width;
    float height = size.height;

    _internalNode = engine::Node::create();
    if (!horizontal) {
        // Anchored at its top edge, the content grows downwards when the owner sets its height,
        // and the start of the list stays at the top of the view.
        _internalNode->setAnchorPoint(Point(0, 1));
        _internalNode->setPosition(0, height);
    } else if (_anchoredLeft) {
        _internalNode->setAnchorPoint(Point(0, 0));
        _internalNode->setPosition(0, 0);
    } else {
        _internalNode->setAnchorPoint(Point(1, 0));
        _internalNode->setPosition(width, 0);
    }
    addChild(_internalNode, kContentZ);

    if (!bar) bar = engine::Sprite::create(); // a layer without a bar shows none
    _scrollBar = bar;
    Size barSize = bar->getContentSize();
    if (!horizontal) {
        bar->setAnchorPoint(Point(0, 1));
        // barFlag means "on the left" for a vertical layer and "at the bottom" for a horizontal
        // one.
        bar->setPosition(barFlag ? 0 : width - barSize.width, height);
    } else {
        bar->setAnchorPoint(Point(0, 0));
        bar->setPosition(0, barFlag ? 0 : height - barSize.height);
    }
    addChild(bar, kBarZ);
    setTouchEnabled(true);
    return true;
}

Rect VxScrollLayer::getRect() const
{
    Point anchor = getAnchorPointInPoints();
    Size size = getContentSize();
    return Rect(getPositionX() - anchor.x, getPositionY() - anchor.y, size.width, size.height);
}

float VxScrollLayer::_contentExtent() const
{
    Size content = _internalNode->getContentSize();
    return _horizontal ? content.width : content.height;
}

// Lowest position of the content's anchored edge. With a view of 300 and content of 800 it is 300
// for a vertical layer (top of the list showing), -500 when anchored left (right end showing) and
// 300 when anchored right (right end showing).
float VxScrollLayer::_low() const
{
    Size view = getContentSize();
    float extent = _contentExtent();
    if (!_horizontal) return view.height;
    if (_anchoredLeft) return std::min(0.0f, view.width - extent);
    return view.width;
}

// Highest position, for the same sizes: 800 for a vertical layer (bottom of the list showing), 0
// when anchored left and 500 + 300 = 800 when anchored right (left end showing in both). Content
// that fits the view makes both bounds equal, so it cannot be dragged.
float VxScrollLayer::_high() const
{
    Size view = getContentSize();
    float extent = _contentExtent();
    if (!_horizontal) return std::max(view.height, extent);
    if (_anchoredLeft) return 0;
    return std::max(0.0f, extent - view.width) + view.width;
}

void VxScrollLayer::calculateScrollBar()
{
    float extent = _contentExtent();
    if (extent <= 0) return; // nothing to show a share of
    Size view = getContentSize();
    Rect rect = _scrollBar->getTextureRect();
    if (_horizontal) {
        // A view of 300 over content of 900 gives a bar of 300 * 300 / 900 = 100, a third of the
        // view.
        rect.size.width = view.width * view.width / extent;
    } else {
        rect.size.height = view.height * view.height / extent;
    }
    _scrollBar->setTextureRect(rect);
    if (engine::Texture2D* texture = _scrollBar->getTexture()) {
        engine::TexParams params;
        params.minFilter = params.magFilter = engine::TextureFilter::LINEAR;
        // With repeat, a texture rectangle longer than the texture tiles it instead of stretching
        // its edge pixels.
        params.wrapS = params.wrapT = engine::TextureWrap::REPEAT;
        texture->setTexParameters(params);
    }
}

void VxScrollLayer::onEnter()
{
    VxClippingNode::onEnter();
    _scrollBar->runAction(engine::FadeOut::create(kBarFade));
}

bool VxScrollLayer::touchBegan(Touch* touch, engine::Event*)
{
    if (!isTouchInside(touch)) return false;
    _dragOrigin = engine::Director::shared()->convertToGL(touch->getLocationInView());
    // The glide must stop before the position is read below, so that the drag starts where the
    // finger caught the content. The glide's pending _onScrollFinished is dropped with it.
    _internalNode->stopAllActions();
    _touchStart = touch->getLocation();
    _contentStart = _internalNode->getPosition();
    _startTime = _now();
    _spare = 0;
    // A glide stopped here also stops the bar's own glide and fade.
    _scrollBar->stopAllActions();
    _scrollBar->runAction(engine::FadeIn::create(kBarFade));
    return true;
}

void VxScrollLayer::touchMoved(Touch* touch, engine::Event*)
{
    Point now = touch->getLocation();
    if (std::fabs(now.x - _dragOrigin.x) > CLAIM_DISTANCE || std::fabs(now.y - _dragOrigin.y) > CLAIM_DISTANCE) {
        claimTouch(touch);
    }
    float low = _low();
    float high = _high();
    // Worked out from the start of the touch, not from the last move, so travel beyond a bound is
    // remembered. With an upper bound of 800 and a start at 780, a drag of 50 stops at 800, and
    // coming back to 30 still gives 800.
    float next = _axis(_contentStart) + (_axis(now) - _axis(_touchStart));
    next = std::min(next, high);
    next = std::max(next, low);
    Size view = getContentSize();
    Size barSize = _scrollBar->getContentSize();
    if (_horizontal) {
        _internalNode->setPositionX(next);
        // The high bound shows the left end with either anchoring, so there the bar stands at 0.
        // Equal bounds would divide by zero, and then the bar has nowhere to go.
        if (high != low) _scrollBar->setPositionX((high - next) / (high - low) * (view.width - barSize.width));
    } else {
        _internalNode->setPositionY(next);
        engine::log("_internalNode->getPositionX()\xEF\xBC\x9A%.2f,nextY\xEF\xBC\x9A%.2f", _internalNode->getPositionX(),
                    next);
        if (high != low) {
            // The bar hangs from its top edge: with a view of 300, a bar of 100 and bounds 300 and
            // 800, content at 550 puts it at 300 - 0.5 * 200 = 200.
            _scrollBar->setPositionY(view.height - (next - low) / (high - low) * (view.height - barSize.height));
        }
    }
}

void VxScrollLayer::touchEnded(Touch* touch, engine::Event*)
{
    // _onSwipe and _onScrollFinished can be overridden and may let go of the layer, whose members
    // are still used after them.
    engine::RetainGuard keep(this);
    unsigned elapsed = _now() - _startTime;
    // Touch and release can fall on the same clock reading; one millisecond avoids dividing by
    // zero.
    if (elapsed == 0) elapsed = 1;
    // An average over the whole touch, signed by direction: 60 points in 100 ms is 600 and glides,
    // while the same distance in 200 ms is 300 and does not.
    float velocity = (_axis(touch->getLocation()) - _axis(_touchStart)) / static_cast<float>(elapsed) * 1000;
    if (std::fabs(velocity) > FLICK_SPEED) {
        claimTouch(touch);
        _onSwipe(velocity);
    } else {
        _onScrollFinished();
    }
    _scrollBar->runAction(engine::FadeOut::create(kBarFade));
    engine::log("%.2f,%.2f", getPositionX(), getPositionY());
}

void VxScrollLayer::touchCancelled(Touch*, engine::Event*) {}

void VxScrollLayer::_onSwipe(float velocity)
{
    // 600 points per second carry the content 30 points; from 790 with an upper bound of 800 the
    // distance is cut to 10.
    float distance = velocity * 0.5f * 0.1f;
    float position = _axis(_internalNode->getPosition());
    float high = _high();
    float low = _low();
    if (position + distance > high) {
        distance = high - position;
    } else if (position + distance < low) {
        distance = low - position;
    }
    _internalNode->runAction(engine::Sequence::create(
        engine::MoveBy::create(kGlideTime, _along(distance)),
        engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(VxScrollLayer::_onScrollFinished))));
    float extent = _contentExtent();
    if (extent <= 0) return; // empty content: the bar stays where it is
    Size view = getContentSize();
    // The bar goes the opposite way, scaled by view over content: 30 points of a 900 list in a
    // view of 300 move it 10. This agrees with the mapping in touchMoved while the bar is as long
    // as calculateScrollBar makes it.
    float barShift = -distance / extent * (_horizontal ? view.width : view.height);
    _scrollBar->runAction(engine::Sequence::create(engine::MoveBy::create(kGlideTime, _along(barShift)),
                                                   engine::FadeOut::create(kBarFade)));
}

// Does nothing here; a subclass overrides it to act once the content rests.
void VxScrollLayer::_onScrollFinished() {}
