/*
 * Delivers each posted message to its registered observers, using _depth to tell whether a
 * delivery is running. At depth 0 registrations change at once; above 0 the changes are queued.
 * The outermost post applies queued removals before it delivers and queued additions after.
 * Registrations and requests are heap objects that the bus frees.
 */
#include "data/KwMessageManager.h"

#include "Log.h"
#include "Selectors.h"

KwMessageManager* KwMessageManager::_shared = nullptr;

KwMessageManager* KwMessageManager::shared()
{
    if (!_shared) {
        _shared = new KwMessageManager();
        _shared->init();
    }
    return _shared;
}

KwMessageManager::~KwMessageManager()
{
    _freeAll();
}

bool KwMessageManager::init()
{
    _freeAll();
    return true;
}

void KwMessageManager::_freeAll()
{
    for (auto& entry : _observers) delete entry.second;
    for (MESSAGE_HANDLER* handler : _pendingAdditions) delete handler;
    for (MESSAGE_HANDLER* handler : _pendingRemovals) delete handler;
    _observers.clear();
    _pendingAdditions.clear();
    _pendingRemovals.clear();
    _depth = 0;
}

void KwMessageManager::registerObserver(int id, engine::Object* target, SEL_MessageHandler handler)
{
    if (!target || !handler) {
        // Calling it would crash on the next post.
        engine::log("KwMessageManager: observer of %d without target or handler ignored", id);
        return;
    }
    auto* registration = new MESSAGE_HANDLER{id, target, handler};
    if (_depth == 0) {
        // A multimap inserts after the existing entries of an equal key.
        _observers.emplace(id, registration);
    } else {
        _pendingAdditions.push_back(registration);
    }
}

void KwMessageManager::unregisterObserver(int id, engine::Object* target, SEL_MessageHandler handler)
{
    // The request is on the heap because it may have to outlive this call in the queue;
    // _removeObserverReal frees it once applied.
    auto* request = new MESSAGE_HANDLER{id, target, handler};
    if (_depth == 0) {
        _removeObserverReal(id, request);
    } else {
        _pendingRemovals.push_back(request);
    }
}

void KwMessageManager::postMessage(int id, void* object)
{
    ++_depth;
    if (_depth == 1) {
        // _removeObserverReal frees each request, so the queue must be cleared before
        // _isInRemovQueue reads it again.
        for (MESSAGE_HANDLER* request : _pendingRemovals) _removeObserverReal(request->messageId, request);
        _pendingRemovals.clear();
    }

    // Nothing changes the multimap while _depth is above 0, so the range stays valid through
    // nested posts.
    auto range = _observers.equal_range(id);
    for (auto it = range.first; it != range.second; ++it) {
        MESSAGE_HANDLER* registration = it->second;
        // This check must come before the target is touched: an observer that unregistered during
        // this delivery may already be freed.
        if (_isInRemovQueue(registration)) continue;
        // The observer may drop its last reference inside its own handler.
        engine::RetainGuard guard(registration->target);
        engine::callSelector(registration->target, registration->handler, object);
    }

    if (_depth == 1) {
        // Ownership passes to the multimap. An observer registered by a handler first hears a
        // later outermost post, not one nested in this delivery.
        for (MESSAGE_HANDLER* registration : _pendingAdditions) {
            _observers.emplace(registration->messageId, registration);
        }
        _pendingAdditions.clear();
    }
    --_depth;
}

void KwMessageManager::_removeObserverReal(int id, MESSAGE_HANDLER* request)
{
    auto range = _observers.equal_range(id);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second->matches(*request)) {
            delete it->second;
            _observers.erase(it);
            // One request takes out one registration, so a triple registered twice needs two
            // removals. The erased iterator must not be advanced either.
            break;
        }
    }
    delete request;
}

bool KwMessageManager::_isInRemovQueue(const MESSAGE_HANDLER* registration) const
{
    for (const MESSAGE_HANDLER* request : _pendingRemovals) {
        if (request->matches(*registration)) return true;
    }
    return false;
}
