// A full-window node that can take touches and keys. A touch-enabled layer registers with the
// touch dispatcher when it enters the stage (before its children, so they come first among
// equal priorities) and unregisters when it leaves; subclasses choose how it registers.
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

    // Registers this layer as a targeted handler; by default priority 0, not swallowing.
    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();

protected:
    bool _touchEnabled = false;
    bool _keypadEnabled = false;
};

} // namespace engine
