/*
 * Tracks the scissor and sends it to the director's renderer, with a stack of earlier states for
 * nested clipping. Each push must have its pop, or the narrower rectangle stays in force.
 */
#include "ClipState.h"

#include <algorithm>

#include "Director.h"
#include "Renderer.h"

namespace engine {

ClipState* ClipState::shared()
{
    static ClipState state;
    return &state;
}

void ClipState::_emit() const { Director::shared()->getRenderer()->setScissor(_enabled, _rect); }

void ClipState::setScissorEnabled(bool enabled)
{
    _enabled = enabled;
    _emit();
}

void ClipState::setScissorInPoints(const Rect& rect)
{
    _rect = Rect(rect.origin, Size(std::max(0.0f, rect.size.width), std::max(0.0f, rect.size.height)));
    // While the test is off the rectangle is only stored; setScissorEnabled sends it later.
    if (_enabled) _emit();
}

void ClipState::pushScissor(const Rect& rect)
{
    // Saved with its on or off flag, so the outermost pop can turn the scissor off again.
    _saved.emplace_back(_enabled, _rect);
    Rect clip = rect;
    if (_enabled) {
        // With 0..100 in force on both axes, pushing 50..150 leaves 50..100, a 50 by 50 clip.
        float minX = std::max(rect.getMinX(), _rect.getMinX());
        float minY = std::max(rect.getMinY(), _rect.getMinY());
        float maxX = std::min(rect.getMaxX(), _rect.getMaxX());
        float maxY = std::min(rect.getMaxY(), _rect.getMaxY());
        // Apart rectangles leave a zero width or height: nothing is drawn.
        clip = Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
    }
    _enabled = true;
    _rect = clip;
    _emit();
}

void ClipState::popScissor()
{
    if (_saved.empty()) return;
    _enabled = _saved.back().first;
    _rect = _saved.back().second;
    _saved.pop_back();
    _emit();
}

void ClipState::popMatrix()
{
    if (_matrixDepth > 0) --_matrixDepth;
}

void ClipState::reset()
{
    _enabled = false;
    _rect = Rect();
    _saved.clear();
    _matrixDepth = 0;
}

} // namespace engine
