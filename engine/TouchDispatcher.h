// Targeted touch dispatch, one touch sequence at a time.
//
// Handlers register with a priority and a swallow flag, both fixed at registration. They are
// asked in ascending priority; among equal priorities the one registered last is asked first
// (a layer registers before its children, so the children come first). A began is offered to
// each handler in turn: true takes the touch into that handler's held set, and a taker that
// swallows hides the touch from every later handler. Moves, the end and a cancel go, in the
// same order, to the handlers that hold the touch at the moment the dispatcher reaches them;
// a swallowing holder stops the delivery there. An end or a cancel empties every held set of
// the touch.
//
// A handler may claim the touch in flight (claimTouch): it takes the touch, and every other
// holder is sent a cancel and loses it, so a handler later in the order gets nothing more.
//
// Registering or unregistering during a delivery takes effect when the delivery ends; a handler
// unregistered during a delivery is not called again by it. A handler's object (when it is an
// engine object, like a layer) is held alive through each of its call-backs.
//
// The touch keeps its identity (the same Touch object) from its began to its end or cancel.
// Locations come in view coordinates (top-left origin, points), as the platform reports them;
// Touch::getLocation gives them in GL space (bottom-left origin), the space of the nodes.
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
    // Where the touch began, in view coordinates.
    Point getStartLocationInView() const { return _start; }
    Point getLocation() const;
    Point getPreviousLocation() const;
    Point getStartLocation() const;

private:
    int _id;
    Point _point;
    Point _previous;
    Point _start;
    bool _started = false;
};

// The event that goes with a touch call-back; a cancel sent by a claim comes with none.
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
        std::vector<Touch*> claimed; // the held set; each touch retained while held
        Object* object = nullptr;    // the delegate as an engine object, when it is one
        bool removed = false;        // unregistered during the current delivery
    };

    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registering a delegate that is already registered keeps the first registration.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* delegate) const;

    // The handlers in the order they are asked. During a delivery the list stays as it was
    // when the delivery began; a handler unregistered meanwhile is marked removed.
    const std::vector<Handler>& handlers() const { return _handlers; }
    // Whether the delegate's handler holds the touch.
    bool holdsTouch(const TouchDelegate* delegate, const Touch* touch) const;
    // The delegate's handler takes the touch; every other holder gets a cancel (with no
    // event) and loses it. A delegate that already holds the touch holds it once.
    void claimTouch(TouchDelegate* delegate, Touch* touch);
    // The delegate's handler lets the touch go; nobody else is told.
    void unclaimTouch(TouchDelegate* delegate, Touch* touch);

    // --- the platform side (and tests, and the desktop launcher): one finger, view coordinates.
    // A began while a touch is down is ignored, as are moves and ends of any other id.
    void injectBegan(int id, const Point& viewLocation);
    void injectMoved(int id, const Point& viewLocation);
    void injectEnded(int id, const Point& viewLocation);
    void injectCancelled(int id, const Point& viewLocation);
    // The touch now down, or null.
    Touch* getCurrentTouch() const { return _current; }
    bool isDispatching() const { return _depth > 0; }

private:
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };

    void _deliver(Touch* touch, Phase phase);
    void _finish(int id, const Point& viewLocation, Phase phase);
    Handler* _handlerOf(const TouchDelegate* delegate);
    const Handler* _handlerOf(const TouchDelegate* delegate) const;
    void _insert(const Handler& handler);
    void _applyPending();
    static bool _holds(const Handler& handler, const Touch* touch);
    static void _hold(Handler& handler, Touch* touch);
    static void _letGo(Handler& handler, const Touch* touch);

    std::vector<Handler> _handlers;
    std::vector<Handler> _toAdd; // registered during a delivery
    bool _anyRemoved = false;
    int _depth = 0;
    Touch* _current = nullptr;
    Event _event;
};

} // namespace engine
