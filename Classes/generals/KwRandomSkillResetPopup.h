// The random-skill reset popup: re-rolls the random skill of one general for an awakening
// talisman (or gold after a confirmation), then plays a slot-machine reel of the skill table
// that stops on the new skill and shows its description. While the reel rolls the popup is
// animating: its buttons do nothing and a popup pushed in front waits until the reel stops.
#pragma once

#include "shell/KwPopupWindow.h"

class VxClippingNode;
class VxComplexLabel;
class VxTouchableSpriteSimple;
namespace engine {
class LabelBMFont;
class Node;
class Sprite;
}

class KwRandomSkillResetPopup : public KwPopupWindow {
public:
    // One reel cell is this high.
    static constexpr float CELL_HEIGHT = 40;

    static KwRandomSkillResetPopup* popupWithGeneralID(unsigned generalID);

    ~KwRandomSkillResetPopup() override;
    void onEnter() override;
    void onExit() override;
    // Closes the popup and posts that it closed (for the tutorial).
    void closePopup() override;
    virtual bool initWithGeneralID(unsigned generalID);

    unsigned getGeneralID() const { return _generalID; }
    unsigned getShownSkill() const { return _shownSkill; }
    bool isRolling() const { return isAnimating(); }
    engine::Node* getReelNode() const { return _reelNode; }
    VxComplexLabel* getDescriptionLabel() const { return _descLabel; }
    engine::Sprite* getCostIcon() const { return _costIcon; }
    engine::LabelBMFont* getCostLabel() const { return _costLabel; }
    engine::LabelBMFont* getTalismanLabel() const { return _talismanLabel; }
    VxTouchableSpriteSimple* getResetButton() const { return _resetButton; }
    VxTouchableSpriteSimple* getVisitAllButton() const { return _visitAllButton; }

    void _onResetClick(engine::Object* sender);
    void _onReset(engine::Object* sender);
    void _onVisitAllClick(engine::Object* sender);
    void _onResetSkillSucceed(void* object);
    void _refreshStatusValues(void* object = nullptr);
    // Rolls the reel from the shown skill to the general's current one.
    void playAnimation();

    // Timed steps of the roll.
    void _increaseY(engine::Node* strip);
    void _animationEnd();
    void _fadeOutDescription();
    void _showNewDescription();
    void _endRoll();

protected:
    KwRandomSkillResetPopup() = default;

    void _refreshSkillDesc();
    engine::Node* _makeSkill(unsigned skillID) const;

    unsigned _generalID = 0;
    unsigned _shownSkill = 0;
    // Children, or null.
    VxClippingNode* _reelWindow = nullptr;
    engine::Node* _reelNode = nullptr;
    engine::Sprite* _descPanel = nullptr;
    engine::LabelBMFont* _talismanLabel = nullptr;
    engine::Sprite* _costIcon = nullptr;
    engine::LabelBMFont* _costLabel = nullptr;
    VxComplexLabel* _descLabel = nullptr;
    VxTouchableSpriteSimple* _resetButton = nullptr;
    VxTouchableSpriteSimple* _visitAllButton = nullptr;
};
