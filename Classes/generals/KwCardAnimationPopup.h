// The full-screen reveal of a new card: the card turns over a few times showing its back and
// front, rests 1.5 s, then shrinks into the target point and the popup closes. The recruiting
// window is told when the reveal closes so that an automatic run goes on, but only while that
// window is still on the stage (the popup keeps it alive, never calls a window that has left).
#pragma once

#include "Geometry.h"
#include "shell/KwPopup.h"

class KwWindow;

class KwCardAnimationPopup : public KwPopup {
public:
    // The child tag of the card's back.
    static constexpr int BACK_TAG = 99;

    // Card kinds: 0 general (a general instance id), 1 weapon, 2 armour (equipment instance ids).
    // Autoreleased; the caller pushes it at the back of the popups.
    static KwCardAnimationPopup* popupWithGeneralHuntWindow(unsigned kind, unsigned id, const engine::Point& target,
                                                            KwWindow* window);
    static KwCardAnimationPopup* popupWithTarget(unsigned kind, unsigned id, const engine::Point& target);

    ~KwCardAnimationPopup() override;
    void closePopup() override;
    virtual bool initWithTarget(unsigned kind, unsigned id, const engine::Point& target, KwWindow* window);

    engine::Node* getCard() const { return _card; }
    KwWindow* getWindow() const { return _window; }

    void _setCardBackVisible(engine::Node* card);

protected:
    KwCardAnimationPopup() = default;

    KwWindow* _window = nullptr; // retained
    engine::Node* _card = nullptr;
};
