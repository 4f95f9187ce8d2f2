/*
 * Turns a layer's place, size and scale into a screen rectangle and draws its children with the
 * scissor test set to it. The setters and onEnter refresh the rectangle, and visit computes it
 * again just before drawing, because a move of a parent doesn't run this node's setters. The
 * shared ClipState carries the outer node's scissor down to nested nodes, so visit saves that
 * state first and puts it back afterwards.
 */
#include "VxClippingNode.h"

#include <algorithm>

#include "ClipState.h"
#include "VxDevice.h"

using engine::Point;
using engine::Rect;
using engine::Size;

namespace {

// The overlap of two rectangles, axis by axis; an empty overlap has zero width or height.
Rect overlap(const Rect& a, const Rect& b)
{
    // Spans of 0 to 10 and 20 to 30 give x0 20 and x1 10; the clamp turns the width of -10 into 0.
    float x0 = std::max(a.getMinX(), b.getMinX());
    float y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX());
    float y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

float retinaFactor() { return VxGetIsRetina() ? 2.0f : 1.0f; }

} // namespace

VxClippingNode* VxClippingNode::clippingNodeWithSize(const Size& size)
{
    VxClippingNode* node = new VxClippingNode();
    node->initWithSize(size);
    node->autorelease();
    return node;
}

bool VxClippingNode::initWithSize(const Size& size)
{
    engine::Layer::init();
    ignoreAnchorPointForPosition(false);
    setContentSize(size);
    return true;
}

Rect VxClippingNode::_ownScreenBox() const
{
    // On a retina screen a 100 by 50 node with scale 1.5 gets a box of 300 by 150.
    float f = retinaFactor();
    Point origin = convertToWorldSpace(Point()) * f;
    Size size = getContentSize();
    return Rect(origin, Size(size.width * _scaleX * f, size.height * _scaleY * f));
}

void VxClippingNode::resetClippingRect()
{
    Rect rect = _ownScreenBox();
    // Inside another clipping node being drawn: only the overlap of the boxes shows.
    if (engine::ClipState::shared()->isScissorEnabled()) {
        // The walk passes over plain parents, so a clipping node several levels up still narrows
        // the box.
        for (engine::Node* up = getParent(); up; up = up->getParent()) {
            if (auto* clip = dynamic_cast<VxClippingNode*>(up)) rect = overlap(rect, clip->_ownScreenBox());
        }
    }
    _clippingRect = rect;
}

void VxClippingNode::setScaleX(float scale) { VxLayer::setScaleX(scale); resetClippingRect(); }
void VxClippingNode::setScaleY(float scale) { VxLayer::setScaleY(scale); resetClippingRect(); }
void VxClippingNode::setScale(float scale) { VxLayer::setScale(scale); resetClippingRect(); }
void VxClippingNode::setPosition(const Point& position) { VxLayer::setPosition(position); resetClippingRect(); }
void VxClippingNode::setAnchorPoint(const Point& anchor) { VxLayer::setAnchorPoint(anchor); resetClippingRect(); }
void VxClippingNode::setContentSize(const Size& size) { VxLayer::setContentSize(size); resetClippingRect(); }

void VxClippingNode::onEnter()
{
    VxLayer::onEnter();
    resetClippingRect();
}

void VxClippingNode::visit(engine::Renderer* renderer, const engine::AffineTransform& parentToWorld)
{
    if (!_visible) return;
    engine::ClipState* clip = engine::ClipState::shared();
    resetClippingRect();
    clip->pushMatrix();
    bool wasOn = clip->isScissorEnabled();
    // Read before this node's own rectangle replaces it; siblings drawn later need the outer one
    // back.
    Rect outer = clip->getScissorRect();
    clip->setScissorInPoints(_clippingRect);
    clip->setScissorEnabled(true);
    VxLayer::visit(renderer, parentToWorld);
    if (wasOn) {
        clip->setScissorInPoints(outer);
    } else {
        clip->setScissorEnabled(false);
    }
    clip->popMatrix();
}
