// Small helpers for laying out nodes: placing a child by a numbered anchor kind, the distance
// of two points, ordering rectangles from left to right, and canned frame animations kept in
// the engine's animation cache.
#pragma once

#include <vector>

#include "Geometry.h"

namespace engine {
class Node;
}

// Builds an animation of the cached frames printf(format, i) for i = first..last, delay
// seconds each, and stores it in the animation cache under name. A frame missing from the
// frame cache is logged by the cache and stands in empty, so the timing stays as asked.
void VxMakeCachedAnimation(const char* format, int first, int last, float delay, const char* name);

float VxPointDistance(const engine::Point& a, const engine::Point& b);

// Anchor kinds of VxAddChild, as on a phone keypad seen from the bottom row up:
// 1 (0, 0)    2 (0.5, 0)    3 (1, 0)
// 4 (0, 0.5)  5 (0.5, 0.5)  6 (1, 0.5)
// 7 (0, 1)    8 (0.5, 1)    9 (1, 1); any other kind centres the anchor.
engine::Point VxAnchorOfKind(int kind);
// Sets the child's anchor by kind, adds it to the parent with z and tag and places it at
// (x, y). False when either node is missing.
bool VxAddChild(engine::Node* parent, engine::Node* child, float x, float y, int kind, int z, int tag);

// The order of VxSliceRects: a rectangle comes before another whose origin lies further right.
struct RectComparor {
    bool operator()(const engine::Rect& a, const engine::Rect& b) const { return a.origin.x < b.origin.x; }
};
// Sorts rects in place by RectComparor and makes out a copy of the sorted list.
void VxSliceRects(std::vector<engine::Rect>& rects, std::vector<engine::Rect>& out);
