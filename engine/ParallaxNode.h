// A node whose children move at their own rates: each child is added with a z-order, a ratio
// and an offset, and sits at offset + (node position x ratio) relative to the node's parent,
// so moving the node by d moves a child by d x ratio (a ratio of 1 moves with the node, 0
// stays put). Children are placed again whenever the node's position changes.
#pragma once

#include <vector>

#include "Node.h"

namespace engine {

class ParallaxNode : public Node {
public:
    static ParallaxNode* create();

    void addChild(Node* child, int zOrder, const Point& ratio, const Point& offset);
    // A child added without a ratio moves with the node (ratio 1, offset 0).
    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup = true) override;
    using Node::setPosition;
    void setPosition(const Point& position) override;

    // The ratio and offset of a child; (1, 1) and (0, 0) for a child not added with them.
    Point getRatio(const Node* child) const;
    Point getOffset(const Node* child) const;

private:
    struct Entry {
        Node* child;
        Point ratio;
        Point offset;
    };
    void _place(const Entry& entry) const;
    std::vector<Entry> _entries;
};

} // namespace engine
