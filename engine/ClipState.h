// The drawing state that clipping works with: the scissor test (on or off) and its rectangle
// in world points, readable back so that a clipping node can remember and restore what was
// in force, and the model-view matrix stack (its depth only: transforms travel with visit).
// Every change is passed to the director's renderer. push and pop nest clipping the usual
// way: a pushed rectangle is intersected with the one in force, and pop restores it.
#pragma once

#include <vector>

#include "Geometry.h"

namespace engine {

class ClipState {
public:
    static ClipState* shared();

    bool isScissorEnabled() const { return _enabled; }
    void setScissorEnabled(bool enabled);
    // The rectangle last set, in points (kept while the test is off).
    const Rect& getScissorRect() const { return _rect; }
    void setScissorInPoints(const Rect& rect);

    // Turns the scissor on with the rectangle, intersected with the one in force.
    void pushScissor(const Rect& rect);
    // Restores the state before the matching push; nothing when none is pending.
    void popScissor();
    std::size_t scissorDepth() const { return _saved.size(); }

    void pushMatrix() { ++_matrixDepth; }
    // Nothing below zero.
    void popMatrix();
    int matrixDepth() const { return _matrixDepth; }

    // Scissor off, an empty rectangle, empty stacks.
    void reset();

private:
    ClipState() = default;
    void _emit() const;

    bool _enabled = false;
    Rect _rect;
    std::vector<std::pair<bool, Rect>> _saved;
    int _matrixDepth = 0;
};

} // namespace engine
