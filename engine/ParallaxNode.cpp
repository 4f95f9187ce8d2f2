/*
 * Keeps a ratio and an offset beside each child, and turns them into a child position when the
 * child is added and again when the node moves. The entries hold plain pointers without retaining,
 * so the removal methods drop them along with the children.
 */
#include "ParallaxNode.h"

#include <algorithm>

namespace engine {

ParallaxNode* ParallaxNode::create()
{
    ParallaxNode* node = new ParallaxNode();
    node->init();
    node->autorelease();
    return node;
}

void ParallaxNode::addChild(Node* child, int zOrder, const Point& ratio, const Point& offset)
{
    if (!child) return;
    // The qualified call bypasses the override below, which would add a second entry with ratio 1.
    Node::addChild(child, zOrder, child->getTag());
    for (Entry& entry : _entries) {
        if (entry.child == child) {
            entry.ratio = ratio;
            entry.offset = offset;
            _place(entry);
            return;
        }
    }
    _entries.push_back(Entry{child, ratio, offset});
    _place(_entries.back());
}

void ParallaxNode::addChild(Node* child, int zOrder, int tag)
{
    if (!child) return;
    Node::addChild(child, zOrder, tag);
    // With ratio 1 the node's position cancels out in _place, so the child keeps its current
    // position.
    _entries.push_back(Entry{child, Point(1, 1), child->getPosition()});
    _place(_entries.back());
}

void ParallaxNode::removeChild(Node* child, bool cleanup)
{
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [child](const Entry& e) { return e.child == child; }),
                   _entries.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup)
{
    _entries.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

void ParallaxNode::setPosition(const Point& position)
{
    // Stored first, because _place reads _position.
    Node::setPosition(position);
    for (const Entry& entry : _entries) _place(entry);
}

void ParallaxNode::_place(const Entry& entry) const
{
    // The child's position is relative to this node, which has moved by its own position:
    // take that back out and put in the share the ratio asks for.
    Point p(-_position.x + _position.x * entry.ratio.x + entry.offset.x,
            -_position.y + _position.y * entry.ratio.y + entry.offset.y);
    // Node at x 100, ratio 0.5, offset 10: -100 + 50 + 10 = -40, which is 60 in the parent's space
    // for an unscaled, unrotated node.
    entry.child->setPosition(p);
}

Point ParallaxNode::getRatio(const Node* child) const
{
    for (const Entry& e : _entries)
        if (e.child == child) return e.ratio;
    return Point(1, 1);
}

Point ParallaxNode::getOffset(const Node* child) const
{
    for (const Entry& e : _entries)
        if (e.child == child) return e.offset;
    return Point();
}

} // namespace engine
