/*
 * Moves a column of nodes down by one step per frame, lifts each node that leaves at the bottom
 * back to the top, and halts with a chosen index in the centre. rollToTag turns the tag into an
 * index and starts the scheduled update; update or immediateStop ends the roll, and both finish
 * with the owner's callback. Speed and deceleration are worked out from the node count when the
 * roll starts, so the column should be filled first.
 */
#include "VxRollingLayer.h"

#include <algorithm>
#include <cmath>

#include "Log.h"

using engine::Node;
using engine::Point;
using engine::Size;

namespace {
const float kMinimumSpeed = 6; // units per frame
}

VxRollingLayer* VxRollingLayer::rollingLayerWithSize(const Size& size, float nodeHeight, float gap)
{
    VxRollingLayer* layer = new VxRollingLayer();
    layer->initWithSize(size, nodeHeight, gap);
    layer->autorelease();
    return layer;
}

VxRollingLayer::~VxRollingLayer()
{
    // Balances the retain in addRollingNode.
    for (Node* node : _nodes) node->release();
}

bool VxRollingLayer::initWithSize(const Size& size, float nodeHeight, float gap)
{
    VxClippingNode::initWithSize(size);
    _layerHeight = size.height;
    _gap = gap;
    _nodeHeight = nodeHeight;
    _callbackTarget = nullptr;
    _callbackSelector = nullptr;
    return true;
}

void VxRollingLayer::addRollingNode(Node* node)
{
    if (!node) return;
    float index = static_cast<float>(_nodes.size());
    node->retain();
    _nodes.push_back(node);
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->setPosition(getContentSize().width / 2, _layerHeight / 2 + index * _pitch());
    addChild(node);
}

void VxRollingLayer::setCallback(engine::Object* target, engine::SelCallFunc selector)
{
    _callbackTarget = target;
    _callbackSelector = selector;
}

void VxRollingLayer::rollToTag(int tag, unsigned turns)
{
    // Starts at the node count, which no node's index equals, so an unmatched tag leaves the roll
    // without a target.
    unsigned index = static_cast<unsigned>(_nodes.size());
    for (unsigned i = 0; i < _nodes.size(); ++i) {
        if (_nodes[i]->getTag() == tag) index = i;
    }
    _rollToIndex(index, turns);
}

void VxRollingLayer::_rollToIndex(unsigned index, unsigned turns)
{
    float n = static_cast<float>(_nodes.size());
    _remainingTurns = turns;
    // A step per frame, not per second: 6 nodes and 2 turns give 6 * 11 / 6 * 2 * 0.5 = 11. A
    // start below kMinimumSpeed, such as 5.5 for 3 nodes, is raised at the end of the first
    // update.
    _speed = n * 11 / 6 * turns * 0.5f;
    _rolledTime = 0;
    _targetIndex = index;
    engine::log("rolling node size:%f", n * _pitch());
    // Speed lost per second: a column 600 long and 2 turns give 600 * 3 * 2 / 2000 = 1.8.
    _deceleration = n * _pitch() * 3 * turns / 2000;
    _rolling = true;
    scheduleUpdate();
}

void VxRollingLayer::update(float dt)
{
    float centre = getContentSize().height / 2;
    float column = static_cast<float>(_nodes.size()) * _pitch();
    bool stopped = false;
    for (unsigned i = 0; i < _nodes.size(); ++i) {
        Node* node = _nodes[i];
        node->setPositionY(node->getPositionY() - _speed);
        // The node moves by _speed each frame, so a window of that width on both sides of the
        // centre cannot be stepped over. The speed must therefore change only after the loop.
        if (i == _targetIndex && _remainingTurns == 0 && std::fabs(node->getPositionY() - centre) <= _speed) {
            node->setPositionY(centre);
            stopped = true;
            break;
        }
        if (node->getPositionY() <= -_nodeHeight / 2) {
            // Adding the column's length, not setting a fixed height, keeps the overshoot and with
            // it the spacing.
            node->setPositionY(node->getPositionY() + column);
            // The last node wrapping completes a turn; turns never count below zero.
            if (i + 1 == _nodes.size() && _remainingTurns > 0) --_remainingTurns;
        }
    }
    if (stopped) {
        unscheduleUpdate();
        _rolling = false;
        // After the pass over the nodes: the owner may remove the reel from its callback.
        _callBack();
        return;
    }
    _rolledTime += dt;
    _speed = std::max(kMinimumSpeed, _speed - dt * _deceleration);
}

void VxRollingLayer::immediateStop()
{
    unscheduleUpdate();
    _rolling = false;
    // Without a target (no node bore the tag) the column is laid out as built, the first centred.
    int target = _targetIndex < _nodes.size() ? static_cast<int>(_targetIndex) : 0;
    float centre = getContentSize().height / 2;
    for (unsigned i = 0; i < _nodes.size(); ++i) {
        // Subtracted as signed numbers, since nodes before the target need a negative offset: with
        // target 2, node 0 lies two pitches below the centre.
        float delta = static_cast<float>(static_cast<int>(i) - target) * _pitch();
        engine::log("delta y\xEF\xBC\x9A%f", delta);
        _nodes[i]->setPositionY(centre + delta);
    }
    _callBack();
}

void VxRollingLayer::_callBack()
{
    if (!_callbackTarget || !_callbackSelector) return;
    engine::RetainGuard keepSelf(this);
    engine::RetainGuard keepTarget(_callbackTarget);
    engine::callSelector(_callbackTarget, _callbackSelector);
}
