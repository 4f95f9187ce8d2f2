// A full-window node that can take touches and keys. A touch-enabled layer registers with the
// touch dispatcher when it enters the stage (before its children, so they come first among
// equal priorities) and unregisters when it leaves; subclasses choose how it registers. By
// default it registers with its touch priority (0) and swallow flag (off); the dispatcher keeps
// the values of the registration, so a layer on stage that changes them registers again.
#pragma once

#include "KeypadDispatcher.h"
#include "Node.h"
#include "TouchDispatcher.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    bool isTouchEnabled() const { return _touchEnabled; }
    // Registers or unregisters at once when the layer is on stage.
    virtual void setTouchEnabled(bool enabled);
    bool isKeypadEnabled() const { return _keypadEnabled; }
    virtual void setKeypadEnabled(bool enabled);

    // Registers this layer as a targeted handler with its touch priority and swallow flag.
    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();

    int getTouchPriority() const { return _touchPriority; }
    // A touch-enabled layer on stage registers again with the new number.
    virtual void setTouchPriority(int priority);
    bool isSwallowsTouches() const { return _swallowsTouches; }
    // A touch-enabled layer on stage registers again with the new flag.
    virtual void setSwallowsTouches(bool swallows);

protected:
    // Unregisters and registers again when the layer takes touches on stage.
    void _reregister();

    bool _touchEnabled = false;
    bool _keypadEnabled = false;
    int _touchPriority = 0;
    bool _swallowsTouches = false;
};

} // namespace engine
