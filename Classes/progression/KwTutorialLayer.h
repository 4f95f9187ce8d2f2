// The picture of one tutorial step over the whole screen, and the judge of which touches the
// player may make while it is shown. By the step's kind it darkens the screen except for the
// highlighted rectangles and shows the advisor with a speech bubble (kind 1), points a
// bouncing hand at a target that the touch may reach (kind 2), or sends a glowing particle
// from one point to another (kind 3). It ends its step by a tap, by a touch on the target, on
// the first of the tutorial events of the bus, or when the particle arrives, always through
// KwTutorialManager::invokeNext, which takes this layer away.
//
// The step machine creates it and holds it on the HUD; no screen talks to it directly.
#pragma once

#include <vector>

#include "VxLayer.h"

struct KwTutorialItem;

class KwTutorialLayer : public VxLayer {
public:
    // The distance from the target within which a touch reaches the control beneath.
    static constexpr float TOUCH_RADIUS = 20.0f;
    // The particle's speed in points per second.
    static constexpr float PARTICLE_SPEED = 300.0f;
    // The tag of the hand pointer (kind 2).
    static constexpr int FINGER_TAG = 1;

    static KwTutorialLayer* tutorialLayerWithTutorialItem(const KwTutorialItem* item);
    ~KwTutorialLayer() override;

    bool initWithTutorialItem(const KwTutorialItem* item);
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    // The mask pieces, in the order they were built (empty for a step without a mask).
    const std::vector<engine::Node*>& getMaskPieces() const { return _maskPieces; }
    // The mask pieces' rectangles for the highlight holes in a W x H layer (left x order).
    static std::vector<engine::Rect> maskRects(const std::vector<engine::Rect>& holes, float width, float height);

    // Observer of the tutorial events.
    void _invokeNext(void* object);
    // The end of the particle's flight.
    void _forceInvokeNext(float dt = 0);

private:
    void _buildMask();
    void _buildAdvisor();
    void _buildFinger();
    void _buildParticle();

    const KwTutorialItem* _tutorialItem = nullptr; // owned by the static tables
    bool _isGotoNext = false;
    bool _observing = false;
    std::vector<engine::Node*> _maskPieces; // children
};
