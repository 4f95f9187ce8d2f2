/*
 * Turns the reports of one finger into call-backs on the registered handlers. An inject call
 * updates the Touch and hands it to _deliver, which walks _handlers by index; a began fills the
 * held sets, and the later phases follow them. _depth counts the walks in progress, including a
 * claimTouch made from a call-back. While it is above zero _handlers neither grows nor shrinks,
 * and the walk that brings it back to zero runs _applyPending. A held touch carries one reference
 * for each holder, besides the one of _current.
 */
#include "TouchDispatcher.h"

#include <algorithm>

#include "Director.h"

namespace engine {

void Touch::setTouchInfo(const Point& viewLocation)
{
    // The first call has no earlier point, so previous and start both take the new one. After (10,
    // 20), (15, 20) and (18, 20), start is (10, 20), previous is (15, 20) and the point is (18,
    // 20).
    _previous = _started ? _point : viewLocation;
    if (!_started) _start = viewLocation;
    _point = viewLocation;
    _started = true;
}

Point Touch::getLocation() const { return Director::shared()->convertToGL(_point); }

Point Touch::getPreviousLocation() const { return Director::shared()->convertToGL(_previous); }

Point Touch::getStartLocation() const { return Director::shared()->convertToGL(_start); }

TouchDispatcher::~TouchDispatcher()
{
    for (Handler& handler : _handlers) {
        for (Touch* touch : handler.claimed) touch->release();
    }
    releaseAndClear(_current);
}

// --- held sets

bool TouchDispatcher::_holds(const Handler& handler, const Touch* touch)
{
    return std::find(handler.claimed.begin(), handler.claimed.end(), touch) != handler.claimed.end();
}

void TouchDispatcher::_hold(Handler& handler, Touch* touch)
{
    if (_holds(handler, touch)) return;
    touch->retain();
    handler.claimed.push_back(touch);
}

void TouchDispatcher::_letGo(Handler& handler, const Touch* touch)
{
    auto it = std::find(handler.claimed.begin(), handler.claimed.end(), touch);
    if (it == handler.claimed.end()) return;
    // The pointer is copied out because the erase invalidates the iterator, and the release comes
    // last because it may destroy the touch.
    Touch* held = *it;
    handler.claimed.erase(it);
    held->release();
}

// --- registration

TouchDispatcher::Handler* TouchDispatcher::_handlerOf(const TouchDelegate* delegate)
{
    for (Handler& handler : _handlers) {
        // A handler marked removed counts as gone, so a delegate can unregister and register again
        // within one delivery; the old entry and the waiting one then exist side by side until
        // _applyPending.
        if (handler.delegate == delegate && !handler.removed) return &handler;
    }
    return nullptr;
}

const TouchDispatcher::Handler* TouchDispatcher::_handlerOf(const TouchDelegate* delegate) const
{
    return const_cast<TouchDispatcher*>(this)->_handlerOf(delegate);
}

void TouchDispatcher::_insert(const Handler& handler)
{
    // Lower priorities first; a newcomer goes before the handlers of its own priority.
    auto at = std::lower_bound(_handlers.begin(), _handlers.end(), handler.priority,
                               [](const Handler& h, int p) { return h.priority < p; });
    // Relies on the list being sorted. With priorities -1, 0, 0, 5, a new 0 goes in at index 1,
    // ahead of both zeros.
    _handlers.insert(at, handler);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!delegate || isRegistered(delegate)) return;
    // Registration takes no reference on the delegate, so a delegate must be removed before it is
    // destroyed. The cast gives null for a delegate that is not an Object.
    Handler handler{delegate, priority, swallowsTouches, {}, dynamic_cast<Object*>(delegate), false};
    if (_depth > 0) {
        _toAdd.push_back(handler);
    } else {
        _insert(handler);
    }
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    if (!delegate) return;
    // No walk runs over _toAdd, so a waiting registration can be erased even during a delivery.
    _toAdd.erase(std::remove_if(_toAdd.begin(), _toAdd.end(), [&](const Handler& h) { return h.delegate == delegate; }),
                 _toAdd.end());
    Handler* handler = _handlerOf(delegate);
    if (!handler) return;
    if (_depth > 0) {
        // An erase here would shift the later handlers under the running index and break the
        // references the walks hold. The touches of the handler are released in _applyPending.
        handler->removed = true;
        _anyRemoved = true;
        return;
    }
    for (Touch* touch : handler->claimed) touch->release();
    _handlers.erase(_handlers.begin() + (handler - _handlers.data()));
}

void TouchDispatcher::removeAllDelegates()
{
    _toAdd.clear();
    if (_depth > 0) {
        for (Handler& handler : _handlers) handler.removed = true;
        _anyRemoved = true;
        return;
    }
    for (Handler& handler : _handlers) {
        for (Touch* touch : handler.claimed) touch->release();
    }
    _handlers.clear();
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const
{
    if (_handlerOf(delegate)) return true;
    return std::any_of(_toAdd.begin(), _toAdd.end(), [&](const Handler& h) { return h.delegate == delegate; });
}

void TouchDispatcher::_applyPending()
{
    if (_anyRemoved) {
        _anyRemoved = false;
        auto gone = std::remove_if(_handlers.begin(), _handlers.end(), [](Handler& h) {
            if (!h.removed) return false;
            for (Touch* touch : h.claimed) touch->release();
            h.claimed.clear();
            return true;
        });
        _handlers.erase(gone, _handlers.end());
    }
    std::vector<Handler> added;
    added.swap(_toAdd);
    // Goes in registration order, so of two waiting handlers with equal priority the later one
    // ends up in front.
    for (const Handler& handler : added) _insert(handler);
}

// --- claims

bool TouchDispatcher::holdsTouch(const TouchDelegate* delegate, const Touch* touch) const
{
    const Handler* handler = _handlerOf(delegate);
    return handler && _holds(*handler, touch);
}

void TouchDispatcher::claimTouch(TouchDelegate* delegate, Touch* touch)
{
    if (!delegate || !touch) return;
    // Letting go may drop a holder's reference that was the last one; the guard keeps the touch
    // valid for the rest of the walk.
    RetainGuard keepTouch(touch);
    // The cancels run game code; registrations it makes wait, so the walk stays valid.
    ++_depth;
    for (std::size_t i = 0; i < _handlers.size(); ++i) {
        Handler& handler = _handlers[i];
        if (handler.delegate == delegate && !handler.removed) {
            _hold(handler, touch);
        } else if (_holds(handler, touch)) {
            // A handler unregistered meanwhile gets no cancel but still loses its hold. For the
            // others the hold ends after the call-back, so holdsTouch is still true inside
            // touchCancelled.
            if (!handler.removed) {
                RetainGuard keepAlive(handler.object);
                handler.delegate->touchCancelled(touch, nullptr);
            }
            _letGo(handler, touch);
        }
    }
    if (--_depth == 0) _applyPending();
}

void TouchDispatcher::unclaimTouch(TouchDelegate* delegate, Touch* touch)
{
    if (Handler* handler = _handlerOf(delegate)) _letGo(*handler, touch);
}

// --- delivery

void TouchDispatcher::_deliver(Touch* touch, Phase phase)
{
    ++_depth;
    for (std::size_t i = 0; i < _handlers.size(); ++i) {
        Handler& handler = _handlers[i];
        if (handler.removed) continue;
        RetainGuard keepAlive(handler.object);
        if (phase == Phase::BEGAN) {
            bool took = handler.delegate->touchBegan(touch, &_event);
            // The call-back may have unregistered its own handler; its answer is then ignored, and
            // it neither holds nor swallows the touch.
            if (handler.removed) continue;
            if (took) _hold(handler, touch);
            // Tests the hold and not the answer: a handler that claimed the touch inside
            // touchBegan and then returned false still holds it, and so can swallow it.
            if (handler.swallows && _holds(handler, touch)) break;
            continue;
        }
        // Checked when the dispatcher reaches the handler: a claim may have taken the touch.
        if (!_holds(handler, touch)) continue;
        switch (phase) {
        case Phase::MOVED: handler.delegate->touchMoved(touch, &_event); break;
        case Phase::ENDED: handler.delegate->touchEnded(touch, &_event); break;
        default: handler.delegate->touchCancelled(touch, &_event); break;
        }
        if (phase != Phase::MOVED) _letGo(handler, touch);
        if (handler.swallows) break;
    }
    if (--_depth == 0) _applyPending();
}

void TouchDispatcher::injectBegan(int id, const Point& viewLocation)
{
    if (_current) return; // one finger at a time
    _current = new Touch(id);
    _current->setTouchInfo(viewLocation);
    // A call-back may inject the end of this same touch, and _finish then releases the reference
    // of _current; the guard keeps the object alive until the delivery returns.
    RetainGuard keep(_current);
    _deliver(_current, Phase::BEGAN);
}

void TouchDispatcher::injectMoved(int id, const Point& viewLocation)
{
    if (!_current || _current->getID() != id) return;
    Touch* touch = _current;
    RetainGuard keep(touch);
    touch->setTouchInfo(viewLocation);
    _deliver(touch, Phase::MOVED);
}

void TouchDispatcher::injectEnded(int id, const Point& viewLocation) { _finish(id, viewLocation, Phase::ENDED); }

void TouchDispatcher::injectCancelled(int id, const Point& viewLocation)
{
    _finish(id, viewLocation, Phase::CANCELLED);
}

void TouchDispatcher::_finish(int id, const Point& viewLocation, Phase phase)
{
    if (!_current || _current->getID() != id) return;
    Touch* touch = _current;
    // Cleared before the delivery, so getCurrentTouch is null inside the final call-backs, and a
    // began injected from one of them is accepted as a new touch.
    _current = nullptr; // the reference moves to this scope
    touch->setTouchInfo(viewLocation);
    _deliver(touch, phase);
    // Holders that a swallowing handler hid the end from let go too: the touch is over.
    for (Handler& handler : _handlers) _letGo(handler, touch);
    for (Handler& handler : _toAdd) _letGo(handler, touch);
    touch->release();
}

} // namespace engine
