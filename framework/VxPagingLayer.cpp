/*
 * Pages sit side by side in the inner node, and a page is shown by sliding that node left by a
 * multiple of the layer's width. Flicks, finished scrolls, indicator taps and entering the stage
 * all end in moveToPage, the one method here that slides the row and switches the indicators. The
 * indicators are built in onEnter from the page count of that moment, so a page pushed later has
 * no indicator until the layer enters again.
 */
#include "VxPagingLayer.h"

#include <cmath>

#include "ActionInterval.h"
#include "Log.h"
#include "Sprite.h"
#include "SpriteFrame.h"
#include "SpriteFrameCache.h"
#include "VxTouchableSpriteWithSwitch.h"

using engine::Point;
using engine::Size;

namespace {
const float kPageMoveTime = 0.2f;
const int kIndicatorZ = 1024;
// Marks the page slide so that moveToPage can stop that action alone and leave others on the node
// running.
const int kPageMoveTag = 0x9a6e;
} // namespace

VxPagingLayer* VxPagingLayer::pagingLayerWithSize(const Size& size, int priority, const char* offFrame,
                                                  const char* onFrame, float spare, float indicatorY)
{
    auto* layer = new VxPagingLayer();
    layer->initWithSize(size, priority, offFrame, onFrame, spare, indicatorY);
    layer->autorelease();
    return layer;
}

VxPagingLayer::~VxPagingLayer()
{
    _clearIndicators();
    engine::releaseAndClear(_indicatorRow);
}

bool VxPagingLayer::initWithSize(const Size& size, int priority, const char* offFrame, const char* onFrame,
                                 float spare, float indicatorY)
{
    VxScrollLayer::initWithSize(true, size, priority, engine::Sprite::create(), true, true);
    _currentPage = -1;
    _pageCount = 0;
    // The names are copied because the indicators are drawn only later, in onEnter.
    _offFrame = offFrame ? offFrame : "";
    _onFrame = onFrame ? onFrame : "";
    _spare = spare;
    _indicatorY = indicatorY;
    return true;
}

// The height is cancelled by moveToPage, which puts the row at minus _indicatorY, so a page at
// rest lies at height 0 in the layer.
Point VxPagingLayer::_getPagePosition(unsigned index) const
{
    return Point(static_cast<float>(index) * getContentSize().width, _indicatorY);
}

void VxPagingLayer::pushPage(engine::Node* node)
{
    if (!node) return;
    node->setAnchorPoint(Point(0, 0));
    // Uses the count before it is raised: with a width of 480 the third page gets index 2 and
    // lands at x 960.
    node->setPosition(_getPagePosition(_pageCount));
    _internalNode->addChild(node);
    ++_pageCount;
    Size view = getContentSize();
    _internalNode->setContentSize(Size(static_cast<float>(_pageCount) * view.width, view.height));
    if (_currentPage < 0) _currentPage = 0;
}

void VxPagingLayer::moveToPage(unsigned index)
{
    float width = getContentSize().width;
    Point target(-static_cast<float>(index) * width, -_indicatorY);
    engine::log("current page:%u, current pos: %f, %f, move to page: %u, pos: %f, %f",
                static_cast<unsigned>(_currentPage), _internalNode->getPositionX(), _internalNode->getPositionY(),
                index, target.x, target.y);
    if (index >= _pageCount) {
        engine::log("paging layer: no page %u of %u", index, _pageCount);
        return;
    }
    // The old indicator goes off before the new one goes on, so a move to the page already shown
    // leaves it lit. The size check covers moves made before the indicators exist, and the sign
    // check must come before the cast, which would turn -1 into a huge index.
    if (_currentPage >= 0 && _pageCount > 1 && static_cast<unsigned>(_currentPage) < _indicators.size()) {
        _indicators[_currentPage]->switchOff();
    }
    _currentPage = static_cast<int>(index);
    // A new move replaces one still under way, so the last request wins.
    _internalNode->stopActionByTag(kPageMoveTag);
    engine::Action* move = engine::MoveTo::create(kPageMoveTime, target);
    move->setTag(kPageMoveTag);
    _internalNode->runAction(move);
    if (_pageCount > 1 && index < _indicators.size()) _indicators[index]->switchOn();
}

bool VxPagingLayer::touchBegan(engine::Touch* touch, engine::Event* event)
{
    for (VxTouchableSpriteWithSwitch* indicator : _indicators) {
        if (indicator->isRunning() && indicator->isTouchInside(touch)) return false;
    }
    return VxScrollLayer::touchBegan(touch, event);
}

// A negative velocity is a flick to the left, which brings in the next page. On the first or last
// page a flick outward starts no move.
void VxPagingLayer::_onSwipe(float velocity)
{
    if (_currentPage < 0) return;
    unsigned current = static_cast<unsigned>(_currentPage);
    if (velocity < 0 && current + 1 < _pageCount) {
        moveToPage(current + 1);
    } else if (velocity > 0 && current > 0) {
        moveToPage(current - 1);
    }
}

// Picks the nearer of the two pages the row lies between. With a width of 480 and the row at -700,
// k is 2 and the remainder 220, under half a page, so page 1 is chosen; at -800 the remainder is
// 320 and page 2 wins.
void VxPagingLayer::_onScrollFinished()
{
    if (_pageCount == 0) return; // no page to come to rest on
    float width = getContentSize().width;
    float x = std::fabs(_internalNode->getPositionX());
    unsigned k = static_cast<unsigned>(x / width) + 1;
    float remainder = std::fabs(x - static_cast<float>(k - 1) * width);
    engine::log("on scroll ended: pageWidth:%f, posX:%f, targetPage:%u, pageOffset:%f", width, x, k, remainder);
    unsigned target = remainder > width * 0.5f ? k : k - 1;
    if (target >= _pageCount) target = _pageCount - 1;
    moveToPage(target);
}

void VxPagingLayer::_onClickPageIndicator(engine::Object* sender)
{
    auto* node = dynamic_cast<engine::Node*>(sender);
    // The tag is the page index given in _drawIndicators.
    if (node && node->getTag() >= 0) moveToPage(static_cast<unsigned>(node->getTag()));
}

void VxPagingLayer::_clearIndicators()
{
    for (VxTouchableSpriteWithSwitch* indicator : _indicators) indicator->release();
    _indicators.clear();
}

void VxPagingLayer::_drawIndicators()
{
    // A single page needs no indicators.
    if (_pageCount < 2) return;
    // Entering the stage again rebuilds everything, so the old row must leave the layer first or
    // two rows would be shown.
    if (_indicatorRow && _indicatorRow->getParent()) _indicatorRow->removeFromParentAndCleanup(true);
    _clearIndicators();
    engine::assignRetained(_indicatorRow, engine::Node::create());
    Size indicator = engine::SpriteFrameCache::shared()->spriteFrameByName(_onFrame)->getRect().size;
    for (unsigned i = 0; i < _pageCount; ++i) {
        VxTouchableSpriteWithSwitch* item = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
            indicator, touchPriority, _onFrame.c_str(), _offFrame.c_str(), this,
            KW_MENU_SELECTOR(VxPagingLayer::_onClickPageIndicator));
        item->setTag(static_cast<int>(i));
        item->setPosition(static_cast<float>(i) * indicator.width, 0);
        _indicatorRow->addChild(item);
        // The vector keeps its own reference beside the row's, so its pointers stay valid until
        // _clearIndicators gives them back.
        item->retain();
        _indicators.push_back(item);
    }
    float width = getContentSize().width;
    // Centres the row: three indicators 20 wide in a layer of 480 start at 240 - 30 = 210. The row
    // is a child of the layer, not of the inner node, so it stays put while the pages slide.
    _indicatorRow->setPosition(width / 2 - static_cast<float>(_pageCount) * indicator.width / 2, _indicatorY);
    addChild(_indicatorRow, kIndicatorZ);
}

void VxPagingLayer::onEnter()
{
    VxScrollLayer::onEnter();
    _drawIndicators();
    // Puts the row on the current page and lights its indicator, which moveToPage could not do
    // before the indicators were drawn.
    if (_currentPage >= 0) moveToPage(static_cast<unsigned>(_currentPage));
}
