// A horizontal or vertical scroll container: a clipping node holding a content node that the
// owner fills and sizes to the full list. A drag moves the content along the axis between its
// bounds and, once the finger has moved more than 20 points, takes the touch away from the
// items under it; a release faster than 500 points per second (on the engine's game clock)
// glides the content on for half a second (no bounce). A scroll-bar sprite fades in while a
// finger is down. The game's lists and tab pages are scroll layers; the paging layer is one too.
#pragma once

#include "VxClippingNode.h"

namespace engine {
class Sprite;
}

class VxScrollLayer : public VxClippingNode {
public:
    // How far a finger may move before the layer takes the touch (points, either axis).
    static constexpr float CLAIM_DISTANCE = 20;
    // Releases faster than this (points per second) glide.
    static constexpr float FLICK_SPEED = 500;

    static VxScrollLayer* verticalScrollLayerWithSize(const engine::Size& size, int priority, engine::Sprite* bar,
                                                      bool barOnLeft);
    // anchoredLeft: the content's left edge rests on the layer's left edge, else its right
    // edge on the layer's right edge (the right end shows first).
    static VxScrollLayer* horizontalScrollLayerWithSize(const engine::Size& size, int priority, engine::Sprite* bar,
                                                        bool anchoredLeft, bool barAtBottom);

    ~VxScrollLayer() override;
    void onEnter() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    void touchCancelled(engine::Touch* touch, engine::Event* event) override;
    // A fast release: the content glides by 0.05 s worth of the speed, to the bound at most.
    virtual void _onSwipe(float velocity);
    // The content came to rest after a release.
    virtual void _onScrollFinished();

    using VxClippingNode::initWithSize;
    virtual bool initWithSize(bool horizontal, const engine::Size& size, int priority, engine::Sprite* bar,
                              bool anchoredLeft, bool barFlag);

    // The layer's rectangle in its parent's space (scale ignored): the valid-touch rectangle
    // for the items of the list.
    engine::Rect getRect() const;
    // Sizes the bar to the visible share of the content along the axis; nothing with empty content.
    void calculateScrollBar();
    // Where the content stands in the layer: the scroll position a screen keeps while it
    // rebuilds its list and gives back afterwards (set as it is, no bounds applied).
    engine::Point getContentOffset() const { return _internalNode->getPosition(); }
    void setContentOffset(const engine::Point& offset) { _internalNode->setPosition(offset); }

    bool isHorizontal() const { return _horizontal; }

    engine::Sprite* getScrollBar() const { return _scrollBar; }

    // The content: the owner adds the list's items to it and sets its content size.
    engine::Node* _internalNode = nullptr;

protected:
    VxScrollLayer() = default;
    // The bounds of the content's position along the axis.
    float _low() const;
    float _high() const;
    float _axis(const engine::Point& point) const { return _horizontal ? point.x : point.y; }
    engine::Point _along(float distance) const
    {
        return _horizontal ? engine::Point(distance, 0) : engine::Point(0, distance);
    }
    float _contentExtent() const;

    // The engine's game clock in milliseconds (VxGetGameTimeMS): a release's speed is the
    // distance over the frame time since the touch began, so a drag stepped frame by frame
    // moves the list as far as the finger moved, however fast the frames run.
    static unsigned _now();

    engine::Sprite* _scrollBar = nullptr;
    engine::Point _contentStart;
    engine::Point _touchStart;
    unsigned _startTime = 0;
    unsigned _spare = 0;
    bool _anchoredLeft = true;
    bool _horizontal = false;
    engine::Point _dragOrigin;
};
