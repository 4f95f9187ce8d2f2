// The framework's base layer, under every widget and every screen of the game. It takes part
// in the engine's targeted touch dispatch with a touch priority and a swallow flag chosen by
// its owner, can be limited to a valid-touch rectangle on screen, can take a touch away from
// every other handler (and give it back), and borrows sprite sheets so that they are given
// back when the layer goes. The layer itself takes no touch: subclasses decide.
#pragma once

#include <string>
#include <vector>

#include "Layer.h"

class VxLayer : public engine::Layer {
public:
    VxLayer();
    ~VxLayer() override;

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    void touchCancelled(engine::Touch* touch, engine::Event* event) override;
    // Registers as a targeted handler with the touch priority and swallow flag.
    void registerWithTouchDispatcher() override;
    // Only stores the number: a layer already registered keeps its place until it registers again.
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() const;

    // Whether the touch is inside the valid-touch rectangle (when one is set) and inside the
    // box from (0, 0) to the content size in the layer's own space, edges included.
    bool isTouchInside(engine::Touch* touch) const;
    // Makes this layer the only targeted handler holding the touch; every other holder is
    // sent touch-cancelled first.
    void claimTouch(engine::Touch* touch);
    // Gives a claimed touch up: the layer receives nothing more of it.
    void unclaimTouch(engine::Touch* touch);

    // Takes a sprite sheet for as long as the layer lives.
    void use(const char* sheet);
    // Takes a sprite sheet for the rest of the run.
    void useForever(const char* sheet);
    // Keeps one reference on the object until the layer goes (replacing any held before).
    void holdObject(engine::Object* object);

    // A button handler that does nothing, for a button that needs no action.
    void doNothing(engine::Object* sender);

    // Lower numbers are asked first. Set it before the layer enters the stage.
    int touchPriority = 0;
    // A touch the layer takes is offered to no handler after it.
    bool isSwallow = false;
    // In world coordinates; the zero rectangle places no restriction.
    engine::Rect validTouchRect;

protected:
    engine::Object* _heldObject = nullptr;
    std::vector<std::string> _usedSheets;
};
