// Placing a node by its lower-left corner or by the middle of its left side instead of its
// centre, in one call that hands the node back, so that a screen adds what it places in the
// same line: `cell->addChild(atCorner(label, 8, 11))`. A screen takes the names it uses into
// its own file with `using kwplace::atCorner;`.
#pragma once

#include "Node.h"

namespace kwplace {

// Anchored at its lower-left corner and put at the point.
inline engine::Node* atCorner(engine::Node* node, float x, float y)
{
    node->setAnchorPoint(engine::Point(0, 0));
    node->setPosition(x, y);
    return node;
}

// Anchored at the middle of its left side and put at the point.
inline engine::Node* atLeftMiddle(engine::Node* node, float x, float y)
{
    node->setAnchorPoint(engine::Point(0, 0.5f));
    node->setPosition(x, y);
    return node;
}

} // namespace kwplace
