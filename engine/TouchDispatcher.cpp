#include "TouchDispatcher.h"

#include <algorithm>

#include "Director.h"

namespace engine {

void Touch::setTouchInfo(const Point& viewLocation)
{
    _previous = _started ? _point : viewLocation;
    _point = viewLocation;
    _started = true;
}

Point Touch::getLocation() const { return Director::shared()->convertToGL(_point); }

Point Touch::getPreviousLocation() const { return Director::shared()->convertToGL(_previous); }

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!delegate || isRegistered(delegate)) return;
    Handler handler{delegate, priority, swallowsTouches, {}};
    // Lower priorities first; a newcomer goes before the handlers of its own priority.
    auto at = std::lower_bound(_handlers.begin(), _handlers.end(), priority,
                               [](const Handler& h, int p) { return h.priority < p; });
    _handlers.insert(at, handler);
    ++_order;
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    _handlers.erase(std::remove_if(_handlers.begin(), _handlers.end(),
                                   [&](const Handler& h) { return h.delegate == delegate; }),
                    _handlers.end());
}

void TouchDispatcher::removeAllDelegates() { _handlers.clear(); }

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const
{
    return std::any_of(_handlers.begin(), _handlers.end(), [&](const Handler& h) { return h.delegate == delegate; });
}

} // namespace engine
