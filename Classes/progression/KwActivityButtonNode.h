// One large picture button of the activities carousel: the activity's icon and name plate with
// its tips line, in a bright look and a dimmed look that the carousel blends by the button's
// distance from the middle slot (fadeActivityButton, crossFadeActivityButton). A tap over the
// whole slot calls the owner's click handler with the button. The button keeps its own copy of
// the activity record, so a list fetched again (or emptied by a failed fetch) leaves the buttons
// on show intact.
#pragma once

#include <cstdint>

#include "Node.h"
#include "Selectors.h"
#include "data/KwPlayerRecords.h"

namespace engine {
class LabelTTF;
class Sprite;
} // namespace engine

// The kind of an activity button.
enum KwActivityButtonNodeType {
    ACTIVITY_BUTTON_DAILY_TASKS = 0,
    ACTIVITY_BUTTON_RECHARGE_GIFT = 1,
    ACTIVITY_BUTTON_BLESSING = 2,
};

class KwActivityButtonNode : public engine::Node {
public:
    static constexpr unsigned RECHARGE_GIFT_ID = 84000001;
    static constexpr unsigned BLESSING_ID = 84000002;
    static constexpr unsigned DAILY_TASKS_ID = 84000003;

    // The kind of an activity type id; false for an id of no known activity.
    static bool kindOfTypeID(unsigned typeID, KwActivityButtonNodeType* kind);
    // The type id a verification of the kind is sent with (the daily tasks' for any other kind).
    static unsigned typeIDOfKind(int kind);

    static KwActivityButtonNode* createWithType(KwActivityButtonNodeType kind, const engine::Size& size, int touchPriority,
                                                engine::Object* target, engine::SelMenuHandler handler,
                                                const ActivityInfo* info);
    virtual bool initWithType(KwActivityButtonNodeType kind, const engine::Size& size, int touchPriority,
                              engine::Object* target, engine::SelMenuHandler handler, const ActivityInfo* info);
    // A new button made from the same arguments (the carousel's wrap-around shows copies).
    KwActivityButtonNode* copy() const;

    // The burst: the icon, background and frame grow to 1.5 and fade out in 0.5 s, the name
    // plate hides, and then target->handler(this) is called. The carousel leaves the button's
    // look alone from then on.
    void runClickAction(engine::Object* target, engine::SelCallFuncN handler);
    // The tap of the button's touch area.
    void _onBtnClicked(engine::Object* sender);

    KwActivityButtonNodeType getKind() const { return _kind; }
    const ActivityInfo& getInfo() const { return _info; }
    bool isClicked() const { return _isClicked; }

    // The parts of the two looks.
    engine::Sprite* _icon = nullptr;
    engine::Sprite* _namePlate = nullptr;
    engine::LabelTTF* _tips = nullptr;
    engine::Sprite* _dimIcon = nullptr;
    engine::Sprite* _dimNamePlate = nullptr;
    engine::LabelTTF* _dimTips = nullptr;
    engine::Sprite* _background = nullptr;
    engine::Sprite* _frame = nullptr;

protected:
    KwActivityButtonNode() = default;
    void _onClickActionEnd(engine::Node* node);

    KwActivityButtonNodeType _kind = ACTIVITY_BUTTON_DAILY_TASKS;
    engine::Object* _clickTarget = nullptr; // not retained: the popup that holds the carousel
    engine::SelMenuHandler _clickHandler = nullptr;
    engine::Object* _burstTarget = nullptr; // not retained
    engine::SelCallFuncN _burstHandler = nullptr;
    int _touchPriority = 0;
    engine::Size _size;
    bool _isClicked = false;
    ActivityInfo _info;
};

// Fades the whole button: v / 255 squared (full at once above 0.99) on every visible part.
void fadeActivityButton(KwActivityButtonNode* button, uint8_t v);
// Blends the bright look into the dimmed one; an activity that is not open always shows dimmed.
void crossFadeActivityButton(KwActivityButtonNode* button, uint8_t v);
