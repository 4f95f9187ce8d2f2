// The daily sign-in: the seven days of the sign-in period as seven slots (six around a circle,
// the big prize in the middle), the days already received stamped, the next day highlighted,
// and the award options of the selected day. A sign-in just granted plays the won card's
// flight into the go-to-bag button, then a dialog says what was received; close, bag and slot
// taps wait for its end.
#pragma once

#include "shell/KwWindow.h"

class VxButton;
namespace engine {
class LabelBMFont;
}

// The look of a day slot.
enum AWARD_NODE_TYPE {
    AWARD_NODE_TYPE_HIGHLIGHTED = 1, // the next day to sign, or the day being granted now
    AWARD_NODE_TYPE_NOT_RECEIVED = 2,
    AWARD_NODE_TYPE_RECEIVED = 3,
};

class KwSignInWindow : public KwWindow {
public:
    static constexpr int DAY_TAG_BASE = 1000; // + the day, for a day's slot node
    static constexpr int BAG_ICON_TAG = 999;
    static constexpr int GLOW_TAG = 901;
    static constexpr int STAMP_TAG = 902;
    static constexpr int PICTURE_TAG = 903;
    static constexpr int CARD_TAG = 904;
    // In the detail node.
    static constexpr int OPTION_TAG_BASE = 100; // + k, the option's tag picture
    static constexpr int TICK_TAG_BASE = 200;   // + k
    static constexpr int CONDITION_TAG = 301;
    static constexpr int NEEDED_TAG = 302;
    static constexpr int RECEIVED_TAG = 303;
    // How long the card's flight lasts.
    static constexpr float CARD_ANIMATION_SECONDS = 2.71f;

    // Autoreleased; null when the initialisation fails.
    static KwSignInWindow* create();

    using KwWindow::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Nothing while the card flies.
    void closeWindow() override;

    unsigned getSelectedDay() const { return _selectedDay; }
    bool isAnimating() const { return _animating; }
    engine::Node* getSlotNode() const { return _slots; }
    engine::Node* getDetailNode() const { return _detail; }
    engine::LabelBMFont* getDaysLeftLabel() const { return _daysLeftLabel; }
    engine::LabelBMFont* getSignCountLabel() const { return _signCountLabel; }
    // The look the day was last drawn with (0 before any drawing).
    unsigned getDayLook(unsigned day) const { return day >= 1 && day <= 7 ? _looks[day - 1] : 0; }

    void _onGetSignInfoSueccess(void* object);
    void _onSignItemSelected(engine::Object* area);
    void _goBag(engine::Object* sender);
    void _onCardAnimaEnd(engine::Node* card);
    void _drawSignAwardList();
    void _drawAwardDetails(unsigned day);
    engine::Node* _makeAwardItemNodeWithTypeAndSignsID(AWARD_NODE_TYPE look, unsigned day);
    void _playCardAnima(unsigned itemTypeID, const engine::Point& from);

    static engine::Point slotPosition(unsigned day);

protected:
    KwSignInWindow() = default;

    engine::Node* _slots = nullptr;  // a child, or null before the first drawing
    engine::Node* _detail = nullptr; // a child, or null before the first drawing
    unsigned _selectedDay = 7;
    bool _animating = false;
    engine::LabelBMFont* _daysLeftLabel = nullptr;  // a child
    engine::LabelBMFont* _signCountLabel = nullptr; // a child
    VxButton* _bagButton = nullptr;                  // a child
    unsigned _looks[7] = {0, 0, 0, 0, 0, 0, 0};
};
