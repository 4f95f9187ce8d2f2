// Targeted touch dispatch: handlers registered with a priority and a swallow flag are asked
// in ascending priority (the latest registered first among equals) whether they take a touch;
// the ones that took it receive its moves, end or cancel.
#pragma once

#include <vector>

#include "Geometry.h"
#include "Object.h"

namespace engine {

// One finger on the screen. Locations are kept in view coordinates (top-left origin, points);
// getLocation gives the GL space (bottom-left origin) that nodes use.
class Touch : public Object {
public:
    explicit Touch(int id = 0) : _id(id) {}
    int getID() const { return _id; }
    void setTouchInfo(const Point& viewLocation);
    Point getLocationInView() const { return _point; }
    Point getPreviousLocationInView() const { return _previous; }
    Point getLocation() const;
    Point getPreviousLocation() const;

private:
    int _id;
    Point _point;
    Point _previous;
    bool _started = false;
};

class Event {};

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    // True takes the touch.
    virtual bool touchBegan(Touch* touch, Event* event) { (void)touch; (void)event; return false; }
    virtual void touchMoved(Touch* touch, Event* event) { (void)touch; (void)event; }
    virtual void touchEnded(Touch* touch, Event* event) { (void)touch; (void)event; }
    virtual void touchCancelled(Touch* touch, Event* event) { (void)touch; (void)event; }
};

class TouchDispatcher {
public:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        std::vector<Touch*> claimed;
    };

    // Registering the same delegate twice keeps the first registration.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* delegate) const;

    // The handlers in the order they are asked.
    const std::vector<Handler>& handlers() const { return _handlers; }

private:
    std::vector<Handler> _handlers;
    unsigned long _order = 0;
};

} // namespace engine
